/*
 * Keeps a unit's hit points inside 0..MaxHp and passes each change on to the bar, the trace and
 * the shared event. Damage and healing both go through the same clamp, then refresh what is shown,
 * and raise the event last so listeners read the settled value. The unit's tag steers the rest: it
 * selects which bar is looked up on the first frame and which one is redrawn later. Death is
 * handled inside the damage path, between the change of CurrentHp and the redraw.
 */
#include "game/fighters/health_system.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"

#include "game/fighters/hit_flash.hpp"
#include "game/names/messages.hpp"
#include "game/names/tags.hpp"

namespace sb::fighters {

namespace {

constexpr glm::vec4 kBarRed{1.0f, 0.0f, 0.0f, 1.0f};

constexpr glm::vec4 kBarWhite{1.0f, 1.0f, 1.0f, 1.0f};

constexpr float kBarRedBelow = 0.3f;  // the player's bar turns red under this fraction, on damage

// Does nothing for a null bar or one without an Image, so callers need not check whether a bar was
// found.
void fill(SceneObject* bar, float amount) {
    if (Image* image = bar ? bar->getComponent<Image>() : nullptr) image->setFillAmount(amount);
}

// Takes 64 bits so that callers can add or subtract any 32-bit amount without overflow: 3 - 10
// arrives as -7 and gives 0. A negative maxHp counts as 0 because std::clamp needs its lower bound
// not to exceed the upper.
int32_t clampHp(int64_t hp, int32_t maxHp) {
    return static_cast<int32_t>(std::clamp<int64_t>(hp, 0, std::max(maxHp, 0)));
}

}  // namespace

void HealthSystem::describe(TypeBuilder<HealthSystem>& t) {
    t.field("HealthBarEnemy", &HealthSystem::HealthBarEnemy)
        .field("MaxHp", &HealthSystem::MaxHp)
        .field("CurrentHp", &HealthSystem::CurrentHp)
        .field("invulnerable", &HealthSystem::invulnerable)
        .field("HUDPortrait", &HealthSystem::HUDPortrait)
        .field("PlayerName", &HealthSystem::PlayerName)
        .field("Health_Bar", &HealthSystem::Health_Bar)
        .field("currentHp_Float", &HealthSystem::currentHp_Float)
        .field("maxHp_Float", &HealthSystem::maxHp_Float)
        .op("SubstractHealth", &HealthSystem::SubstractHealth)
        .op("AddHealth", &HealthSystem::AddHealth)
        .op("SendHealthUpdateEvent", &HealthSystem::SendHealthUpdateEvent);
}

void HealthSystem::onCreate() {
    // Scene data that breaks the 0..MaxHp rule is reported and brought back inside it.
    if (MaxHp <= 0) {
        Log::warning("FIGHTERS", "HealthSystem of \"" + object().path() + "\": MaxHp must be above 0, got " +
                                     std::to_string(MaxHp) + "; the unit has no health to lose");
    }
    // With MaxHp 20, a stored 25 becomes 20; with MaxHp at 0 or below, the result is 0.
    const int32_t kept = clampHp(CurrentHp, MaxHp);
    if (kept != CurrentHp) {
        Log::warning("FIGHTERS", "HealthSystem of \"" + object().path() + "\": CurrentHp " +
                                     std::to_string(CurrentHp) + " is outside 0.." + std::to_string(MaxHp) +
                                     "; using " + std::to_string(kept));
        CurrentHp = kept;
    }
}

void HealthSystem::onFirstFrame() {
    // Announces the starting health, so listeners already subscribed need not wait for the first
    // hit.
    SendHealthUpdateEvent();
    if (object().compareTag(tags::Player)) Health_Bar = world().findWithTag(tags::health_bar);
    if (object().compareTag(tags::Enemy)) {
        // An enemy whose object lacks this interface keeps the bar given in its scene data.
        if (auto* enemy = object().getInterface<IEnemyHealthInfo>())
            HealthBarEnemy = enemy->enemyHealthBarObject();
    }
}

float HealthSystem::fraction() const {
    // The reciprocal is rounded before the multiplication, so the result can differ in its last
    // bit from the plain quotient used for the bars.
    return MaxHp > 0 ? (1.0f / static_cast<float>(MaxHp)) * static_cast<float>(CurrentHp) : 0.0f;
}

void HealthSystem::SubstractHealth(int32_t damage) {
    // Stands before the invulnerability test, so an invulnerable unit flashes as well.
    if (damage > 0)
        if (HitFlash* flash = object().getComponentInChildren<HitFlash>()) flash->flash();
    if (!invulnerable) {
        CurrentHp = clampHp(static_cast<int64_t>(CurrentHp) - damage, MaxHp);
        if (CurrentHp == 0) {
            // Retagged before anything is refreshed below: a dead enemy's bar stays empty and enemy
            // lookups stop finding it at once.
            if (object().compareTag(tags::Enemy)) {
                fill(HealthBarEnemy.get(), 0.0f);
                object().setTag(tags::dead);
            }
            if (Trace::on()) Trace::write("death", object().name(), "Death");
            // Goes out before the float copies and the event below are refreshed; a receiver that
            // runs at once should read CurrentHp.
            send(object(), messages::Death);
        }
    }
    // AddHealth does not touch these two copies, so after healing they still hold the values of
    // the last damage.
    currentHp_Float = static_cast<float>(CurrentHp);
    maxHp_Float = static_cast<float>(MaxHp);
    const float ratio = maxHp_Float > 0.0f ? currentHp_Float / maxHp_Float : 0.0f;
    if (object().compareTag(tags::Player)) {
        if (Image* bar = Health_Bar ? Health_Bar->getComponent<Image>() : nullptr) {
            bar->setFillAmount(ratio);
            // The limit itself stays white: with MaxHp 20, 6 points left give 0.3 and white, 5
            // give 0.25 and red.
            bar->color = ratio < kBarRedBelow ? kBarRed : kBarWhite;
        }
    }
    if (object().compareTag(tags::Enemy)) {
        fill(HealthBarEnemy.get(), ratio);
    }
    if (Trace::on()) Trace::write("health", object().name(), "SubstractHealth", CurrentHp);
    SendHealthUpdateEvent();
}

void HealthSystem::AddHealth(int32_t amount) {
    // 18 + 5 with MaxHp 20 gives 20. A negative amount stops at 0 but neither retags the unit nor
    // sends "Death".
    CurrentHp = clampHp(static_cast<int64_t>(CurrentHp) + amount, MaxHp);
    // The colour is left as it is: only damage recolours the bar.
    if (object().compareTag(tags::Player)) {
        fill(Health_Bar.get(), MaxHp > 0 ? static_cast<float>(CurrentHp) / static_cast<float>(MaxHp) : 0.0f);
    }
    if (Trace::on()) Trace::write("health", object().name(), "AddHealth", CurrentHp);
    SendHealthUpdateEvent();
}

void HealthSystem::SendHealthUpdateEvent() {
    if (onHealthChange.hasSubscribers()) onHealthChange.raise(fraction(), &object());
}

}  // namespace sb::fighters
