// clip_size_controller: a weapon's clip-size level as a row of marks, one per level, and the next
// level's price on the upgrade button (the purchase is the upgrade bar's).
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {
class Text;
}

namespace sb::store {

class clip_size_controller : public Component {
    REFLECT_TYPE(clip_size_controller, Component)
  public:
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;
    Ref<Text> upgrade_price_text;
    Ref<SceneObject> upgrade_btn;
    std::vector<Ref<SceneObject>> blips;  // one mark per level from index 1
    std::vector<int> upgrade_prices;
    std::string weapon_name;  // the weapon number as text

    static void describe(TypeBuilder<clip_size_controller>& t);
    void onCreate() override;
    void onActivate() override;

    void activate_blips();

  private:
    std::string key() const;
};

}  // namespace sb::store
