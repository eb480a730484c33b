// The in-level power-ups: the level clock that feeds the HUD, the two special-move cooldown counters,
// the guards of the special buttons, the instant power kill's fire (made from the real template) and
// the air strike's fly-over.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/fighters/health_system.hpp"
#include "game/fighters/ui_button.hpp"
#include "game/level/air_strike_movement.hpp"
#include "game/level/allow_power_punch.hpp"
#include "game/level/demo_script.hpp"
#include "game/level/extra_power_button_handler.hpp"
#include "game/level/fire_constant_base_script.hpp"
#include "game/level/game_manager.hpp"
#include "game/level/level_clock_display.hpp"
#include "game/level/time_controller.hpp"
#include "game/level/time_controller_for_freez.hpp"
#include "game/level/time_controller_sword_attack.hpp"
#include "game/names/messages.hpp"
#include "game/names/tags.hpp"
#include "game/shell/register_shell_types.hpp"

#include "tests/level/level_scene_fixture.hpp"

namespace sb::test {
namespace {

// Stands in for the HUD canvas's clock display: keeps the time it was given and each redraw.
class ClockDisplay : public Component, public level::ILevelClockDisplay {
    REFLECT_TYPE(ClockDisplay, Component)
  public:
    // Starts below zero, a value that counting up from load cannot give, so an untouched display
    // is easy to tell from one that was drawn.
    float time_remain = -1.0f;
    // Gets one entry per redraw. Its size shows whether the clock still redraws, which the last
    // value alone cannot tell, because redrawing the same time leaves it unchanged.
    std::vector<float> shown;
    static void describe(TypeBuilder<ClockDisplay>& t) { t.implements<level::ILevelClockDisplay>(); }
    void showLevelTime(float secondsSinceLoad) override {
        time_remain = secondsSinceLoad;
        shown.push_back(time_remain);
    }
};

// Hears the air strike's messages.
class StrikeListener : public Component {
    REFLECT_TYPE(StrikeListener, Component)
  public:
    // Shared by every listener in the scene, so the order between different objects is kept. Being
    // static it also outlives a test, and the fixture's constructor has to empty it.
    static inline std::vector<std::string> heard;
    // The messages arrive by name, so the strings registered here must match the ones the air
    // strike sends.
    static void describe(TypeBuilder<StrikeListener>& t) {
        t.op("die_with_air_strike", &StrikeListener::die_with_air_strike)
            .op("play_request_air_support", &StrikeListener::play_request_air_support);
    }
    void die_with_air_strike() { heard.push_back(object().name() + " dies"); }
    void play_request_air_support() { heard.push_back(object().name() + " plays"); }
};

class PowerUpsTest : public LevelSceneTest {
  protected:
    PowerUpsTest() {
        // The results are dropped. The calls are made so that the types are known before the first
        // load.
        typeOf<ClockDisplay>();
        typeOf<StrikeListener>();
        StrikeListener::heard.clear();
    }
    std::string text(const char* path) { return component<Text>(path).text; }
};

// ---- level clock ----

TEST_F(PowerUpsTest, ClockCountsUpIntoTheHudAndStandsStillWhilePausedOrAfterTheEnd) {
    // The clock has no link to the display in this scene. It finds it through the tag "ingamegui",
    // so the tag matters here and the object's name does not.
    ASSERT_TRUE(load(R"({"name": "HUD", "tag": "ingamegui", "components": [{"type": "ClockDisplay"}]},
                        {"name": "Clock", "components": [{"type": "time_controller"}]})"));
    frames(60);
    ClockDisplay& hud = component<ClockDisplay>("HUD");
    // One redraw per frame: 60 frames of 1/60 s give 60 entries and a time of about one second.
    ASSERT_EQ(hud.shown.size(), 60u);
    EXPECT_NEAR(hud.time_remain, 1.0f, 0.02f);

    world().setTimeScale(0.0f);
    const float paused = hud.time_remain;
    frames(120);
    EXPECT_EQ(hud.time_remain, paused);
    // The count is checked as well as the time, because a paused clock must not even redraw the
    // old value.
    EXPECT_EQ(hud.shown.size(), 60u);

    world().setTimeScale(1.0f);
    frames(30);
    // Only the 30 new frames are added, giving about 1.5 s. The 120 paused frames are not caught
    // up afterwards.
    EXPECT_NEAR(hud.time_remain, paused + 30.0f / 60.0f, 0.02f);

    *level::GameManager::is_game_ended = true;
    const size_t shownAtEnd = hud.shown.size();
    frames(30);
    EXPECT_EQ(hud.shown.size(), shownAtEnd);
}

TEST_F(PowerUpsTest, ClockWithoutAHudWarnsOnceAndKeepsCounting) {
    // Capturing starts before the load, so a warning raised while the scene is being set up is
    // counted too.
    LogCapture log;
    ASSERT_TRUE(load(R"({"name": "Clock", "components": [{"type": "time_controller"}]})"));
    frames(30);
    // The display is missing on all 30 frames, yet exactly one line may mention it. A warning
    // repeated per frame would make this 30.
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const LogLine& line) {
                                return line.text.find("no object tagged \"ingamegui\" shows a clock") !=
                                       std::string::npos;
                            }),
              1);
    EXPECT_NEAR(component<level::time_controller>("Clock").init_time, 0.5f, 0.03f);
}

