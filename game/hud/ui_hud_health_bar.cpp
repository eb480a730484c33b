/*
 * Turns health-change events into a slider position and a name. The handler is subscribed only
 * while the component is active. In player mode the first frame copies the portrait and name once,
 * and later events move the slider alone. In enemy mode the display starts hidden, an event from
 * an enemy shows it and refills both parts, and an event reporting 0 schedules hiding it again.
 */
#include "game/hud/ui_hud_health_bar.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/health_system.hpp"
#include "game/names/tags.hpp"

namespace sb::hud {

namespace {

constexpr float kEnemyDisplayHideDelay = 2.0f;  // seconds an enemy display stays after reaching 0

}  // namespace

void UIHUDHealthBar::describe(TypeBuilder<UIHUDHealthBar>& t) {
    t.field("nameField", &UIHUDHealthBar::nameField)
        .field("playerPortrait", &UIHUDHealthBar::playerPortrait)
        .field("HpSlider", &UIHUDHealthBar::HpSlider)
        .field("isPlayer", &UIHUDHealthBar::isPlayer)
        .op("HideOnDestroy", &UIHUDHealthBar::HideOnDestroy);
}

void UIHUDHealthBar::onActivate() {
    fighters::HealthSystem::onHealthChange.subscribe(*this, &UIHUDHealthBar::UpdateHealth);
}

// Pairs with onActivate. The event is shared by the health systems and is not owned by this
// display, so the handler has to be taken off here.
void UIHUDHealthBar::onDeactivate() {
    fighters::HealthSystem::onHealthChange.unsubscribe(*this);
}

void UIHUDHealthBar::onFirstFrame() {
    if (!isPlayer) {
        schedule("HideOnDestroy", clock().frameTime);  // an enemy display starts hidden
        return;
    }
    SceneObject* player = world().findWithTag(tags::Player);
    fighters::HealthSystem* health = player ? player->getComponent<fighters::HealthSystem>() : nullptr;
    Image* portrait = playerPortrait.get();
    if (!health || !portrait) return;
    // A fighter without a portrait of its own leaves the one the scene (or its portrait list) shows.
    if (health->HUDPortrait) portrait->sprite = health->HUDPortrait;
    if (Text* name = nameField.get()) name->setText(health->PlayerName);
}

void UIHUDHealthBar::UpdateHealth(float percentage, SceneObject* GO) {
    if (!GO) return;
    Slider* slider = HpSlider.get();
    if (isPlayer) {
        // Events from other fighters also arrive here and are dropped by the tag test.
        if (GO->compareTag(tags::Player) && slider) slider->setValue(percentage);
        return;
    }
    if (!GO->compareTag(tags::Enemy) || !slider) return;
    // An earlier HideOnDestroy may have switched this object off, so it is switched on before the
    // new value is set.
    slider->object().setActive(true);
    slider->setValue(percentage);
    if (Text* name = nameField.get()) {
        // An enemy that does not offer this interface leaves the name text as it was.
        if (auto* enemy = GO->getInterface<fighters::IEnemyHealthInfo>())
            name->setText(enemy->enemyDisplayName());
    }
    // Exact comparison: a value of 0.01 keeps the display up, and only a reported 0 starts the
    // delay.
    if (percentage == 0.0f) schedule("HideOnDestroy", kEnemyDisplayHideDelay);
}

void UIHUDHealthBar::HideOnDestroy() {
    if (Slider* slider = HpSlider.get()) slider->object().setActive(false);
    if (Text* name = nameField.get()) name->setText("");
}

}  // namespace sb::hud
