// The small street the player's fight tests run in: a floor, the input relay, a sound recorder, the
// interface canvas stand-in tagged "ingamegui", a player (body, capsule, UnitState, HealthSystem,
// PlayerMovement, PlayerCombat with short punch and kick combos) whose model child carries an Animator
// and the UnitAnimator, and practice targets on the enemy layer that write down the attacks they take.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics_body.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/enemy_manager.hpp"
#include "game/fighters/health_system.hpp"
#include "game/fighters/input_manager.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/register_fighter_types.hpp"
#include "game/fighters/unit_animator.hpp"

#include "tests/fighters/input_test_support.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {

// A practice target: counts each attack that reaches it, by trigger.
class PracticeTarget : public Component, public fighters::IDamagable<fighters::DamageObject> {
    REFLECT_TYPE(PracticeTarget, Component)
  public:
    std::vector<std::string> hits;
    static void describe(TypeBuilder<PracticeTarget>& t) {
        t.implements<fighters::IDamagable<fighters::DamageObject>>();
    }
    void Hit(fighters::DamageObject& d) override { hits.push_back(d.animTrigger); }
};

// Stands for the level outcome on the canvas object: counts the lost-level calls.
class OutcomeProbe : public Component {
    REFLECT_TYPE(OutcomeProbe, Component)
  public:
    int lost = 0;
    static void describe(TypeBuilder<OutcomeProbe>& t) {
        t.op("game_lost_called", &OutcomeProbe::lostCalled);
    }
    void lostCalled() { ++lost; }
};

// Every trigger, bool and float the player's fighting and movement set, on one looping state.
inline constexpr const char* kFighterController = R"({
    "parameters": {"isGrounded": "bool", "Falling": "bool", "Run": "bool", "JumpInProgress": "bool",
                   "JumpKickActive": "bool", "Defend": "bool", "Death": "bool", "MovementSpeed": "float",
                   "JumpUp": "trigger", "Punch1": "trigger", "Punch2": "trigger", "Punch3": "trigger",
                   "Kick1": "trigger", "Kick2": "trigger", "JumpKick": "trigger", "GroundPunch": "trigger",
                   "RunningPunch": "trigger", "RunningKick": "trigger", "Sword1": "trigger", "Bat1": "trigger",
                   "Hit1": "trigger", "Hit2": "trigger", "KnockDown_Up": "trigger", "KnockDown_Down": "trigger",
                   "KnockDown_End": "trigger", "StandUp": "trigger", "Pickup": "trigger", "idle_tovo": "trigger"},
    "default": "Idle",
    "states": [{"name": "Idle", "clip": "test/stand"}]
})";

// The player faces Right (decreasing x) at the origin; "Target" stands 1 unit in front of him.
inline constexpr const char* kFightStreet = R"({"objects": [
    {"name": "Relay", "components": [{"type": "InputManager"}]},
    {"name": "Sounds", "components": [{"type": "SoundRecorder"}]},
    {"name": "Gui", "tag": "ingamegui", "components": [{"type": "OutcomeProbe"}]},
    {"name": "Floor", "layer": "Environment", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [60, 1, 6]}]},
    {"name": "Hero", "tag": "Player", "layer": "Player", "components": [
        {"type": "PhysicsBody", "freezeRotation": true},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
        {"type": "UnitState"},
        {"type": "HealthSystem", "MaxHp": 20, "CurrentHp": 20},
        {"type": "PlayerMovement", "CollisionLayer": ["Environment"]},
        {"type": "PlayerCombat", "hitVoiceSFX": "ugh", "defenceHitSFX": "block", "deathVoiceSFX": "argh",
         "PunchCombo": [
            {"animTrigger": "Punch1", "damage": 1, "duration": 0.3, "comboResetTime": 0.4,
             "CollSize": 1, "collDistance": 1, "collHeight": 1},
            {"animTrigger": "Punch2", "damage": 2, "duration": 0.3, "comboResetTime": 0.4,
             "CollSize": 1, "collDistance": 1, "collHeight": 1},
            {"animTrigger": "Punch3", "damage": 3, "duration": 0.3, "comboResetTime": 0.4,
             "CollSize": 1, "collDistance": 1, "collHeight": 1}],
         "KickCombo": [
            {"animTrigger": "Kick1", "damage": 2, "duration": 0.4, "comboResetTime": 0.4,
             "CollSize": 1, "collDistance": 1, "collHeight": 1},
            {"animTrigger": "Kick2", "damage": 3, "duration": 0.4, "comboResetTime": 0.4,
             "CollSize": 1, "collDistance": 1, "collHeight": 1}],
         "SwordAttack": [{"animTrigger": "Sword1", "damage": 2, "duration": 0.5, "CollSize": 1, "collDistance": 1,
                          "collHeight": 1}],
         "BaseBallBat_Attack": [{"animTrigger": "Bat1", "damage": 2, "duration": 0.5, "CollSize": 1,
                                 "collDistance": 1, "collHeight": 1}],
         "JumpKickData": {"animTrigger": "JumpKick", "damage": 3, "duration": 0.5, "CollSize": 1.5,
                          "collDistance": 0.8, "collHeight": 0.5},
         "GroundPunchData": {"animTrigger": "GroundPunch", "damage": 2, "duration": 0.5, "CollSize": 1,
                             "collDistance": 1, "collHeight": 0.3, "isGroundAttack": true},
         "RunningPunch": {"animTrigger": "RunningPunch", "damage": 3, "duration": 0.5, "CollSize": 1,
                          "collDistance": 1, "collHeight": 1},
         "RunningKick": {"animTrigger": "RunningKick", "damage": 3, "duration": 0.5, "CollSize": 1,
                         "collDistance": 1, "collHeight": 1}}],
     "children": [{"name": "Model", "components": [{"type": "Animator", "controller": "test/fighter"},
                                                   {"type": "UnitAnimator"}]}]},
    {"name": "Target", "layer": "Enemy", "position": [-1, 0, 0], "components": [
        {"type": "BoxCollider", "center": [0, 1, 0], "size": [0.6, 2, 0.6]}, {"type": "PracticeTarget"}]},
    {"name": "Attacker", "position": [-1.5, 0, 0]}
]})";

