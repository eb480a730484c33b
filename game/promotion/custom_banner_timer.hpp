// custom_banner_timer: the game's own rotating banner of the catalogue's native promotions, standing
// in for the advertising service's banner (On_Show_Custom_Banner shows it, On_Hide_Custom_Banner
// hides it). While shown it draws one of entries 1 to 5 every 3 seconds of game time; offline it
// hides. It copies the catalogue on its first frame and again whenever it is asked to show.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/promotion/ad_event_listening.hpp"

namespace sb::promotion {

class Get_Data_From_Server;

class custom_banner_timer : public Component {
    REFLECT_TYPE(custom_banner_timer, Component)
  public:
    static constexpr double kRotationSeconds = 3.0;

    Ref<SceneObject> banner_obj;
    Ref<Image> icon;
    Ref<Text> game_name;
    std::vector<Asset<Sprite>> game_images;
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;
    int rand = 1;

    static void describe(TypeBuilder<custom_banner_timer>& t);
    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onFirstFrame() override;

    void open_link();
    void close_btn_banner();
    void on_btn_banner();

  private:
    Routine rotation();
    void hideBanner();
    Ref<Get_Data_From_Server> server_script;
    AdEventListening listening_;
};

}  // namespace sb::promotion
