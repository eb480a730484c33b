// Level 1 of the level scene "1" as the game loads it: the tap on the start panel shows the scripted
// opening instead of the fight; its markers and the second fighter's landing bring the fade, whose
// animation sets up the player, the joystick, the waves and the HUD before the referee's countdown
// ends, so the fight then starts as on every level.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/layers.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/fighters/player_movement.hpp"
#include "game/names/tags.hpp"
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
    EXPECT_EQ(world().findWithTag(tags::Player), nullptr) << "the opening creates the player later";
    EXPECT_TRUE(world().findAllWithTag(tags::Enemy).empty());

    world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
    TouchDriver touch(world());
    const TouchResult tap = touch.press("StartPanel");
    ASSERT_TRUE(tap) << tap.message;
    EXPECT_TRUE(isActive("CutScene"));
    EXPECT_EQ(world().clock().timeScale, 1.0f);

    // The run reaches its last markers and the second fighter lands, which brings the fade early
    // enough for its hand-over (half a second in) to come before the countdown's end, five seconds
    // after the tap.
    bool faded = false;
    constexpr int kFadeWithin = 270;  // frames: 4.5 s
    for (int frame = 0; frame < kFadeWithin && !faded; ++frame) {
        frames(1);
        faded = isActive("CutSceneFade");
    }
    ASSERT_TRUE(faded) << "the runner never reached the last marker";
    EXPECT_EQ(world().findWithTag(tags::Player), nullptr) << "only the fade's animation starts the level";

    runFor(1.0);
    SceneObject* player = world().findWithTag(tags::Player);
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(isActive("CutScene"));
    EXPECT_FALSE(isActive("CutSceneFade"));
    EXPECT_TRUE(isActive("JoyStickPanel"));
    EXPECT_FALSE(world().findAllWithTag(tags::Enemy).empty());

    // The referee's countdown, started by the tap, then lets the player fight.
    runFor(2.5);
    EXPECT_TRUE(player->getComponent<fighters::PlayerMovement>()->enabled());
    EXPECT_TRUE(isActive("Punch"));
}

// The markers of the opening as the run reads them: the runner bumps into the solid ones (it reacts
// to their contacts) and passes through the volumes (it reacts to entering them); all of them, and
// both characters, sit on a layer that meets nothing of the street and no fighter, so the fight never
// runs into what is left of them and the opening never runs into the street.
TEST_F(ScriptedOpening, MarkersAreSolidOrVolumesAsTheRunReadsThemOnALayerOfTheirOwn) {
    SceneObject* cutScene = byName(world(), "CutScene");
    ASSERT_NE(cutScene, nullptr);
    std::vector<SceneObject*> all;
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        all.push_back(&o);
        for (size_t i = 0; i < o.childCount(); ++i) walk(o.child(i));
    };
    walk(*cutScene);

    struct Marker {
        Tag tag;
        bool volume;
    };
    const Marker markers[] = {
        {tags::ground, false},         {tags::SideLeftJump, false}, {tags::SideRightJump, false},
        {tags::LastWall, false},       {tags::lastground, false},   {tags::ColForce, true},
        {tags::SecondJumpPoint, true}, {tags::NextJump, true},      {tags::JumpToGamePlay, true}};
    for (const Marker& m : markers) {
        bool found = false;
        for (SceneObject* o : all) {
            if (o->tag() != m.tag) continue;
            for (Collider* c : o->getComponents<Collider>()) found = found || c->isTrigger == m.volume;
        }
        EXPECT_TRUE(found) << "no " << (m.volume ? "volume" : "solid collider") << " tagged \""
                           << m.tag.text() << "\"";
    }
    // The second character drops only through a volume tagged "LastWall", which it can enter only
    // when the volume has a body: it has none of its own until then.
    bool dropVolume = false;
    for (SceneObject* o : all)
        if (o->tag() == tags::LastWall && o->getComponent<PhysicsBody>())
            for (Collider* c : o->getComponents<Collider>()) dropVolume = dropVolume || c->isTrigger;
    EXPECT_TRUE(dropVolume) << "no \"LastWall\" volume with a body for the second character to enter";

    const int own = Layers::index("CutScene");
    ASSERT_GE(own, 0) << "no layer \"CutScene\" in content/settings/layers.json";
    const PhysicsWorld& physics = PhysicsWorld::of(world());
    EXPECT_TRUE(physics.layersCollide(own, own));
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        if (layer == own || Layers::name(layer).empty()) continue;
        EXPECT_FALSE(physics.layersCollide(own, layer)) << "the opening meets layer " << Layers::name(layer);
    }
    for (SceneObject* o : all) {
        if (o->getComponents<Collider>().empty()) continue;
        EXPECT_EQ(o->layer(), own) << o->path() << " is on layer " << Layers::name(o->layer());
    }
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
    for (SceneObject* enemy : world().findAllWithTag(tags::Enemy)) present.emplace_back(enemy);
    ASSERT_FALSE(present.empty());

    const TouchResult press = touch.press("PowerKill");
    ASSERT_TRUE(press) << press.message;
    EXPECT_EQ(world().system<PrefStore>().getInt(progression::keys::Intant_Power_Kill), 1);
    SceneObject* count = byName(world(), "PowerKillCountText");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getComponent<Text>()->text, "1");
    ASSERT_NE(world().findWithTag(tags::Player), nullptr);

    runFor(2.2);
    // The wave system sends replacements as they fall; those came after the fire.
    for (const Ref<SceneObject>& enemy : present)
        EXPECT_TRUE(!enemy || enemy->tag() == tags::dead) << (enemy ? enemy->name() : std::string());
}

}  // namespace
}  // namespace sb::test
