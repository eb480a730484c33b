// Whole levels in one process on the real content, with the special moves and items in play: level 1,
// whose start-panel tap sets off its scripted run, ending in the fade that sets the fighter up as
// every level's start does, won by the brawler; the HUD's instant power kill, which spends one of the
// two stored kills and strikes every enemy present when its fire stops; and level 3, where the
// brawler carries its grabs on with the grab-combo button and the enemies throw the street's weapons.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/reflection.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/host/headless_host.hpp"
#include "engine/physics/physics_body.hpp"
#include "engine/prefs/pref_store.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/health_system.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/level/cut_scene_controller.hpp"
#include "game/level/cutscenetemp.hpp"
#include "game/names/tags.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/register_game_types.hpp"

#include "app/bots/bot_eyes.hpp"
#include "app/bots/hud_names.hpp"
#include "app/bots/touch_hands.hpp"
#include "app/level_run.hpp"
#include "tests/support/run_program.hpp"

namespace sb::test {
namespace {

constexpr uint64_t kLevelFrames = 36000;

// A level played in this process on a fresh store of its own, frame by frame, with a look after
// every frame.
class SpecialsRun : public ::testing::Test {
  protected:
    SpecialsRun() {
        registerGameTypes();
        PrefStore::useFile(std::filesystem::path(dir_.path()) / "prefs.json");
    }
    ~SpecialsRun() override {
        run_.reset();
        world_.reset();
        PrefStore::useFile({});
    }

    void start(const std::string& bot, int level, uint64_t seed) {
        world_ = std::make_unique<World>(WorldOptions{STREETBRAWL_CONTENT_DIR, seed});
        run_ = std::make_unique<app::LevelRun>(*world_, app::LevelRunOptions{level, bot, seed, false});
        std::string error;
        ASSERT_TRUE(run_->start(error)) << error;
    }

    // Plays until the run ends, `stop` says so or the frame limit; `look` sees every frame.
    RunResult play(const std::function<void(uint64_t)>& look, const std::function<bool()>& stop = {},
                   uint64_t maxFrames = kLevelFrames, double frameSeconds = HeadlessHost::kDefaultFrame) {
        RunLimits limits = run_->limits(maxFrames);
        RunLimits watched;
        watched.maxFrames = limits.maxFrames;
        watched.perFrame = [&](uint64_t frame) {
            limits.perFrame(frame);
            if (look) look(frame);
        };
        watched.finished = [&] { return limits.finished() || (stop && stop()); };
        return HeadlessHost(frameSeconds).run(*world_, watched);
    }

    World& world() { return *world_; }
    app::LevelRun& run() { return *run_; }

    // The scene object a field of the first live component of the type names, or null.
    SceneObject* objectNamedBy(std::string_view type, std::string_view field) {
        const nlohmann::json path = app::fieldOfFirst(world(), type, field);
        if (!path.is_string()) return nullptr;
        return world().activeScene().find(path.get<std::string>());
    }