// ---- cooldown counters ----

struct CounterCase {
    // One cooldown counter and what it shows. The number in firstText and seconds must agree,
    // because the tests derive the later label texts from the first and the running times from the
    // second.
    const char* type;
    // Used three times: as the tag in the scene, as the address of the start message and as the
    // name of the test case.
    Tag tag;
    const char* firstText;  // shown at once after "Start_Work"
    double seconds;
};

class CooldownCounterTest : public PowerUpsTest, public ::testing::WithParamInterface<CounterCase> {
  protected:
    // Builds a counter whose label is a child linked through "Hurricane_Time". The label starts as
    // "stale", so finding it empty after the first frame proves that the counter cleared it.
    bool loadCounter() {
        return load(std::string(R"({"name": "Counter", "tag": ")") + GetParam().tag.text() +
                    R"(", "components": [{"type": ")" + GetParam().type +
                    R"(", "Hurricane_Time": "label"}], "children": [
                        {"id": "label", "name": "Label", "components": [{"type": "Text", "text": "stale"}]}]})");
    }
    // Looks the counter up by tag and dereferences the result, so the scene must be loaded first.
    void startWork() { world().send(*world().findWithTag(GetParam().tag), messages::Start_Work); }
};

TEST_P(CooldownCounterTest, ShowsItsFullWaitAtOnceCountsDownAndClearsAtZero) {
    ASSERT_TRUE(loadCounter());
    frames(1);
    EXPECT_EQ(text("Counter/Label"), "");  // idle until a special move is used
    startWork();
    EXPECT_EQ(text("Counter/Label"), GetParam().firstText);
    runFor(2.0);
    // With a wait of 7 the label reads "5" after two seconds, and with 12 it reads "10".
    EXPECT_EQ(text("Counter/Label"), std::to_string(std::stoi(GetParam().firstText) - 2));
    // The rest of the wait plus a tenth of a second, so the check falls after zero and not on the
    // very frame that reaches it. For the 7 second counter that is 5.1 s more, 7.1 s in all.
    runFor(GetParam().seconds - 2.0 + 0.1);
    EXPECT_EQ(text("Counter/Label"), "");
    // Both cases look the component up as time_controller_for_freez, so the sword counter has to
    // be reachable as that type too.
    EXPECT_FALSE(component<level::time_controller_for_freez>("Counter").do_it);
}

