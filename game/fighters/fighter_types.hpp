// The shared vocabulary of every fighting unit, player and enemy alike: the unit states, the facing
// directions, the attack record and the interface through which an attack reaches its target, and the
// fixed state lists that decide what each fighter may do in which state.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/anim_clip.hpp"
#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"

namespace sb {

class SceneObject;

namespace fighters {

// The numbers are stored in scene data and compared, so they never change.
enum class UNITSTATE : int32_t {
    IDLE = 0,
    WALK = 1,
    RUN = 2,
    JUMPING = 3,
    LAND = 4,
    JUMPKICK = 5,
    PUNCH = 6,
    KICK = 7,
    ATTACK = 8,  // a single attack: running punch or kick, an enemy's attack
    DEFEND = 9,
    HIT = 10,
    DEATH = 11,
    THROW = 12,
    PICKUPITEM = 13,
    KNOCKDOWN = 14,  // in the air or falling
    KNOCKDOWNGROUNDED = 15,
    GROUNDPUNCH = 16,
    GROUNDKICK = 17,
    GROUNDHIT = 18,
    STANDUP = 19,
    USEWEAPON = 20,
    GRAB = 21,
    GrabCombo = 22,  // the opening grab of the grab combo; not the same state as GRABCOMBO
    GRABCOMBO = 23,  // a step of the grab-combo chain
    MAGICKICK = 24,
    BaseBallBatAttack = 25,
    SwordAttacks = 26,
};
inline constexpr int kUnitStateCount = 27;

// The value is the sign of the world x axis a fighter faces: a Left fighter faces increasing x, a
// Right fighter decreasing x (which the camera shows as screen right). Up and Down are never a facing.
enum class DIRECTION : int32_t {
    Right = -1,
    Left = 1,
    Up = 2,
    Down = -2,
};

// The facing turned round: Left and Right swap (the value is negated).
constexpr DIRECTION opposite(DIRECTION d) {
    return static_cast<DIRECTION>(-static_cast<int32_t>(d));
}
// The world-x sign of a facing, for placing hit boxes and pushes: +1 for Left, -1 for Right.
constexpr float facingSign(DIRECTION d) {
    return static_cast<float>(static_cast<int32_t>(d));
}
// The facing for a world-x sign: positive gives Left, negative Right; zero gives `otherwise`.
constexpr DIRECTION facingFromSign(float sign, DIRECTION otherwise) {
    return sign > 0.0f ? DIRECTION::Left : sign < 0.0f ? DIRECTION::Right : otherwise;
}

// One attack, configured in the scene data on the attacking component. Targets receive it by
// reference and may change it (a target sets knockDown on the attack that hit it), and every later
// use of the same attack sees the change: an attack is never copied.
class DamageObject {
    REFLECT_RECORD(DamageObject)
  public:
    // The animation trigger that plays the attack, and its identity in name comparisons ("Grab",
    // "MAGICKICK", ...); empty marks an empty combo slot.
    std::string animTrigger;
    int32_t damage = 0;           // health taken from the target
    float duration = 1.0f;        // seconds until the attacker is ready again; first half of the combo window
    float comboResetTime = 0.5f;  // seconds: second half of the combo window
    float forwardForce = 0.0f;    // push given to the attacker when the attack starts, if above 0
    float knockBackForce = 0.0f;  // used by training dummies; fighters have their own knock-back
    std::string hitSFX;           // sound effect played at the target when it is hit
    bool knockDown = false;
    bool slowMotionEffect = false;  // a hit on an enemy starts the camera's slow-motion delay
    bool DefenceOverride = false;   // cannot be blocked
    bool Zoom = false;              // carried; nothing depends on it
    bool isGroundAttack = false;    // aimed at a lying unit; nothing depends on it
    Asset<AnimClip> animationClip;  // carried; nothing depends on it (the trigger plays the attack)
    float animationSpeed = 1.0f;    // carried; nothing depends on it
    float CollSize = 0.0f;          // edge length of the hit box in x and y
    float collDistance = 0.0f;      // hit-box centre in front of the attacker, along world x
    float collHeight = 0.0f;        // hit-box centre (and hit effects) above the attacker's position
    float hitTime = 0.0f;           // carried; the hit moment is the animation event that tests for hits
    Ref<SceneObject> inflictor;     // the attacker; set to the attacker's own object when the attack starts

    DamageObject() = default;
    DamageObject(int32_t _damage, SceneObject* _inflictor);
    DamageObject(const DamageObject&) = delete;  // shared by reference, never copied
    DamageObject& operator=(const DamageObject&) = delete;
    DamageObject(DamageObject&&) = default;  // lists of attacks are built before anyone holds them
    DamageObject& operator=(DamageObject&&) = default;

    // An empty trigger marks an empty slot of a combo.
    bool isEmptySlot() const { return animTrigger.empty(); }

    static void describe(TypeBuilder<DamageObject>& t);
};

// The only way an attack reaches a target. A hit test asks each object it overlaps for this
// interface (`getInterface<IDamagable<DamageObject>>()`) and calls Hit with the attacker's own record.
template <class T>
class IDamagable {
  public:
    virtual ~IDamagable() = default;
    virtual void Hit(T& damageObject) = 0;

  protected:
    IDamagable() = default;
    IDamagable(const IDamagable&) = default;
    IDamagable& operator=(const IDamagable&) = default;
};

// The attack a fighter is carrying out: a record held by reference together with the component that
// owns it (the fighter itself, or a weapon it swings), so it reads null once that owner is destroyed
// instead of pointing into a freed list.
class AttackRef {
  public:
    AttackRef() = default;
    AttackRef(DamageObject& record, Component& owner) : record_(&record), owner_(&owner) {}

