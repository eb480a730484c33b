// The level scene "1" as the game loads it: it starts without errors, holds the
// objects and tags the level code looks up, keeps its enemy spawn points on the
// street, and its level table rises in difficulty from level 1 to level 12.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_data.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/level/camera_follow.hpp"
#include "game/level/enemy_wave_system.hpp"
#include "game/level/hand_pointer.hpp"
#include "game/level/player_spawn_point.hpp"
#include "game/names/tags.hpp"
#include "game/progression/game_data.hpp"
#include "game/register_game_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

class LevelScene : public WorldTest {
  protected:
    void SetUp() override { registerGameTypes(); }

    // Loads the scene and lets its first frames run (the starter activates the
    // wave system then).
    void load() {
        ASSERT_TRUE(world().scenes().loadSceneNow("1"));
        frames(3);
    }

    // Every object of the running scene, active or not.
    std::vector<SceneObject*> allObjects() {
        std::vector<SceneObject*> out;
        std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
            out.push_back(&o);
            for (size_t i = 0; i < o.childCount(); ++i) walk(o.child(i));
        };
        Scene& scene = world().activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i) walk(scene.root(i));
        return out;
    }
    SceneObject* byName(const std::string& name) {
        for (SceneObject* o : allObjects())
            if (o->name() == name) return o;
        return nullptr;
    }
    std::vector<SceneObject*> byTag(const std::string& tag) {
        std::vector<SceneObject*> out;
        for (SceneObject* o : allObjects())
            if (o->tag().text() == tag) out.push_back(o);
        return out;
    }

    bool isActive(const std::string& name) {
        SceneObject* o = byName(name);
        EXPECT_NE(o, nullptr) << name;
        return o && o->activeInHierarchy();
    }
};

TEST_F(LevelScene, LoadsAndRunsWithoutErrors) {
    LogCapture log;
    load();
    frames(60);
    for (const LogLine& line : log.lines())
        EXPECT_LT(line.level, LogLevel::Error) << line.module << ": " << line.text;
}

TEST_F(LevelScene, HoldsTheObjectsTheLevelCodeLooksUp) {
    load();
    struct Case {
        const char* tag;
        const char* name;  // the object's name, or null when only the tag is looked up
        size_t atLeast;
    };
    const Case cases[] = {
        {"ingamegui", "IngameGui", 1},
        {"MC_gb", "GameCamera", 1},
        {"MainCamera", "Main Camera", 1},
        {"JoyStick", "JoyStick", 1},
        {"wavesystem", "EnemyWave_System", 1},
        {"store_item_controller", "store_item_controller", 1},
        {"level_bar", "LevelBarFill", 1},
        {"areaRestrict", "areaRestrict", 4},  // the group, "START COLLIDER" and the walls
        {"Time_Controller", nullptr, 1},
        {"Time_Controller_sword", nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        const auto tagged = byTag(c.tag);
        EXPECT_GE(tagged.size(), c.atLeast);
        if (c.name) {
            const bool named = std::any_of(tagged.begin(), tagged.end(),
                                           [&](SceneObject* o) { return o->name() == c.name; });
            EXPECT_TRUE(named) << "no object named " << c.name << " carries the tag";
        }
    }

    SceneObject* start = byName("START COLLIDER");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->tag(), tags::areaRestrict);
    EXPECT_NE(start->getComponent<BoxCollider>(), nullptr);

    SceneObject* street = byName("Environment");
    ASSERT_NE(street, nullptr);
    EXPECT_EQ(street->layer(), Layers::index("Environment"));
    EXPECT_NE(street->getComponent<BoxCollider>(), nullptr) << "the fighters stand on the street";

    // Without a hand pointer a beaten wave's successor would wait for an area trigger.
    EXPECT_NE(world().findObjectOfType<level::HandPointer>(), nullptr);

    // The fighter is created where the starter stands, which is marked as the
    // player's spawn point.
    auto* spawn = world().findObjectOfType<level::PlayerSpawnPoint>();
    ASSERT_NE(spawn, nullptr);
    EXPECT_TRUE(world().resources().load<TemplateDef>(spawn->defaultPlayerPrefab))
        << spawn->defaultPlayerPrefab;
}