TEST_P(CooldownCounterTest, StandsStillAtTimeScaleZero) {
    ASSERT_TRUE(loadCounter());
    frames(1);
    startWork();
    runFor(1.0);
    const std::string before = text("Counter/Label");
    world().setTimeScale(0.0f);
    // Longer than the whole wait, so a counter that ignored the time scale would have run out and
    // cleared its label.
    runFor(GetParam().seconds + 5.0);
    EXPECT_EQ(text("Counter/Label"), before);
    world().setTimeScale(1.0f);
    // One second was counted before the stop, so only the remainder is run. If the stopped time
    // had been lost or added, the label would not clear here.
    runFor(GetParam().seconds - 1.0 + 0.1);
    EXPECT_EQ(text("Counter/Label"), "");
}

TEST_P(CooldownCounterTest, ReactivatedWhileCountingStartsItsFullWaitAgain) {
    ASSERT_TRUE(loadCounter());
    frames(1);
    startWork();
    runFor(3.0);
    SceneObject& counter = object("Counter");
    counter.setActive(false);
    counter.setActive(true);
    // Tells a restart from a resume. The 7 second counter had 4 s left when it was switched off,
    // so resuming would clear the label within these 6 s, while a fresh wait leaves "1".
    runFor(GetParam().seconds - 1.0);
    EXPECT_EQ(text("Counter/Label"), "1");
}

// The tag text becomes part of the test name, so tags used here must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Counters, CooldownCounterTest,
    ::testing::Values(CounterCase{"time_controller_for_freez", tags::Time_Controller, "7", 7.0},
                      CounterCase{"TimeControllerSwordAttack", tags::Time_Controller_sword, "12", 12.0}),
    [](const auto& param) { return param.param.tag.text(); });

// ---- button guards ----

struct GuardCase {
    const char* name;
    // Type name of the guard component, pasted into the scene's JSON.
    const char* guard;
    int enemies;
    // The start edge lies at x = 0 and the current area's collider at x = 30, so 15 is the middle
    // and the other values test closeness to one of them.
    float playerX;
    // Gives every enemy zero health but leaves the tag "Enemy" on it, so a guard that only counted
    // tags would be caught.
    bool deadEnemy;
    // Expected state of the button, its image and its label, which must agree.
    bool usable;
};