    DamageObject* get() const { return owner_ ? record_ : nullptr; }
    DamageObject* operator->() const { return get(); }
    DamageObject& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // The same record of the same owner (the grab release compares the attack it started with).
    bool operator==(const AttackRef& other) const { return get() == other.get(); }

  private:
    DamageObject* record_ = nullptr;
    Ref<Component> owner_;
};

// A fixed set of unit states that a fighter component tests a state against. Only membership
// matters, so the set is a bit mask: a test is one instruction.
class StateList {
  public:
    constexpr StateList() = default;
    constexpr StateList(std::initializer_list<UNITSTATE> states) {
        for (UNITSTATE s : states) add(s);
    }
    constexpr bool contains(UNITSTATE s) const { return (bits_ & bit(s)) != 0; }
    // Adding a member again changes nothing.
    constexpr void add(UNITSTATE s) { bits_ |= bit(s); }
    constexpr void add(const StateList& other) { bits_ |= other.bits_; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr bool operator==(const StateList&) const = default;
    // The members in numeric order.
    std::vector<UNITSTATE> members() const;

  private:
    static constexpr uint32_t bit(UNITSTATE s) {
        const auto n = static_cast<int32_t>(s);
        return n >= 0 && n < kUnitStateCount ? (1u << n) : 0u;  // an unknown state is in no list
    }
    uint32_t bits_ = 0;
};

namespace state_lists {

// The lists each fighter component starts with (copied into its own member when it is built; some
// grow on the component's first frame).

using enum UNITSTATE;

// PlayerCombat: states in which an attack input is accepted.
inline constexpr StateList kPlayerAttackStates{IDLE,   WALK, RUN,       JUMPING,   PUNCH,       KICK,
                                               DEFEND, GRAB, GrabCombo, GRABCOMBO, SwordAttacks};
// PlayerCombat: states in which the player can be hit.
inline constexpr StateList kPlayerHitableStates{
    DEFEND,      HIT, IDLE, LAND, PUNCH, KICK, THROW, WALK, RUN, GROUNDKICK, GROUNDPUNCH, BaseBallBatAttack,
    SwordAttacks};
// PlayerCombat adds these to its hitable states on its first frame unless it is invulnerable during a jump.
inline constexpr StateList kPlayerJumpStates{JUMPING, JUMPKICK};
// PlayerCombat: states from which blocking may start.
inline constexpr StateList kPlayerDefendStates{IDLE, DEFEND, WALK, RUN};
// PlayerCombat: states in which a direction input turns the player.
inline constexpr StateList kPlayerTurnStates{IDLE, WALK, RUN, JUMPING, JUMPKICK, LAND, DEFEND};
// PlayerMovement: states in which the player moves under input.
inline constexpr StateList kPlayerMovementStates{IDLE, WALK, RUN, JUMPING, JUMPKICK, LAND, DEFEND};
// EnemyActions: states in which an enemy does not move.
inline constexpr StateList kEnemyNoMovementStates{DEATH,  ATTACK, DEFEND, GROUNDHIT, HIT, KNOCKDOWNGROUNDED,
                                                  STANDUP};
// EnemyActions: states in which an enemy can be hit.
inline constexpr StateList kEnemyHitableStates{ATTACK, DEFEND, HIT, IDLE, KICK, PUNCH, STANDUP, WALK};
// EnemyActions: states in which an enemy may block; ATTACK joins on its first frame when it can defend
// during an attack.
inline constexpr StateList kEnemyDefendableStates{IDLE, WALK, DEFEND};
// EnemyAI: states in which the decision loop acts.
inline constexpr StateList kActiveAIStates{IDLE, WALK};

}  // namespace state_lists

}  // namespace fighters

template <>
struct EnumNames<fighters::UNITSTATE> {
    using enum fighters::UNITSTATE;
    static constexpr std::pair<std::string_view, fighters::UNITSTATE> values[] = {
        {"IDLE", IDLE},
        {"WALK", WALK},
        {"RUN", RUN},
        {"JUMPING", JUMPING},
        {"LAND", LAND},
        {"JUMPKICK", JUMPKICK},
        {"PUNCH", PUNCH},
        {"KICK", KICK},
        {"ATTACK", ATTACK},
        {"DEFEND", DEFEND},
        {"HIT", HIT},
        {"DEATH", DEATH},
        {"THROW", THROW},
        {"PICKUPITEM", PICKUPITEM},
        {"KNOCKDOWN", KNOCKDOWN},
        {"KNOCKDOWNGROUNDED", KNOCKDOWNGROUNDED},
        {"GROUNDPUNCH", GROUNDPUNCH},
        {"GROUNDKICK", GROUNDKICK},
        {"GROUNDHIT", GROUNDHIT},
        {"STANDUP", STANDUP},
        {"USEWEAPON", USEWEAPON},
        {"GRAB", GRAB},
        {"GrabCombo", GrabCombo},
        {"GRABCOMBO", GRABCOMBO},
        {"MAGICKICK", MAGICKICK},
        {"BaseBallBatAttack", BaseBallBatAttack},
        {"SwordAttacks", SwordAttacks},
    };
};

template <>
struct EnumNames<fighters::DIRECTION> {
    static constexpr std::pair<std::string_view, fighters::DIRECTION> values[] = {
        {"Right", fighters::DIRECTION::Right},
        {"Left", fighters::DIRECTION::Left},
        {"Up", fighters::DIRECTION::Up},
        {"Down", fighters::DIRECTION::Down},
    };
};

}  // namespace sb
