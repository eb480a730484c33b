// Hit points of every fighting unit, player and enemy: damage, healing, the owner's on-screen bar, one
// process-wide event announcing every change, and the "Death" message to the unit's own object. The owner
// is told apart by its tag, "Player" or "Enemy".
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/ui/sprite.hpp"

namespace sb {

class SceneObject;

namespace fighters {

// What the health components read from an enemy's fighting component, which implements it and
// declares so in its type description.
class IEnemyHealthInfo {
  public:
    virtual ~IEnemyHealthInfo() = default;
    // The HUD's enemy health bar, or null. The health component asks on its own first frame, which
    // may come before the enemy component's: answer from the HUD then, not from a field still empty.
    virtual SceneObject* enemyHealthBarObject() const = 0;
    // The name the HUD shows for this enemy.
    virtual const std::string& enemyDisplayName() const = 0;

  protected:
    IEnemyHealthInfo() = default;
    IEnemyHealthInfo(const IEnemyHealthInfo&) = default;
    IEnemyHealthInfo& operator=(const IEnemyHealthInfo&) = default;
};

class HealthSystem : public Component {
    REFLECT_TYPE(HealthSystem, Component)
  public:
    // The fraction 0..1 of the unit's health that is left, and the unit's object. Every HealthSystem
    // raises the same event; listeners tell units apart by the object.
    using OnHealthChange = Event<float, SceneObject*>;
    static inline OnHealthChange onHealthChange;

    // The enemy's bar and the player's HUD bar: objects with a filled Image, found on the first frame.
    Ref<SceneObject> HealthBarEnemy;
    int32_t MaxHp = 20;
    int32_t CurrentHp = 20;     // kept within 0..MaxHp
    bool invulnerable = false;  // damage leaves CurrentHp alone; the displays are still refreshed
    Asset<Sprite> HUDPortrait;  // shown for the player by UIHUDHealthBar
    std::string PlayerName;     // shown for the player by UIHUDHealthBar
    Ref<SceneObject> Health_Bar;
    float currentHp_Float = 0.0f;  // copies of CurrentHp and MaxHp, refreshed on every damage
    float maxHp_Float = 0.0f;

    static void describe(TypeBuilder<HealthSystem>& t);
    void onCreate() override;
    void onFirstFrame() override;

    // Takes damage; a positive amount flashes the body (the HitFlash on this object or under it).
    // Reaching 0 retags an enemy "dead" and sends "Death" to the unit's own object; a
    // unit at 0 that is damaged again sends "Death" again (receivers ignore repeats).
    void SubstractHealth(int32_t damage);
    // Heals up to MaxHp. A unit that reached 0 stays dead for everyone who heard "Death".
    void AddHealth(int32_t amount);
    // Raises onHealthChange with the fraction left and this unit's object, if anyone listens.
    void SendHealthUpdateEvent();

    bool isAlive() const { return CurrentHp > 0; }
    // CurrentHp / MaxHp; 0 when MaxHp is not above 0.
    float fraction() const;
};

}  // namespace fighters

}  // namespace sb
