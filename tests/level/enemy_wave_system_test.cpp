// The enemy waves: the first group and its replacements, the wave change at once or at the next area
// trigger, the level bar, the delayed win flag, the replay of earlier levels past the table, and the
// older variant with enemies placed in the scene.
#include <set>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/enemy_manager.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/fighters/ui_joystick.hpp"
#include "game/level/camera_follow.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/hand_pointer.hpp"
#include "game/level/placed_enemy_wave_system.hpp"

#include "tests/level/wave_fixture.hpp"

namespace sb::test {
namespace {

using level::EnemyWave_System;

// Plays nothing; remembers the game time of each sound-effect request.
class RecordingSoundEffects : public Component, public fighters::ISoundEffectPlayer {
    REFLECT_TYPE(RecordingSoundEffects, Component)
  public:
    // The list is static, so it outlives the component and its scene. A test that counts cues has
    // to clear it before loading.
    static inline std::vector<std::pair<std::string, double>> played;
    static void describe(TypeBuilder<RecordingSoundEffects>&) {}
    // Passes itself twice, once as the component and once as the interface that receives the
    // requests.
    void onCreate() override { fighters::SoundEffects::setPlayer(*this, *this); }
    void PlaySFX(std::string_view name) override { played.emplace_back(name, clock().gameTime); }
    // Drops the position, so placed and plain requests land in one list in the order they arrive.
    void PlaySFXAtPosition(std::string_view name, const glm::vec3&) override { PlaySFX(name); }
};

// One level with a single wave. maxAttackers is the size of the first group and quota the number
// of enemies the wave creates in all. livingAfterEachKill needs one entry per enemy of the quota,
// because the test kills once per entry and then expects the kill count to equal the quota.
struct GroupCase {
    const char* name;
    int maxAttackers;
    int quota;
    std::vector<int> livingAfterEachKill;  // enemies on the field after each death
};

class WaveGroupTest : public WaveSceneTest, public ::testing::WithParamInterface<GroupCase> {};

// With 3 attackers and a quota of 5, three enemies are created at the start. Deaths one and two
// create the fourth and fifth, so the field stays at 3; after that the quota is used up and the
// count falls to 2, 1 and 0.
TEST_P(WaveGroupTest, FirstGroupThenOneReplacementPerDeathWhileTheQuotaLasts) {
    const GroupCase& c = GetParam();
    chooseLevel(1);
    ASSERT_TRUE(loadWaveScene({{c.maxAttackers, {c.quota}}}));
    startWaves();
    EXPECT_EQ(living(), c.maxAttackers);
    for (size_t i = 0; i < c.livingAfterEachKill.size(); ++i) {
        killOne();
        EXPECT_EQ(living(), c.livingAfterEachKill[i]) << "after death " << i + 1;
    }
    EXPECT_EQ(waves().enemies_Spawned, c.quota);
    EXPECT_EQ(*level::GameManager::total_enemies_killed, c.quota);
    EXPECT_EQ(waves().totalEnemies_Left_InLevel, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Groups, WaveGroupTest,
    ::testing::Values(GroupCase{"OneAtATime", 1, 3, {1, 1, 0}},
                      // Three appear; the first two deaths bring one more each, the last three none.
                      GroupCase{"ThreeOfFive", 3, 5, {3, 3, 2, 1, 0}}),
    [](const ::testing::TestParamInfo<GroupCase>& param) { return std::string(param.param.name); });

TEST_F(WaveSceneTest, EnemiesAppearAtTheCameraSpawnPointsAndStayBehindWhenTheCameraMoves) {
    chooseLevel(1);
    ASSERT_TRUE(loadWaveScene({{3, {3}}}));
    startWaves();
    for (SceneObject* enemy : livingEnemies()) {
        EXPECT_EQ(enemy->parent(), nullptr);
        // The comparison is exact on purpose: an enemy has to stand on one of the two spawn
        // points, not merely near it.
        const float x = enemy->transform().position().x;
        EXPECT_TRUE(x == -4.0f || x == 4.0f) << x;
        EXPECT_FLOAT_EQ(enemy->transform().position().z, 0.0f);
    }
    EXPECT_EQ(waves().EnemySpawned.get(), livingEnemies().back());
    // Enemies that were still children of the moved camera would be carried about 100 units along
    // x and fail the limit of 5 below.
    object("Rig").transform().setPosition({100.0f, 0.0f, 10.0f});
    for (SceneObject* enemy : livingEnemies()) EXPECT_LT(std::abs(enemy->transform().position().x), 5.0f);
}

TEST_F(WaveSceneTest, EnemiesWaitWithTheirAISwitchedOffWhateverTheirTemplateSays) {
    // The template asks for enableAI true, so the AI can only be off below if the wave system
    // overrides it. The source is added before the scene that refers to it is loaded.
    world().resources().addSource("templates/EagerEnemy.json", R"({"name": "EagerEnemy", "tag": "Enemy",
        "components": [{"type": "PhysicsBody", "useGravity": false}, {"type": "CapsuleCollider"},
                       {"type": "HealthSystem"}, {"type": "EnemyAI", "enableAI": true}]})");
    chooseLevel(1);
    ASSERT_TRUE(loadWaveScene({{3, {3}}}, "", R"(["EagerEnemy"])"));
    startWaves();
    ASSERT_EQ(living(), 3);
    for (SceneObject* enemy : livingEnemies())
        EXPECT_FALSE(enemy->getComponent<fighters::EnemyAI>()->enableAI);
}

TEST_F(WaveSceneTest, WinFlagIsRaisedThreeSecondsAfterTheLastDeathNotBefore) {
    chooseLevel(1);
    ASSERT_TRUE(loadWaveScene({{1, {1}}}));
    startWaves();
    killOne();
    EXPECT_FALSE(*level::GameManager::waves_completed);
    // The two runs add up to 3.05 s, which pins the change of the flag between 2.9 and 3.05 s
    // after the death.
    runFor(2.9);
    EXPECT_FALSE(*level::GameManager::waves_completed);
    runFor(0.15);
    EXPECT_TRUE(*level::GameManager::waves_completed);
}

// Each wave's quota equals the group size of two, so a wave puts all its enemies out at once and
// ends at every second kill. No area trigger exists here, and none is needed.
TEST_F(WaveSceneTest, WithAHandPointerTheNextWaveStartsAtOnceAndTheBarFillsExactlyAtTheEnd) {
    chooseLevel(1);
    ASSERT_TRUE(loadWaveScene({{2, {2, 2, 2}}}, R"(, {"name": "Hand", "components": [{"type": "HandPointer"}],
        "children": [{"name": "Finger"}]})"));
    startWaves();
    EXPECT_EQ(waves().totalEnemies_This_Level, 6);
    EXPECT_FALSE(world().find("Hand/Finger"));  // hidden when the waves start

    // Kills 2 and 4 finish waves 0 and 1 and move the index on. Kill 6 finishes the last wave, and
    // the index stays at 2 rather than running past the list.
    const std::vector<int> waveAfterKill = {0, 1, 1, 2, 2, 2};
    for (int kill = 1; kill <= 6; ++kill) {
        killOne();
        EXPECT_EQ(waves().currentWave, waveAfterKill[static_cast<size_t>(kill - 1)]) << "kill " << kill;
        // An odd kill leaves one enemy of the pair, an even one brings the next pair in the same
        // call, and the sixth leaves nobody.
        EXPECT_EQ(living(), kill == 6 ? 0 : (kill % 2 == 0 ? 2 : 1)) << "kill " << kill;
        EXPECT_FLOAT_EQ(levelBar(), static_cast<float>(kill) / 6.0f) << "kill " << kill;
        if (kill < 6) {
            EXPECT_LT(levelBar(), 1.0f) << "kill " << kill;
        }
    }
    // Exact equality, unlike the tolerant check in the loop: rounding in six steps of a sixth must
    // not leave the full bar slightly short of 1.
    EXPECT_EQ(levelBar(), 1.0f);
}

// Wave 1 is selected as soon as wave 0's quota is met, but its enemies appear only when a Player
// collider enters the area. Selecting a wave and starting it are therefore checked separately.
TEST_F(WaveSceneTest, WithoutAHandPointerTheNextWaveWaitsForThePlayerInTheAreaTriggerWhichFiresOnce) {
    chooseLevel(1);
    // Two player colliders fall into the trigger in the same step; a box of another tag before them.
    ASSERT_TRUE(loadWaveScene({{2, {1, 2}}}, R"(,
        {"name": "Area2", "components": [
            {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]}, {"type": "AreaColliderTrigger"}]},
        {"name": "Crate", "tag": "Untagged", "position": [0, 3, 0], "components": [
            {"type": "PhysicsBody", "useGravity": false, "velocity": [0, -10, 0]},
            {"type": "SphereCollider", "radius": 0.3}]},
        {"name": "Hero", "tag": "Player", "position": [0, 3, 30], "components": [
            {"type": "PhysicsBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.3}],
         "children": [{"name": "Fist", "tag": "Player", "position": [0.2, 0, 0], "components": [
            {"type": "SphereCollider", "radius": 0.2}]}]})"));
    startWaves();
    EXPECT_EQ(living(), 2);  // the first group is larger than the first wave's quota of 1
    killOne();
    // One death meets the quota of 1 although the second enemy of the group is still alive. That
    // survivor stays on the field and is part of the counts below.
    EXPECT_EQ(waves().currentWave, 1);
    // The trigger is 2 high around y = 0, so it spans -1 to 1. At 10 units per second without
    // gravity the crate gets from y = 3 to about -2 in this time, right through it.
    runFor(0.5);  // the crate falls through the area
    EXPECT_EQ(living(), 1);
    ASSERT_NE(world().find("Area2"), nullptr);

    // Until now the hero stood at z = 30, well outside the area, which reaches only 2 units from
    // its centre. The fist is a child and moves along.
    object("Hero").transform().setPosition({0.0f, 3.0f, 0.0f});
    object("Hero").getComponent<PhysicsBody>()->velocity = {0.0f, -10.0f, 0.0f};
    runFor(0.5);
    // One survivor plus wave 1's two enemies. The fist's contact in the same step must not bring a
    // further group.
    EXPECT_EQ(living(), 3);
    EXPECT_EQ(world().find("Area2"), nullptr);
}

// The first death brings a replacement, so two enemies are alive when the waves are switched off:
// one for the uncounted death and one for the death after they are switched on again.
TEST_F(WaveSceneTest, DeathsGiveBackTheGrabbedControlsAndCountOnlyWhileTheWavesListen) {
    chooseLevel(1);
    ASSERT_TRUE(loadWaveScene({{2, {4}}}));
    startWaves();
    auto& stick = component<fighters::UIJoystick>("HUD/Stick");
    stick.returnToStartPos = false;
    stick.Stop_JoyStick_During_Grab = true;
    // Looked at before the next frame, when the settled knob clears its return flag again.
    livingEnemies().front()->getComponent<fighters::HealthSystem>()->SubstractHealth(1000);
    EXPECT_TRUE(stick.returnToStartPos);
    EXPECT_FALSE(stick.Stop_JoyStick_During_Grab);
    // Exactly one call for one death, so a handler registered twice would show up here.
    EXPECT_EQ(std::count(RecordingIngameGui::calls.begin(), RecordingIngameGui::calls.end(),
                         "Make_Ui_Buttons_True"),
              1);
    EXPECT_EQ(*level::GameManager::total_enemies_killed, 1);

    object("Waves").setActive(false);
    killOne();
    EXPECT_EQ(*level::GameManager::total_enemies_killed, 1);
    // Fetched with anyObject because the object is inactive at this point. The death in between is
    // not made up for: the total goes from 1 to 2, not to 3.
    anyObject("Waves").setActive(true);
    killOne();
    EXPECT_EQ(*level::GameManager::total_enemies_killed, 2);
}

// Level n holds n enemies, so the total for the level tells which row of the table was really
// used, independently of the reported level number.
TEST_F(WaveSceneTest, LevelsPastTheTableReplayARandomLevelFromFiveToElevenChosenAtEachStart) {
    std::vector<LevelWaves> table;
    for (int n = 1; n <= 12; ++n) table.push_back({1, {n}});  // level n has n enemies
    std::set<int> played;
    for (int start = 0; start < 40; ++start) {
        // Cycles through levels 13, 23 and 33, all past the twelve rows.
        chooseLevel(13 + start % 3 * 10);
        ASSERT_TRUE(loadWaveScene(table));
        startWaves();
        const int n = waves().current_LevelNumber;
        EXPECT_GE(n, 5);
        EXPECT_LE(n, 11);
        EXPECT_EQ(waves().totalEnemies_This_Level, n);
        played.insert(n);
    }
    // Only three level numbers were asked for, so a choice fixed by the number could give at most
    // three different levels. More than three shows that it is drawn anew at each start.
    EXPECT_GT(played.size(), 3u);

    // Level 12 is the last row and has to be played as itself; this guards the boundary against
    // being off by one.
    chooseLevel(12);
    ASSERT_TRUE(loadWaveScene(table));
    startWaves();
    EXPECT_EQ(waves().current_LevelNumber, 12);
}

// Level 4 lies past this table of two rows as well, yet it is reported under its own number
// instead of being swapped for another level.
TEST_F(WaveSceneTest, ALevelWithoutWaveDataIsReportedAndCreatesNoEnemies) {
    LogCapture log;
    chooseLevel(4);
    ASSERT_TRUE(loadWaveScene({{1, {2}}, {1, {2}}}));
    startWaves();
    EXPECT_EQ(living(), 0);
    EXPECT_TRUE(log.containsFragment("has no waves for level 4"));
}

// The delays add up: 3 s until the win flag, then 1 s of fading, so the message is due about 4 s
// after the death. The checks at 3.9 and 4.1 s enclose that moment.
TEST_F(WaveSceneTest, AWonLevelEndsAfterTheWaveDelayAndTheOneSecondFade) {
    chooseLevel(1);
    ASSERT_TRUE(loadWaveScene({{1, {1}}}, R"(,
        {"name": "Canvas", "components": [{"type": "MessageListener"}], "children": [
            {"name": "Outcome", "tag": "ingamegui", "components": [{"type": "GameManager", "fade_image": "fader"}]}]},
        {"id": "fader", "name": "Fader", "active": false, "components": [
            {"type": "Image", "color": [0, 0, 0, 0]}, {"type": "Fade_Manager_F", "fadeImage": "fader"}]})"));
    anyObject("HUD").setTag(Tag::untagged());  // the outcome's object is the canvas the fader answers
    frames(1);  // the outcome's first frame resets the level counters before the waves start
    startWaves();
    killOne();
    runFor(3.9);
    // The empty check has to come first, since back() on an empty list is undefined. The ASSERT
    // below does the same job for the second look.
    EXPECT_TRUE(heard().empty() || heard().back() != "Canvas game_ended true");
    runFor(0.2);
    ASSERT_FALSE(heard().empty());
    EXPECT_EQ(heard().back(), "Canvas game_ended true");
}

TEST_F(WaveSceneTest, TheHandPointerRepeatsItsCueWhileShownAfterItsDelay) {
    // Done before the load because the scene creates this component by its type name.
    typeOf<RecordingSoundEffects>();
    RecordingSoundEffects::played.clear();
    ASSERT_TRUE(load(R"({"name": "Sounds", "components": [{"type": "RecordingSoundEffects"}]},
        {"name": "Hand", "components": [{"type": "Image"},
            {"type": "HandPointer", "sprite": "hand", "speed": 2, "delayBeforeStart": 0.5, "sfx": "Whoosh"}],
         "id": "hand", "children": [{"name": "Finger"}]})"));
    frames(1);
    auto& pointer = component<level::HandPointer>("Hand");
    EXPECT_FALSE(pointer.sprite->enabled());
    // Cue times are compared relative to this moment, so the frames already run do not matter.
    const double shownAt = world().clock().gameTime;
    pointer.ActivateHandPointer();
    EXPECT_TRUE(world().find("Hand/Finger"));
    runFor(1.6);
    pointer.DeActivateHandPointer();
    EXPECT_FALSE(world().find("Hand/Finger"));
    // Cues that went on after hiding would fall at 2.0 and 2.5 s, inside this second, and raise
    // the count above three.
    runFor(1.0);
    // Cues at 0.5, 1.0 and 1.5 s after showing: one every 1 / speed seconds.
    ASSERT_EQ(RecordingSoundEffects::played.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(RecordingSoundEffects::played[i].first, "Whoosh");
        // A cue is sent on a frame, not at the exact instant, hence the tolerance.
        EXPECT_NEAR(RecordingSoundEffects::played[i].second - shownAt, 0.5 + 0.5 * static_cast<double>(i),
                    0.04);
    }
}

// The older variant: enemies placed in the scene per wave, and the registry's attacker limit.
TEST_F(WaveSceneTest, OlderVariantShowsThePlacedEnemiesAndWinsAtTheLastDeath) {
    ASSERT_TRUE(load(R"(
        {"id": "hud", "name": "HUD", "tag": "ingamegui", "components": [{"type": "RecordingIngameGui"}]},
        {"id": "a", "template": "StandInEnemy", "name": "A"},
        {"id": "b", "template": "StandInEnemy", "name": "B"},
        {"name": "Waves", "components": [{"type": "EnemyWaveSystem", "MaxAttackers": 1,
            "EnemyWaves": [{"EnemyList": ["a", "b"], "NumOfEnemies_In_Wave": 2}]}]})"));
    frames(1);
    auto& older = component<level::EnemyWaveSystem>("Waves");
    EXPECT_EQ(older.total_Enemies_in_this_level, 2);
    EXPECT_EQ(living(), 2);
    // MaxAttackers is handed to the registry and does not limit how many enemies are shown: both
    // stand on the field while only one may attack.
    EXPECT_EQ(fighters::EnemyManager::MaxEnemyAttacking(), 1);

    killOne();
    EXPECT_FALSE(*level::GameManager::waves_completed);
    killOne();
    // Checked without letting any delay pass, unlike the three seconds of the newer system.
    EXPECT_TRUE(*level::GameManager::waves_completed);
    EXPECT_EQ(*level::GameManager::total_enemies_killed, 2);
}

// Beating wave 0 does two things at once: the camera gets the next area, and the beaten area's
// solid box becomes a trigger. Wave 1's enemy stays hidden until the player enters that trigger.
TEST_F(WaveSceneTest, OlderVariantMovesToTheNextAreaAndStartsItsWaveWhenThePlayerWalksIntoTheBeatenOne) {
    ASSERT_TRUE(load(R"(
        {"id": "hud", "name": "HUD", "tag": "ingamegui", "components": [{"type": "RecordingIngameGui"}]},
        {"name": "Rig", "components": [{"type": "CameraFollow"}]},
        {"id": "area0", "name": "Area0", "components": [{"type": "BoxCollider", "size": [4, 2, 4]}]},
        {"id": "area1", "name": "Area1", "position": [20, 0, 0], "components": [{"type": "BoxCollider", "size": [4, 2, 4]}]},
        {"id": "a", "template": "StandInEnemy", "name": "A"},
        {"id": "b", "template": "StandInEnemy", "name": "B"},
        {"name": "Hero", "tag": "Player", "position": [0, 5, 0], "components": [
            {"type": "PhysicsBody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.3}]},
        {"name": "Waves", "components": [{"type": "EnemyWaveSystem", "EnemyWaves": [
            {"EnemyList": ["a"], "NumOfEnemies_In_Wave": 1, "AreaCollider": "area0"},
            {"EnemyList": ["b"], "NumOfEnemies_In_Wave": 1, "AreaCollider": "area1"}]}]})"));
    frames(1);
    auto& follow = component<level::CameraFollow>("Rig");
    EXPECT_EQ(follow.CurrentAreaCollider.get(), &component<BoxCollider>("Area0"));
    EXPECT_EQ(world().find("B"), nullptr);  // waits for its wave

    killOne();
    EXPECT_EQ(follow.CurrentAreaCollider.get(), anyObject("Area1").getComponent<BoxCollider>());
    EXPECT_TRUE(component<BoxCollider>("Area0").isTrigger);
    EXPECT_EQ(world().find("B"), nullptr);
    EXPECT_FALSE(*level::GameManager::waves_completed);

    // The hero starts at y = 5 above Area0, whose top is at y = 1. With a radius of 0.3 and 10
    // units per second it touches the area after about 0.37 s, well within the run.
    object("Hero").getComponent<PhysicsBody>()->velocity = {0.0f, -10.0f, 0.0f};
    runFor(0.6);
    ASSERT_NE(world().find("B"), nullptr);
    EXPECT_EQ(component<level::EnemyWaveSystem>("Waves").currentWave, 1);
    killOne();
    EXPECT_TRUE(*level::GameManager::waves_completed);
}

// The limit is read through a static call, so when this runs after a test that set it to 1, it
// also shows that the value does not carry over into a scene without waves.
TEST_F(WaveSceneTest, WithoutAWaveSystemTheRegistryAllowsThreeAttackers) {
    ASSERT_TRUE(load(R"({"name": "Empty"})"));
    frames(1);
    EXPECT_EQ(fighters::EnemyManager::MaxEnemyAttacking(), fighters::EnemyManager::kDefaultMaxAttackers);
}

}  // namespace
}  // namespace sb::test