class ButtonGuardTest : public PowerUpsTest, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(ButtonGuardTest, ButtonImageAndLabelFollowTheGuard) {
    const GuardCase& c = GetParam();
    // The right edge is reached through the camera: CameraFollow names the area as its current
    // collider. The two start objects share one place and differ in name only.
    std::string scene = std::string(R"(
        {"name": "Player", "tag": "Player", "position": [)") +
                        std::to_string(c.playerX) + R"(, 0, 0]},
        {"name": "Start", "tag": "areaRestrict", "position": [0, 0, 0]},
        {"name": "START COLLIDER", "tag": "areaRestrict", "position": [0, 0, 0]},
        {"id": "area", "name": "Area", "tag": "areaRestrict", "position": [30, 0, 0], "components": [{"type": "BoxCollider", "isTrigger": true}]},
        {"name": "Rig", "components": [{"type": "CameraFollow", "CurrentAreaCollider": "area"}],
         "children": [{"name": "Main", "components": [{"type": "Camera"}]}]},
        {"name": "Button", "components": [{"type": "Image"}, {"type": "UIButton", "actionDown": "MAGICKICK"},
                                          {"type": ")" +
                        c.guard + R"(", "Text": "label"}],
         "children": [{"id": "label", "name": "Label"}]})";
    // All enemies stand at the same point with the same health, so a case varies only in how many
    // there are and whether they live.
    for (int i = 0; i < c.enemies; ++i)
        scene += R"(, {"name": "Enemy)" + std::to_string(i) + R"(", "tag": "Enemy", "position": [20, 0, 0],
                  "components": [{"type": "HealthSystem", "MaxHp": 10, "CurrentHp": )" +
                 (c.deadEnemy ? "0" : "10") + "}]}";
    ASSERT_TRUE(load(scene));
    frames(2);
    SceneObject& button = object("Button");
    EXPECT_EQ(button.getComponent<fighters::UIButton>()->enabled(), c.usable);
    EXPECT_EQ(button.getComponent<Image>()->enabled(), c.usable);
    // The label is hidden as an object, where the button and image are disabled as components. A
    // hidden object is not returned by this lookup, so null means hidden.
    EXPECT_EQ(world().find("Button/Label") != nullptr, c.usable);
}

// Each refused ExtraPowerButtonHandler row changes one thing from the first row, the number of
// enemies, their health or the player's place, so a failure points at one rule.
INSTANTIATE_TEST_SUITE_P(
    Guards, ButtonGuardTest,
    ::testing::Values(GuardCase{"OneEnemyAwayFromEdges", "ExtraPowerButtonHandler", 1, 15.0f, false, true},
                      GuardCase{"TwoEnemies", "ExtraPowerButtonHandler", 2, 15.0f, false, false},
                      GuardCase{"NoEnemy", "ExtraPowerButtonHandler", 0, 15.0f, false, false},
                      GuardCase{"DeadEnemy", "ExtraPowerButtonHandler", 1, 15.0f, true, false},
                      GuardCase{"NearStartCollider", "ExtraPowerButtonHandler", 1, 5.5f, false, false},
                      GuardCase{"NearAreaCollider", "ExtraPowerButtonHandler", 1, 26.0f, false, false},
                      GuardCase{"PunchAnyEnemies", "Allow_Power_Punch", 3, 15.0f, false, true},
                      GuardCase{"PunchNearStart", "Allow_Power_Punch", 0, 6.0f, false, false},
                      GuardCase{"PunchNearArea", "Allow_Power_Punch", 0, 35.0f, false, false}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- the power kill's fire ----

class FireTest : public PowerUpsTest {
  protected:
    // The fire template's flames crackle through the game's sound components.
    FireTest() { shell::registerShellTypes(); }

    // The HUD's effect object with the real fire template, the player at x = 10 and enemies far from
    // the flames unless `enemies` says otherwise.
    bool loadFire(const std::string& enemies) {
        // The text in enemies is appended straight after the player object, so it must be empty or
        // begin with a comma, as the text from enemy() does.
        return load(
            R"({"name": "intant_power_go", "components": [{"type": "DemoScript", "Fire_Prefab": "FireEffect"}]},
                       {"name": "Player", "tag": "Player", "position": [10, 0, 0]})" +
            enemies);
    }
    // Builds one enemy as a scene fragment with a leading comma, so calls can be joined with +.
    // Gravity is off because the scene has no ground to hold the body up.
    static std::string enemy(const char* name, float x, int hp = 10, const char* tag = "Enemy") {
        return std::string(R"(, {"name": ")") + name + R"(", "tag": ")" + tag +
               R"(", "layer": "Enemy", "position": [)" + std::to_string(x) +
               R"(, 0, 0], "components": [{"type": "PhysicsBody", "useGravity": false},
                {"type": "CapsuleCollider"}, {"type": "HealthSystem", "MaxHp": 10, "CurrentHp": )" +
               std::to_string(hp) + "}]}";
    }
    level::DemoScript& launcher() { return component<level::DemoScript>("intant_power_go"); }
    void startCurrent() {
        world().send(object("intant_power_go"), "StartCurrent", {}, SendMode::NoReceiverRequired);
    }
    int hp(const char* path) { return component<fighters::HealthSystem>(path).CurrentHp; }
};

TEST_F(FireTest, PlainFireStopsAfterTwoSecondsStrikesEveryEnemyThenAndIsGoneFiveSecondsLater) {
    ASSERT_TRUE(
        loadFire(enemy("Near", 80.0f) + enemy("Far", 120.0f) + enemy("AlreadyDead", 90.0f, 0, "dead")));
    frames(1);
    startCurrent();
    SceneObject* effect = launcher().currentPrefabObject.get();
    ASSERT_NE(effect, nullptr);
    // A plain effect goes beside the player, unturned.
    EXPECT_FLOAT_EQ(effect->transform().position().x, 5.0f);
    // A Ref turns false once its object is destroyed, which the raw pointer above could not show.
    // The later checks depend on that.
    Ref<SceneObject> fire = effect;

    // Brackets the stop at two seconds: 1.9 s is before it and 2.1 s after. Near stands far from
    // the flames, so its health falls only through the strike at the stop.
    runFor(1.9);
    EXPECT_FALSE(launcher().currentPrefabScript->Stopping);
    EXPECT_EQ(hp("Near"), 10);
    runFor(0.2);
    EXPECT_TRUE(launcher().currentPrefabScript->Stopping);
    EXPECT_EQ(hp("Near"), 0);
    EXPECT_EQ(hp("Far"), 0);
    EXPECT_EQ(object("Near").tag(), tags::dead);
    EXPECT_EQ(hp("AlreadyDead"), 0);

    // Counted from the start this is 6.9 s, and the next step makes it 7.2 s. The object goes at 7
    // s, two of burning and five of dying down.
    runFor(4.8);
    EXPECT_TRUE(fire);
    runFor(0.3);
    EXPECT_FALSE(fire);
}

TEST_F(FireTest, WithNoEnemyNothingIsHurtAndTheFireStillGoesOnTime) {
    ASSERT_TRUE(loadFire(""));
    frames(1);
    startCurrent();
    Ref<SceneObject> fire = launcher().currentPrefabObject;
    runFor(6.9);
    EXPECT_TRUE(fire);
    runFor(0.3);
    EXPECT_FALSE(fire);
}

TEST_F(FireTest, EachStartMakesAnIndependentFire) {
    ASSERT_TRUE(loadFire(""));
    frames(1);
    startCurrent();
    Ref<SceneObject> first = launcher().currentPrefabObject;
    runFor(1.0);
    startCurrent();
    // The launcher keeps only the latest fire, so the first one has to be held in its own Ref
    // before the second start.
    Ref<SceneObject> second = launcher().currentPrefabObject;
    ASSERT_NE(first.get(), second.get());
    // The first fire is now 7.1 s old and past its seven seconds, while the second is 6.1 s old
    // and still there.
    runFor(6.1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
}

TEST_F(FireTest, AnEnemyInTheFlamesStopsCollidingHangsAndDiesAtOnce) {
    ASSERT_TRUE(loadFire(enemy("InFlames", 10.0f) + enemy("Away", 80.0f)));
    frames(1);
    startCurrent();
    // Five frames are about 0.08 s, long before the strike at two seconds. The death must
    // therefore come from touching the flames, which the untouched enemy at x = 80 confirms.
    frames(5);
    auto& body = component<PhysicsBody>("InFlames");
    EXPECT_FALSE(body.detectCollisions);
    EXPECT_FALSE(body.useGravity);
    EXPECT_EQ(hp("InFlames"), 0);
    EXPECT_EQ(hp("Away"), 10);
    EXPECT_TRUE(component<PhysicsBody>("Away").detectCollisions);
}

TEST_F(FireTest, FirePiecesDoNotMeetEachOther) {
    ASSERT_TRUE(loadFire(""));
    frames(1);
    startCurrent();
    const int fire = Layers::index("FireLayer");
    // Stops here if the layer is unknown, so a negative index is never passed to the collision
    // query.
    ASSERT_GE(fire, 0);
    EXPECT_FALSE(PhysicsWorld::of(world()).layersCollide(fire, fire));
}

TEST_F(FireTest, AConstantFireBurnsUntilStoppedAndIsPlacedAheadOnTheStreet) {
    // Adds a small template made for this test, with the constant script in place of the real
    // fire's.
    world().resources().addSource(
        "templates/ConstantFire.json",
        R"({"name": "ConstantFire", "components": [{"type": "FireConstantBaseScript",
                                      "StartTime": 1, "StopTime": 2}]})");
    // There is no player in this scene, so the place comes from the launcher itself. Turned 90
    // degrees about y it faces along x: five units ahead of x = 1 is 6, and the height of 3 drops
    // to 0.
    ASSERT_TRUE(load(R"({"name": "intant_power_go", "position": [1, 3, 0], "rotation": [0, 90, 0],
                         "components": [{"type": "DemoScript", "Fire_Prefab": "ConstantFire"}]})" +
                     enemy("Victim", 50.0f)));
    frames(1);
    startCurrent();
    SceneObject* effect = launcher().currentPrefabObject.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_NEAR(effect->transform().position().x, 6.0f, 1e-4f);
    EXPECT_NEAR(effect->transform().position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(effect->transform().position().z, 0.0f, 1e-4f);
    Ref<SceneObject> fire = effect;
    // Many times the life of a plain fire, to show that this one has no end of its own and strikes
    // nobody meanwhile.
    runFor(30.0);
    EXPECT_TRUE(fire);
    EXPECT_EQ(hp("Victim"), 10);

    // Stopping by hand brings the strike that a plain fire makes at its own stop. The object then
    // goes about four seconds later, between the checks at 3.9 s and 4.1 s.
    launcher().currentPrefabScript->Stop();
    frames(1);
    EXPECT_EQ(hp("Victim"), 0);
    runFor(3.9);
    EXPECT_TRUE(fire);
    runFor(0.2);
    EXPECT_FALSE(fire);
}

