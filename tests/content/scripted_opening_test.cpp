// Level 1 of the level scene "1" as the game loads it: the tap on the start panel shows the scripted
// opening instead of the fight; the runner's markers bring the fade, whose animation sets up the
// player, the joystick, the waves and the HUD before the referee's countdown ends, so the fight then
// starts as on every level.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/fighters/player_movement.hpp"
#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/register_game_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// The object of that name anywhere in the running scene, shown or not.
SceneObject* byName(World& world, const std::string& name) {
    std::function<SceneObject*(SceneObject&)> walk = [&](SceneObject& o) -> SceneObject* {
        if (o.name() == name) return &o;
        for (size_t i = 0; i < o.childCount(); ++i)
            if (SceneObject* found = walk(o.child(i))) return found;
        return nullptr;
    };
    Scene& scene = world.activeScene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        if (SceneObject* o = walk(scene.root(i))) return o;
    return nullptr;
}

class ScriptedOpening : public WorldTest {
  protected:
    void SetUp() override {
        registerGameTypes();
        progression::game_data::Instance()->level_no = 1;
        ASSERT_TRUE(world().scenes().loadSceneNow("1"));
        frames(3);
    }
    // Whether the object of that name, anywhere in the running scene, is shown.
    bool isActive(const std::string& name) {
        SceneObject* o = byName(world(), name);
        EXPECT_NE(o, nullptr) << name;
        return o && o->activeInHierarchy();
    }
};

TEST_F(ScriptedOpening, TheTapRunsTheOpeningThenTheFadeHandsOverToTheNormalStart) {
    EXPECT_EQ(world().clock().timeScale, 0.0f) << "paused behind the start panel";
    EXPECT_EQ(world().findWithTag("Player"), nullptr) << "the opening creates the player later";
    EXPECT_TRUE(world().findAllWithTag("Enemy").empty());

    world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
    TouchDriver touch(world());
    const TouchResult tap = touch.press("StartPanel");
    ASSERT_TRUE(tap) << tap.message;
    EXPECT_TRUE(isActive("CutScene"));
    EXPECT_EQ(world().clock().timeScale, 1.0f);

    // The run reaches its last marker, and one real second later the fade comes on.
    bool faded = false;
    for (int frame = 0; frame < 4 * 60 && !faded; ++frame) {
        frames(1);
        faded = isActive("CutSceneFade");
    }
    ASSERT_TRUE(faded) << "the runner never reached the last marker";
    EXPECT_EQ(world().findWithTag("Player"), nullptr) << "only the fade's animation starts the level";

    runFor(1.0);
    SceneObject* player = world().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(isActive("CutScene"));
    EXPECT_FALSE(isActive("CutSceneFade"));
    EXPECT_TRUE(isActive("JoyStickPanel"));
    EXPECT_FALSE(world().findAllWithTag("Enemy").empty());

    // The referee's countdown, started by the tap, then lets the player fight.
    runFor(2.5);
    EXPECT_TRUE(player->getComponent<fighters::PlayerMovement>()->enabled());
    EXPECT_TRUE(isActive("Punch"));
}

// The instant power kill on the level scene: with two stored, the button leaves one stored and shown,
// and the fire it sets off kills every enemy present when it stops.
class PowerKillOnTheStreet : public WorldTest {
  protected:
    void SetUp() override {
        registerGameTypes();
        progression::game_data::Instance()->level_no = 2;
        world().system<PrefStore>().setInt(progression::keys::Intant_Power_Kill, 2);
        ASSERT_TRUE(world().scenes().loadSceneNow("1"));
        frames(3);
        world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
    }
};

TEST_F(PowerKillOnTheStreet, TwoStoredLeaveOneAndTheFireKillsEveryEnemyWhenItStops) {
    TouchDriver touch(world());
    ASSERT_TRUE(touch.press("StartPanel"));
    runFor(5.5);  // the countdown
    std::vector<Ref<SceneObject>> present;
    for (SceneObject* enemy : world().findAllWithTag("Enemy")) present.emplace_back(enemy);
    ASSERT_FALSE(present.empty());

    const TouchResult press = touch.press("PowerKill");
    ASSERT_TRUE(press) << press.message;
    EXPECT_EQ(world().system<PrefStore>().getInt(progression::keys::Intant_Power_Kill), 1);
    SceneObject* count = byName(world(), "PowerKillCountText");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getComponent<Text>()->text, "1");
    ASSERT_NE(world().findWithTag("Player"), nullptr);

    runFor(2.2);
    // The wave system sends replacements as they fall; those came after the fire.
    for (const Ref<SceneObject>& enemy : present)
        EXPECT_TRUE(!enemy || enemy->tag() == "dead") << (enemy ? enemy->name() : std::string());
}

}  // namespace
}  // namespace sb::test
