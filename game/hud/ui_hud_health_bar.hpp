// The HUD display that follows the player's or the last hit enemy's health through the health systems'
// change event.
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"

namespace sb {
class SceneObject;
}

namespace sb::hud {

// The HUD's health display: a slider, a name and, for the player, a portrait.
class UIHUDHealthBar : public Component {
    REFLECT_TYPE(UIHUDHealthBar, Component)
  public:
    Ref<Text> nameField;
    Ref<Image> playerPortrait;
    Ref<Slider> HpSlider;   // 0..1; its object is hidden and shown (keep this component off that object)
    bool isPlayer = false;  // follows the player; otherwise the enemy that was hit last

    static void describe(TypeBuilder<UIHUDHealthBar>& t);
    void onActivate() override;
    void onDeactivate() override;
    void onFirstFrame() override;

    // The handler of HealthSystem::onHealthChange.
    void UpdateHealth(float percentage, SceneObject* GO);
    // Hides the slider and empties the name.
    void HideOnDestroy();
};

}  // namespace sb::hud
