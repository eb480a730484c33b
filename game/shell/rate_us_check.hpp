// rate_us_check: on a menu button that reads "RATE US" until the player has said they do not like
// the game, and "MORE GAMES" (with the more-games picture) from then on; a click opens the rate link
// or the more-games link by the same stored answer.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/ui/sprite.hpp"

namespace sb {
class Image;
class Text;
}  // namespace sb

namespace sb::shell {

class rate_us_check : public Component {
    REFLECT_TYPE(rate_us_check, Component)
  public:
    static constexpr const char* kRateUsLabel = "RATE US";
    static constexpr const char* kMoreGamesLabel = "MORE GAMES";

    Ref<SceneObject> AdText;  // shown with the more-games label
    Ref<Text> text;
    Ref<Image> icon;
    Asset<Sprite> rate_us;
    Asset<Sprite> more_Games;

    static void describe(TypeBuilder<rate_us_check>& t);
    void onFirstFrame() override { relabel(); }
    void onActivate() override { relabel(); }

    void Do_Rate_Us_Things();
    void call_listner();

  private:
    void relabel();
};

}  // namespace sb::shell
