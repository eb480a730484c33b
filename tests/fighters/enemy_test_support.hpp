// The small street the enemy tests fight on: a floor strip, a player target and enemies built from
// one in-memory template (root with body, capsule, health and EnemyAI; model child with Animator and
// UnitAnimator on a controller that knows every parameter the enemy logic sets).
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/enemy_manager.hpp"
#include "game/fighters/health_system.hpp"
#include "game/fighters/ingame_gui_link.hpp"
#include "game/fighters/register_fighter_types.hpp"

#include "tests/fighters/canvas_probe.hpp"
#include "tests/fighters/input_test_support.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {

// Every trigger, bool and float the enemy logic sets, on one looping state that never leaves, so a
// set trigger stays set for the test to see.
inline constexpr const char* kEnemyController = R"({
    "parameters": {"Idle": "trigger", "Grabed": "trigger", "Defend": "trigger", "Hit1": "trigger",
                   "Hit2": "trigger", "GRABHIT": "trigger", "KnockDown_Up": "trigger",
                   "KnockDown_Down": "trigger", "KnockDown_End": "trigger", "StandUp": "trigger",
                   "GroundHit": "trigger", "Death": "trigger", "Jab": "trigger", "Hook": "trigger",
                   "Kick": "trigger", "isDead": "bool", "MovementSpeed": "float"},
    "default": "Idle",
    "states": [{"name": "Idle", "clip": "test/enemy_stand"}]
})";

// An enemy with the fixed tunings the tests reason about (no random variation); scene data of a test
// overrides the rest.
inline constexpr const char* kEnemyTemplate = R"({
    "name": "Enemy", "tag": "Enemy", "layer": "Enemy",
    "components": [
        {"type": "PhysicsBody", "freezeRotation": true},
        {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.5, "height": 1.8},
        {"type": "HealthSystem", "MaxHp": 100, "CurrentHp": 100},
        {"type": "EnemyAI", "randomizeValues": false, "CollisionLayer": ["Environment"],
         "AttackList": [{"animTrigger": "Jab", "damage": 2, "duration": 0.3, "CollSize": 1, "collDistance": 0.8, "collHeight": 1},
                        {"animTrigger": "Hook", "damage": 3, "duration": 0.3, "CollSize": 1, "collDistance": 0.8, "collHeight": 1},
                        {"animTrigger": "Kick", "damage": 4, "duration": 0.3, "CollSize": 1, "collDistance": 0.8, "collHeight": 1}]}],
    "children": [{"name": "Model", "components": [{"type": "Animator", "controller": "test/enemy"},
                                                  {"type": "UnitAnimator"}]}]
})";

class EnemyArena : public WorldTest {
  protected:
    void SetUp() override {
        Layers::define(0, "Default");
        Layers::define(8, "Environment");
        Layers::define(9, "Player");
        Layers::define(10, "Enemy");
        fighters::registerFighterTypes();
        registerInputTestTypes();
        typeOf<CanvasProbe>();
        world().resources().addSource("anim/test/enemy.controller.json", kEnemyController);
        world().resources().addSource("anim/test/enemy_stand.clip.json", R"({"length": 1.0, "loop": true})");
        world().resources().addSource("templates/TestEnemy.json", kEnemyTemplate);
        world().resources().addSource("templates/hit-red-1.json", R"({"name": "hit-red-1"})");
        world().resources().addSource("templates/hit-white-1.json", R"({"name": "hit-white-1"})");
    }

    // The street from x = -20 to `floorEnd`, the HUD probe, a sound recorder and the player at the
    // origin (a body-less target with its UnitState and a grab point in front of it).
    void load(float floorEnd = 20.0f, const std::string& playerExtra = "") {
        const float length = floorEnd + 20.0f;
        const std::string scene = R"({"objects": [
            {"name": "Sounds", "components": [{"type": "SoundRecorder"}]},
            {"name": "HUD", "tag": "ingamegui", "components": [{"type": "CanvasProbe"}]},
            {"name": "Floor", "layer": "Environment", "position": [)" +
                                  std::to_string(floorEnd - length * 0.5f) + R"(, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [)" +
                                  std::to_string(length) + R"(, 1, 6]}]},
            {"name": "Hero", "tag": "Player", "layer": "Player", "components": [
                {"type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.4, "height": 1.8},
                {"type": "UnitState", "point_for_Grab": "grab"})" +
                                  playerExtra + R"(],
             "children": [{"id": "grab", "name": "GrabPoint", "position": [-0.8, 0, 0]}]}
        ]})";
        world().resources().addSource("scenes/street.json", scene);
        ASSERT_TRUE(world().scenes().loadSceneNow("street"));
        frames(1);
    }

    // Creates an enemy standing at x (on the floor), runs its first frame and lets it settle.
    fighters::EnemyAI& spawn(float x, float z = 0.0f) {
        SceneObject* e = world().instantiate("TestEnemy", glm::vec3(x, 0.0f, z));
        EXPECT_NE(e, nullptr);
        frames(3);
        return *e->getComponent<fighters::EnemyAI>();
    }

    SceneObject& hero() { return *world().find("Hero"); }
    CanvasProbe& gui() { return *world().find("HUD")->getComponent<CanvasProbe>(); }
    std::vector<std::string>& sounds() {
        return world().find("Sounds")->getComponent<SoundRecorder>()->played;
    }
    static Animator& anim(fighters::EnemyAI& e) {
        return *e.object().findChild("Model")->getComponent<Animator>();
    }
    static int hp(fighters::EnemyAI& e) { return e.getComponent<fighters::HealthSystem>()->CurrentHp; }
};

}  // namespace sb::test