TEST_F(LevelScene, EnemySpawnPointsTravelWithTheCameraAheadOfThePlayer) {
    load();
    SceneObject* rig = byName("GameCamera");
    ASSERT_NE(rig, nullptr);
    auto* follow = rig->getComponent<level::CameraFollow>();
    ASSERT_NE(follow, nullptr);
    ASSERT_GE(follow->Position_For_Enemy.size(), 2u);
    const SceneObject* back = byName("BackWall");
    const SceneObject* front = byName("FrontWall");
    ASSERT_TRUE(back && front);
    // The camera looks along world -z, so the screen's right, where the street goes on, is world -x.
    const float camX = rig->transform().position().x;
    for (const auto& point : follow->Position_For_Enemy) {
        ASSERT_TRUE(point);
        SCOPED_TRACE(point->name());
        EXPECT_EQ(point->parent(), rig) << "the point moves with the camera";
        const glm::vec3 p = point->transform().position();
        EXPECT_GE(p.y, 0.0f) << "not inside the street";
        EXPECT_LT(p.y, 1.0f) << "an enemy lands at once";
        EXPECT_GT(p.z, back->transform().position().z + 0.5f);
        EXPECT_LT(p.z, front->transform().position().z - 0.5f);
        // Ahead of the player only: behind him, near the start wall, a waiting enemy could stand
        // where he cannot go.
        EXPECT_LT(p.x, camX - 5.0f) << "at the right edge of the view";
        EXPECT_GT(p.x, camX - 8.5f) << "in the view, where a waiting enemy is seen";
    }
}

TEST_F(LevelScene, LevelTableRisesFromLevelOneToTwelve) {
    load();
    SceneObject* holder = byName("EnemyWave_System");
    ASSERT_NE(holder, nullptr);
    auto* waves = holder->getComponent<level::EnemyWave_System>();
    ASSERT_NE(waves, nullptr);
    ASSERT_EQ(waves->LEVELS.size(), 13u) << "entry 0 is a placeholder, levels 1 to 12 follow";
    EXPECT_GE(waves->Enemy_Prefabs.size(), 4u);
    for (const auto& kind : waves->Enemy_Prefabs) EXPECT_TRUE(kind);
    int previousTotal = 0;
    int previousGroup = 0;
    for (size_t level = 1; level < waves->LEVELS.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const level::Waves_Info& entry = waves->LEVELS[level];
        ASSERT_FALSE(entry.Waves.empty());
        EXPECT_EQ(entry.levelType, fighters::Level_Type::Fighting);
        int total = 0;
        for (const level::EnemyWave& wave : entry.Waves) {
            EXPECT_GE(wave.NumOfEnemies_In_Wave, entry.NumOf_MaxAttackers)
                << "a first group never outnumbers its wave";
            total += wave.NumOfEnemies_In_Wave;
        }
        // The countdown wakes only the enemy created last; it must be one of the three the enemy
        // registry lets attack, or a player who stands still is never fought.
        EXPECT_LE(entry.NumOf_MaxAttackers, 3);
        EXPECT_GT(total, previousTotal);
        EXPECT_GE(entry.NumOf_MaxAttackers, std::max(previousGroup, 2));
        previousTotal = total;
        previousGroup = entry.NumOf_MaxAttackers;
    }
    EXPECT_EQ(waves->LEVELS[1].Waves.size(), 2u);
    EXPECT_EQ(waves->LEVELS[1].NumOf_MaxAttackers, 2);
    EXPECT_GE(waves->LEVELS[12].Waves.size(), 5u);
    EXPECT_EQ(waves->LEVELS[12].NumOf_MaxAttackers, 3);
}

TEST_F(LevelScene, TapOnTheStartPanelRunsTheRefereesCountdownToTheFight) {
    // Level 1 opens with its scripted scene instead; every other level starts like this.
    progression::game_data::Instance()->level_no = 2;
    load();
    EXPECT_EQ(world().clock().timeScale, 0.0f) << "paused behind the start panel";
    EXPECT_NE(world().findWithTag(tags::Player), nullptr);
    EXPECT_FALSE(world().findAllWithTag(tags::Enemy).empty()) << "the first group waits during the countdown";

    world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
    TouchDriver touch(world());
    const TouchResult tap = touch.press("StartPanel");
    ASSERT_TRUE(tap) << tap.message;
    EXPECT_FALSE(isActive("StartPanel"));

    // The referee's signal calls the countdown at once; each sign stands for one
    // real second.
    struct Step {
        double at;  // real seconds after the tap
        const char* shown;
    };
    const Step steps[] = {{0.5, nullptr}, {1.5, "_3"},  {2.5, "_2"},
                          {3.5, "_1"},    {4.5, "_Go"}, {5.7, nullptr}};
    const double tapped = world().clock().realTime;
    for (const Step& step : steps) {
        runFor(tapped + step.at - world().clock().realTime);
        SCOPED_TRACE(step.at);
        for (const char* sign : {"_3", "_2", "_1", "_Go"})
            EXPECT_EQ(isActive(sign), step.shown && std::string(step.shown) == sign) << sign;
    }
    EXPECT_EQ(world().clock().timeScale, 1.0f);
    EXPECT_TRUE(isActive("InGamePanel"));
    EXPECT_TRUE(isActive("JoyStick"));
    EXPECT_TRUE(isActive("Punch"));
}

}  // namespace
}  // namespace sb::test
