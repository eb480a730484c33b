// custom_ad_static: a rotating built-in promotion: every 2 seconds of game time, while active, one
// of the scene's games (a sprite, a name and a package identifier each) at random; its buttons open
// that game's store page or the privacy page.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/sprite.hpp"
#include "engine/ui/text.hpp"

namespace sb::promotion {

class custom_ad_static : public Component {
    REFLECT_TYPE(custom_ad_static, Component)
  public:
    static constexpr double kRotationSeconds = 2.0;

    Ref<SceneObject> icon;  // carries the image the sprite goes to
    Ref<Text> game_name;
    std::vector<Asset<Sprite>> game_images;
    std::vector<std::string> game_names;
    std::vector<std::string> games_links;  // package identifiers
    std::string pkg_id;

    static void describe(TypeBuilder<custom_ad_static>& t);
    void onActivate() override;
    void onDeactivate() override { stopAllRoutines(); }
    void onDestroy() override { stopAllRoutines(); }

    void open_link();
    void open_sponsored_link();

  private:
    Routine rotation();
};

}  // namespace sb::promotion