TEST_F(FireTest, WithoutATemplateTheLauncherSaysSoAndMakesNothing) {
    LogCapture log;
    ASSERT_TRUE(load(R"({"name": "intant_power_go", "components": [{"type": "DemoScript"}]})"));
    frames(1);
    startCurrent();
    EXPECT_TRUE(log.containsFragment("has no Fire_Prefab"));
    EXPECT_FALSE(launcher().currentPrefabObject);
}

// ---- air strike ----

TEST_F(PowerUpsTest, AirStrikeWarnsTheSoundThenAsksEachSoldierToDieInTurnAndLeaves) {
    // The plain enemy listens as well, so a strike that addressed the wrong tag would appear in
    // the list.
    ASSERT_TRUE(load(R"({"name": "Player", "tag": "Player", "position": [0, 0, 0]},
                        {"name": "Sound", "tag": "interactive_sound", "components": [{"type": "StrikeListener"}]},
                        {"name": "Soldier1", "tag": "enemy_soldier", "components": [{"type": "StrikeListener"}]},
                        {"name": "Soldier2", "tag": "enemy_soldier", "components": [{"type": "StrikeListener"}]},
                        {"name": "Enemy", "tag": "Enemy", "components": [{"type": "StrikeListener"}]},
                        {"name": "Plane", "components": [{"type": "air_strike_movement"}]})"));
    frames(1);
    EXPECT_EQ(StrikeListener::heard, std::vector<std::string>{"Sound plays"});
    auto& strike = component<level::air_strike_movement>("Plane");
    // The path is laid out from the player at z = 0, starting 50 units behind and ending 150
    // beyond.
    EXPECT_NEAR(strike.start_pos.z, -50.0f, 1e-3f);
    EXPECT_NEAR(strike.final_pos.z, 150.0f, 1e-3f);
    // The wait before the fly-over ends between this check at about 1.4 s and the next at about
    // 1.7 s. The soldiers have been asked to die by the second one.
    runFor(1.4);
    EXPECT_FALSE(strike.can_move);
    runFor(0.3);
    EXPECT_TRUE(strike.can_move);
    EXPECT_EQ(StrikeListener::heard,
              (std::vector<std::string>{"Sound plays", "Soldier1 dies", "Soldier2 dies"}));
    Ref<SceneObject> plane = &object("Plane");
    runFor(6.5);
    EXPECT_FALSE(plane);
}

}  // namespace
}  // namespace sb::test