class PlayerFightTest : public WorldTest {
  protected:
    static constexpr int kEnvironmentLayer = 8;
    static constexpr int kPlayerLayer = 9;
    static constexpr int kEnemyLayer = 10;

    void SetUp() override {
        Layers::define(kEnvironmentLayer, "Environment");
        Layers::define(kPlayerLayer, "Player");
        Layers::define(kEnemyLayer, "Enemy");
        fighters::registerFighterTypes();
        registerInputTestTypes();
        typeOf<PracticeTarget>();
        typeOf<OutcomeProbe>();
        world().resources().addSource("anim/test/fighter.controller.json", kFighterController);
        world().resources().addSource("anim/test/stand.clip.json", R"({"length": 1.0, "loop": true})");
    }
    void load(const std::string& scene = kFightStreet) {
        world().resources().addSource("scenes/fight.json", scene);
        ASSERT_TRUE(world().scenes().loadSceneNow("fight"));
        frames(30);  // settled on the floor, and past the first hit threshold (hits count from time 0)
        ASSERT_TRUE(combat().isGrounded);
    }

    SceneObject& hero() { return *world().find("Hero"); }
    fighters::PlayerCombat& combat() { return *hero().getComponent<fighters::PlayerCombat>(); }
    fighters::HealthSystem& health() { return *hero().getComponent<fighters::HealthSystem>(); }
    fighters::UNITSTATE state() { return hero().getComponent<fighters::UnitState>()->currentState; }
    void setState(fighters::UNITSTATE s) { hero().getComponent<fighters::UnitState>()->currentState = s; }
    SceneObject& model() { return *world().find("Hero/Model"); }
    Animator& anim() { return *model().getComponent<Animator>(); }
    fighters::UnitAnimator& bridge() { return *model().getComponent<fighters::UnitAnimator>(); }
    std::vector<std::string>& targetHits() {
        return world().find("Target")->getComponent<PracticeTarget>()->hits;
    }
    std::vector<std::string>& sounds() {
        return world().find("Sounds")->getComponent<SoundRecorder>()->played;
    }
    int lostCalls() { return world().find("Gui")->getComponent<OutcomeProbe>()->lost; }
    fighters::InputManager& relay() { return *world().find("Relay")->getComponent<fighters::InputManager>(); }

    // A real enemy on the enemy layer, its model child drawn by one renderer, at world x `x`.
    fighters::EnemyAI& enemyAt(float x) {
        world().resources().addSource("templates/Thug.json",
                                      R"({"name": "Thug", "tag": "Enemy", "layer": "Enemy",
            "components": [{"type": "PhysicsBody", "freezeRotation": true},
                           {"type": "CapsuleCollider", "center": [0, 0.9, 0], "height": 1.8},
                           {"type": "HealthSystem"}, {"type": "EnemyAI", "mesh": "body"}],
            "children": [{"name": "Body", "id": "body", "components": [{"type": "UnitAnimator"}]}]})");
        SceneObject* thug = world().instantiate("Thug", {x, 0.0f, 0.0f});
        EXPECT_NE(thug, nullptr);
        frames(1);
        return *thug->getComponent<fighters::EnemyAI>();
    }

    // The trigger of the attack in progress, or "" without one.
    std::string lastTrigger() {
        const fighters::DamageObject* attack = combat().lastAttack.get();
        return attack ? attack->animTrigger : std::string();
    }

    // A tap on an action button: press and release through the relay, as the buttons do.
    void tap(fighters::InputAction action) {
        relay().OnTouchScreenInputEvent(action, fighters::BUTTONSTATE::PRESS);
        relay().OnTouchScreenInputEvent(action, fighters::BUTTONSTATE::RELEASE);
    }
    // The animation's hit frame, as a clip event calls it.
    void hitFrame() { world().send(model(), "Check4Hit"); }
};

}  // namespace sb::test
