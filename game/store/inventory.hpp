// inventory: one upgradable statistic of a weapon ("clipsize", "damage", ...): a bar filled a fifth
// per level, the next level's price on the upgrade button, and the purchase of that level.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {
class Image;
class Text;
}  // namespace sb

namespace sb::store {

class inventory : public Component {
    REFLECT_TYPE(inventory, Component)
  public:
    std::string inventory_name;
    int weapon_number = 1;
    int initial_value = 1;
    int final_value = 3;  // the highest level
    Ref<Text> upgrade_price_text;
    Ref<SceneObject> upgrade_btn;
    Ref<SceneObject> not_enough_coinobj;
    Ref<Image> bar_image;
    std::vector<int> upgrade_prices;  // by level
    std::string weapon_name;          // the stored key of the statistic
    int next_invent_no = 0;

    static void describe(TypeBuilder<inventory>& t);
    void onCreate() override;
    void onActivate() override;

    void fill_bar();
    void upgrade_pressed();
};

}  // namespace sb::store