  private:
    TempDir dir_;
    std::unique_ptr<World> world_;
    std::unique_ptr<app::LevelRun> run_;
};

TEST_F(SpecialsRun, LevelOneOpensWithItsScriptedRunThenStartsAsUsualAndTheBrawlerWins) {
    start("brawler", 1, 1);
    ASSERT_EQ(app::fieldOfFirst(world(), "game_starter", "Is_CutScene"), true)
        << "level 1 opens with its scripted run (game_starter.Is_CutScene in content/scenes/1.json)";
    SceneObject* cutScene = objectNamedBy("game_starter", "CutScene");
    ASSERT_NE(cutScene, nullptr) << "the level starter names its scripted scene";

    bots::TouchHands eyes(world());
    auto fighter = [&]() -> SceneObject* {
        SceneObject* player = world().findWithTag(tags::Player);
        return player && player->getComponent<fighters::HealthSystem>() ? player : nullptr;
    };
    SceneObject* fader = nullptr;
    SceneObject* inGameHud = objectNamedBy("game_starter", "ingame_panel");
    ASSERT_NE(inGameHud, nullptr) << "the level starter names the in-game HUD";
    std::optional<uint64_t> startPanelGone, cutSceneShown, fadeShown, fighterShown, hudShownAfter;
    bool cutSceneBeforeTap = false;
    bool cutSceneOffWithFighter = false;
    bool hudOverTheRun = false;
    const RunResult result = play([&](uint64_t frame) {
        if (!startPanelGone && !eyes.visible(bots::hud::kStartPanel)) startPanelGone = frame;
        if (cutScene->activeInHierarchy() && inGameHud->activeInHierarchy()) hudOverTheRun = true;
        if (fighterShown && !hudShownAfter && inGameHud->activeInHierarchy()) hudShownAfter = frame;
        if (cutScene->activeInHierarchy()) {
            if (!startPanelGone) cutSceneBeforeTap = true;
            if (!cutSceneShown) cutSceneShown = frame;
            if (!fader) fader = objectNamedBy("CutSceneController", "Fader");
        }
        if (!fadeShown && fader && fader->activeInHierarchy()) fadeShown = frame;
        if (!fighterShown && fighter()) {
            fighterShown = frame;
            cutSceneOffWithFighter = !cutScene->activeInHierarchy();
        }
    });

    // The start panel first, as on every level; its tap starts the scripted run, not the fight.
    ASSERT_TRUE(startPanelGone.has_value()) << "the start panel was tapped away";
    EXPECT_FALSE(cutSceneBeforeTap) << "the scripted run waits for the tap on the start panel";
    ASSERT_TRUE(cutSceneShown.has_value()) << "the tap shows the scripted scene";
    ASSERT_NE(fader, nullptr) << "the scripted scene names its fade";
    ASSERT_TRUE(fadeShown.has_value()) << "the scripted run ends in the fade";
    EXPECT_GT(*fadeShown, *cutSceneShown);
    // Then the normal start: the fighter is set up only by the fade, with the scripted scene gone.
    ASSERT_TRUE(fighterShown.has_value()) << "after the fade the fighter is set up";
    EXPECT_GE(*fighterShown, *fadeShown);
    EXPECT_TRUE(cutSceneOffWithFighter) << "the fade switches the scripted scene off";
    // The health bars and fight controls stay off the scripted run and come with the fight.
    EXPECT_FALSE(hudOverTheRun) << "the in-game HUD showed over the scripted run";
    EXPECT_TRUE(hudShownAfter.has_value()) << "the in-game HUD came with the fight";

    ASSERT_EQ(run().outcome(), "won") << "after " << result.frames << " frames";
    const nlohmann::json report = run().report(result);
    EXPECT_EQ(report["kills"], report["enemies_total"]) << report.dump(2);
    EXPECT_GT(report["player_health"].get<int>(), 0);
}

// The scripted opening on the real level scene, at several frame rates: every phase of the run in
// its order, the second fighter's landing bringing the fade, and the normal level start after it,
// all within a few seconds of game time. A marker the run misses would leave it stuck in a phase.
class ScriptedOpening : public SpecialsRun, public ::testing::WithParamInterface<double> {};

TEST_P(ScriptedOpening, PassesEveryPhaseInOrderAndTheSecondFighterBringsTheFadeBeforeTheLevelStarts) {
    start("idle", 1, 3);
    SceneObject* cutScene = objectNamedBy("game_starter", "CutScene");
    ASSERT_NE(cutScene, nullptr) << "the level starter names its scripted scene";
    SceneObject* runner = cutScene->findChild("CutSceneRunner");
    SceneObject* rival = cutScene->findChild("CutSceneRival");
    ASSERT_NE(runner, nullptr);
    ASSERT_NE(rival, nullptr);
    auto* run = runner->getComponent<level::CutSceneController>();
    ASSERT_NE(run, nullptr);
    ASSERT_NE(rival->getComponent<level::cutscenetemp>(), nullptr);

    enum Phase { Jump, Run, LeftWall, RightWall, LastWall, Leap, Fade, LevelStart, kPhases };
    const char* const names[] = {"jump",      "run",  "left wall", "right wall",
                                 "last wall", "leap", "fade",      "level start"};
    std::optional<double> at[kPhases];
    std::optional<double> shown, rivalBody, rivalLanded;
    std::vector<std::string> order;
    std::string timeline;  // for the messages: each phase with its game time
    auto reach = [&](Phase p, double t) {
        if (at[p]) return;
        at[p] = t;
        order.emplace_back(names[p]);
        timeline += std::string(names[p]) + " at " + std::to_string(t) + "s; ";
    };
    SceneObject* fader = nullptr;
    std::optional<double> enemyFights;
    std::optional<float> leapDepthSpeed;  // along the alley when the last marker is crossed
    std::vector<std::string> runnerStates;
    const Animator* runnerMoves = run->Player_Animator.get();
    ASSERT_NE(runnerMoves, nullptr);
    const double frame = GetParam();
    play(
        [&](uint64_t) {
            const double t = world().clock().gameTime;
            if (cutScene->activeInHierarchy()) {
                if (!shown) {
                    shown = t;
                    fader = run->Fader.get();
                }
                const PhysicsBody* body = runner->getComponent<PhysicsBody>();
                if (!run->On_Ground && !run->OnceSecondJump && body && body->velocity.y > 0.0f)
                    reach(Jump, t);
                if (run->On_Ground) reach(Run, t);
                if (run->MoveTowardsFirstLeftWall) reach(LeftWall, t);
                if (run->MoveTowardsRightWall) reach(RightWall, t);
                // The last wall ends both wall runs while the runner still runs on.
                if (at[RightWall] && run->On_Ground && !run->MoveTowardsFirstLeftWall &&
                    !run->MoveTowardsRightWall)
                    reach(LastWall, t);
                if (run->ISEnd && !at[Leap]) {
                    reach(Leap, t);
                    leapDepthSpeed = body ? body->velocity.z : 0.0f;
                }
                const std::string& state = runnerMoves->currentStateName();
                if (runnerStates.empty() || runnerStates.back() != state) runnerStates.push_back(state);
                if (!rivalBody && rival->getComponent<PhysicsBody>()) rivalBody = t;
                const Animator* rivalMoves = rival->getComponent<Animator>();
                if (!rivalLanded && rivalMoves && rivalMoves->isInState("Land")) rivalLanded = t;
            }
            if (fader && fader->activeInHierarchy()) reach(Fade, t);
            const SceneObject* player = world().findWithTag(tags::Player);
            if (player && player->getComponent<fighters::HealthSystem>()) reach(LevelStart, t);
            for (SceneObject* enemy : world().findAllWithTag(tags::Enemy))
                if (auto* ai = enemy->getComponent<fighters::EnemyAI>(); ai && ai->enableAI && !enemyFights)
                    enemyFights = t;
        },
        [&] { return enemyFights.has_value() || (shown && world().clock().gameTime > *shown + 12.0); }, 20000,
        frame);

    RecordProperty("timeline", timeline);
    ASSERT_TRUE(shown.has_value()) << "the start panel's tap shows the scripted scene";
    const std::vector<std::string> expected(names, names + kPhases);
    EXPECT_EQ(order, expected) << "at " << 1.0 / frame << " frames per second: " << timeline;
    for (int p = 0; p < kPhases; ++p) ASSERT_TRUE(at[p].has_value()) << "never reached: " << names[p];
    // Every marker on the way took its turn: the street run, the kerb, the clip's push-off, the right
    // wall, its hop and ledge, the second jump point, then the last marker of the leap after the
    // slowing volume.
    if (!runnerStates.empty() && runnerStates.front() == "Idle") runnerStates.erase(runnerStates.begin());
    const std::vector<std::string> states = {"JumpIn",    "Run",     "LeftWall", "Cross",
                                             "RightWall", "WallHop", "Ledge",    "Leap"};
    EXPECT_EQ(runnerStates, states);
    EXPECT_TRUE(run->OnceSecondJump);
    ASSERT_TRUE(leapDepthSpeed.has_value());
    EXPECT_FLOAT_EQ(*leapDepthSpeed, 2.0f) << "the leap crossed the slowing volume before its last marker";
    // The referee's countdown runs from the same tap for five seconds and, at its end, sends the first
    // enemy in: the fighter must be standing in the street by then, with the run still worth watching.
    const double length = *at[LevelStart] - *shown;
    EXPECT_GE(length, 4.0) << "the opening is over too soon: " << timeline;
    EXPECT_LT(length, 4.9) << "the fighter comes after the countdown's end: " << timeline;
    ASSERT_TRUE(enemyFights.has_value()) << "the countdown's end sent no enemy in";
    EXPECT_GT(*enemyFights, *at[LevelStart]);
    // The second fighter got its body on the way down and landed, and that landing brought the fade:
    // the runner's own fallback (a second after its leap's last marker) had not come due.
    ASSERT_TRUE(rivalBody.has_value()) << "the second fighter never reached the volume that drops it";
    ASSERT_TRUE(rivalLanded.has_value()) << "the second fighter never landed";
    EXPECT_LT(*rivalBody, *rivalLanded);
    EXPECT_GE(*at[Fade], *rivalLanded);
    EXPECT_LE(*at[Fade] - *rivalLanded, 2.0 * frame + 1e-9)
        << "the landing brings the fade at once: landed at " << *rivalLanded << "s; " << timeline;
    EXPECT_GT(*at[Fade], *at[Leap]) << "the fade comes after the runner's leap";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ScriptedOpening, ::testing::Values(1.0 / 30.0, 1.0 / 60.0, 1.0 / 144.0),
                         [](const ::testing::TestParamInfo<double>& rate) {
                             return std::to_string(static_cast<int>(1.0 / rate.param + 0.5)) + "fps";
                         });

TEST_F(SpecialsRun, APowerKillWithTwoStoredLeavesOneAndStrikesEveryEnemyPresentWhenTheFireStops) {
    // The idle bot only starts the level, so nothing but the fire harms the enemies.
    start("idle", 1, 2);
    ASSERT_EQ(world().system<PrefStore>().getInt(progression::keys::Intant_Power_Kill), 2)
        << "a fresh store holds two power kills";

    // Until the countdown is over and enemies stand in the street.
    bots::TouchHands hands(world());
    play({}, [&] {
        return !hands.visible(bots::hud::kStartPanel) && world().clock().gameTime > 8.0 &&
               world().findWithTag(tags::Enemy) != nullptr;
    });
    ASSERT_NE(world().findWithTag(tags::Enemy), nullptr) << "enemies came in";
    // The HUD shows with the fight, and with it the power kill's effect object.
    ASSERT_FALSE(app::fieldOfFirst(world(), "DemoScript", "Fire_Prefab").is_null())
        << "intant_power_go carries a DemoScript with a fire template";
    ASSERT_TRUE(hands.tap(bots::hud::kPowerKill, 2)) << "the power-kill button shows";
    hands.deliver();

    const TypeInfo* fireType = TypeRegistry::find("FireBaseScript");
    const FieldInfo* burnLeft = fireType->field("Duration");
    ASSERT_NE(burnLeft, nullptr) << "the fire effect shows how long it burns on";
    Component* fire = nullptr;
    std::vector<Ref<fighters::HealthSystem>> presentWhenStopped;
    std::vector<Ref<fighters::HealthSystem>> present;
    bool stopped = false;
    int framesAfterStop = 0;
    const RunResult burnt = play(
        [&](uint64_t) {
            hands.deliver();
            if (!fire) fire = world().findObjectOfType(*fireType);
            if (fire && !stopped) {
                const nlohmann::json duration = burnLeft->write(fire);
                if (duration.is_number() && duration.get<double>() <= 0.0) {
                    stopped = true;
                    presentWhenStopped = present;  // those tagged "Enemy" as the frame began
                }
            }
            if (stopped) ++framesAfterStop;
            present.clear();
            static thread_local std::vector<SceneObject*> enemies;
            world().findAllWithTag(tags::Enemy, enemies);
            for (SceneObject* enemy : enemies)
                if (auto* health = enemy->getComponent<fighters::HealthSystem>())
                    present.emplace_back(health);
        },
        [&] { return framesAfterStop > 10; }, 60 * 30);

    EXPECT_EQ(world().system<PrefStore>().getInt(progression::keys::Intant_Power_Kill), 1);
    EXPECT_EQ(bots::numberShown(hands, bots::hud::kPowerKillCount), 1) << "the badge shows what is left";
    const nlohmann::json report = run().report(burnt);
    EXPECT_EQ(report["items"]["power_kill"], 1) << report.dump(2);
    EXPECT_EQ(report["items_used"], 1);
    ASSERT_NE(fire, nullptr) << "the button set off a fire effect";
    ASSERT_TRUE(stopped) << "the fire stopped within 30 s";
    ASSERT_FALSE(presentWhenStopped.empty()) << "enemies were there when the fire stopped";
    for (const Ref<fighters::HealthSystem>& health : presentWhenStopped) {
        if (!health) continue;  // already gone: the death removed it
        EXPECT_EQ(health->CurrentHp, 0) << health->object().name();
        EXPECT_NE(health->object().tag(), tags::Enemy)
            << health->object().name() << " is still a living enemy";
    }
}

TEST_F(SpecialsRun, OnLevelThreeTheBrawlerCarriesItsGrabsToTheKnockDownAndTheEnemiesThrowTheStreetsWeapons) {
    start("brawler", 3, 2);
    bots::TouchHands eyes(world());
    uint64_t chainShownFrames = 0;
    int unheldRun = 0;  // frames in a row the button showed with nothing held
    int longestUnheldRun = 0;
    int knockDownBlows = 0;
    const fighters::DamageObject* lastSeen = nullptr;
    const RunResult result = play([&](uint64_t) {
        SceneObject* player = world().findWithTag(tags::Player);
        auto* combat = player ? player->getComponent<fighters::PlayerCombat>() : nullptr;
        if (!combat) return;
        const fighters::DamageObject* attack = combat->lastAttack.get();
        if (attack && attack != lastSeen && attack->animTrigger == "GRABCOMBOHIT3KNOCK") ++knockDownBlows;
        lastSeen = attack;
        if (bots::buttonRaising(eyes, fighters::InputAction::GRABCOMBO).empty()) {
            unheldRun = 0;
            return;
        }
        ++chainShownFrames;
        bool held = combat->state() == fighters::UNITSTATE::GRABCOMBO;
        static thread_local std::vector<SceneObject*> enemies;
        world().findAllWithTag(tags::Enemy, enemies);
        for (SceneObject* enemy : enemies)
            if (auto* ai = enemy->getComponent<fighters::EnemyAI>(); ai && !ai->isDead && !ai->enableAI)
                held = true;
        // The button follows the hold within the frame it changes in.
        unheldRun = held ? 0 : unheldRun + 1;
        longestUnheldRun = std::max(longestUnheldRun, unheldRun);
    });
    ASSERT_EQ(run().outcome(), "won") << "after " << result.frames << " frames";
    const nlohmann::json report = run().report(result);
    EXPECT_GT(report["specials"]["grab"].get<int>(), 0) << report.dump(2);
    EXPECT_GE(report["specials"]["grab_combo"].get<int>(), knockDownBlows);
    EXPECT_GT(knockDownBlows, 0) << "a grab carried on to the chain's knock-down";
    EXPECT_GT(chainShownFrames, 0u) << "the grab-combo button showed while a grab held";
    EXPECT_LE(longestUnheldRun, 1) << "and only then";
    EXPECT_GT(report["enemy_weapon_pickups"].get<int>(), 0) << "the enemies reach the street's weapons";
}

}  // namespace
}  // namespace sb::test
