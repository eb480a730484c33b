// The HUD's combo count: the player's blows that get through to an enemy one after the other, each
// within `window` seconds of game time of the one before, show as "N HITS" once there are
// `showFrom` of them; when the window passes without a new blow the chain ends and the count fades
// out over `fadeSeconds`. It listens to the enemies' hit event, so blocked blows and blows on the
// ground do not count.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/text.hpp"

#include "game/fighters/fighter_types.hpp"

namespace sb {
class SceneObject;
}

namespace sb::hud {

class ComboCounter : public Component {
    REFLECT_TYPE(ComboCounter, Component)
  public:
    Ref<Text> label;  // hidden and shown (keep this component off its object)
    // What the label says, in the stored language (the key of its translation in the language
    // files); "{count}" stands for the number of hits.
    std::string format = "{count} HITS";
    float window = 1.5f;       // seconds of game time from one blow to the next that keep the chain
    int32_t showFrom = 2;      // the count shows from this many hits on
    float fadeSeconds = 0.5f;  // of game time, once the chain has ended

    static void describe(TypeBuilder<ComboCounter>& t);
    void onCreate() override;
    void onActivate() override;
    void onDeactivate() override;
    void onFirstFrame() override;
    void onFrame() override;

    // The handler of the enemies' hit event: a blow of the player's adds to the chain.
    void OnEnemyHit(SceneObject& enemy, const fighters::DamageObject& blow);
    // The hits of the chain under way; 0 once it has ended.
    int32_t count() const { return count_; }

  private:
    void show();
    void hide();
    std::string textFor(int32_t hits) const;

    int32_t count_ = 0;
    double lastHitAt_ = 0.0;
    double fadeFrom_ = -1.0;   // game time the fade began; below 0 while none runs
    float labelAlpha_ = 1.0f;  // the label's own alpha, the one it is shown at
};

}  // namespace sb::hud
