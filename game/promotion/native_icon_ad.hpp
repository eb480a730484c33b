// native_icon_ad: a rotating icon of the catalogue's native promotions, copied at each activation;
// it draws one of entries 1 to 5 every 3 seconds of game time, and offline deactivates its object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

namespace sb::promotion {

class Get_Data_From_Server;

class native_icon_ad : public Component {
    REFLECT_TYPE(native_icon_ad, Component)
  public:
    static constexpr double kRotationSeconds = 3.0;

    Ref<Image> icon;
    Ref<Text> game_name;
    std::vector<Asset<Sprite>> game_images;
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;
    int rand = 1;

    static void describe(TypeBuilder<native_icon_ad>& t);
    void onActivate() override;
    void onFirstFrame() override;
    void onDeactivate() override { stopAllRoutines(); }
    void onDestroy() override { stopAllRoutines(); }

    void open_link();
    void open_sponsored_link();

  private:
    Routine rotation();
    Ref<Get_Data_From_Server> server_script;
};

}  // namespace sb::promotion
