#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/slider.hpp"

#include "game/fighters/enemy_ai.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/fighters/ui_button.hpp"
#include "game/hud/store_item_controller.hpp"
#include "game/names/tags.hpp"
#include "game/register_game_types.hpp"

#include "app/bots/bot.hpp"
#include "app/bots/bot_eyes.hpp"
#include "app/bots/touch_hands.hpp"
#include "app/play_counts.hpp"
#include "tests/fighters/input_test_support.hpp"
#include "tests/support/hud_scene_data.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// Counts the touches that reach an element; a start panel that hides itself when touched, as the
// level's start panel does.
class TapCounter : public Component, public IPointerDownHandler {
    REFLECT_TYPE(TapCounter, Component)
  public:
    int taps = 0;
    bool hideWhenTapped = false;
    static void describe(TypeBuilder<TapCounter>& t) {
        t.field("hideWhenTapped", &TapCounter::hideWhenTapped).implements<IPointerDownHandler>();
    }
    void onPointerDown(PointerEvent&) override {
        ++taps;
        if (hideWhenTapped) object().setActive(false);
    }
};

// A level's controls as the bots meet them: the relay, the canvas tagged "ingamegui" with the start
// panel, the joystick, the four action buttons, the health bar and a restart button, and a player
// at the origin with one enemy at `enemyX` along the street (and what the caller adds to the scene
// and to the canvas).
std::string levelScene(float enemyX, bool startPanelShown, bool restartShown,
                       const std::string& extraObjects = "", const std::string& extraHud = "") {
    return R"({"objects": [
        {"name": "Relay", "components": [{"type": "InputManager"}]},
        {"name": "Listener", "components": [{"type": "InputRecorder"}]},
        {"name": "Hero", "tag": "Player"},
        {"name": "Thug", "tag": "Enemy", "position": [)" +
           std::to_string(enemyX) + R"(, 0, 0]},)" + extraObjects + R"(
        {"name": "HUD", "tag": "ingamegui", "components": [{"type": "Canvas"}], "children": [
            {"name": "JoyStick", "components": [)" +
           rect(200, 200, 200, 200) + R"(, {"type": "Image"}, {"type": "UIJoystick", "handle": "knob"}],
             "children": [{"id": "knob", "name": "Knob", "components": [
                 {"type": "RectTransform", "sizeDelta": [80, 80]}, {"type": "Image", "raycastTarget": false}]}]},
            )" +
           actionButton("Punch", 1000, 150) + ",\n" + actionButton("Kick", 1150, 150) + ",\n" +
           actionButton("Jump", 1150, 300) + ",\n" + actionButton("Defend", 1000, 300) + R"(,
            {"name": "PlayerHealthBar", "components": [)" +
           rect(300, 680, 400, 30) + R"(, {"type": "Slider", "value": 1.0}]},
            {"name": "Restart", "active": )" +
           (restartShown ? "true" : "false") + R"(, "components": [)" + rect(640, 200, 200, 80) +
           R"(, {"type": "Image"}, {"type": "TapCounter"}]},
            {"name": "StartPanel", "active": )" +
           (startPanelShown ? "true" : "false") + R"(, "components": [)" + rect(640, 360, 1280, 720) +
           R"(, {"type": "Image"}, {"type": "TapCounter", "hideWhenTapped": true}]})" + extraHud + R"(
        ]}
    ]})";
}

class Bots : public WorldTest {
  protected:
    void SetUp() override {
        registerGameTypes();
        registerInputTestTypes();
        typeOf<TapCounter>();
        world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
    }
    void load(float enemyX, bool startPanelShown = false, bool restartShown = false,
              const std::string& extraObjects = "", const std::string& extraHud = "") {
        world().resources().addSource(
            "scenes/bots.json", levelScene(enemyX, startPanelShown, restartShown, extraObjects, extraHud));
        ASSERT_TRUE(world().scenes().loadSceneNow("bots"));
        frames(2);
    }
    // Plays `n` frames with the bot acting after each, as the host does.
    void play(bots::Bot& bot, int n) {
        for (int i = 0; i < n; ++i) {
            world().frame(kFrame);
            bot.act(world());
        }
    }
    InputRecorder& relayed() { return *world().find("Listener")->getComponent<InputRecorder>(); }
    std::vector<std::string> pressed() {
        std::vector<std::string> out;
        for (const std::string& a : relayed().actions)
            if (a.ends_with(" PRESS")) out.push_back(a.substr(0, a.size() - 6));
        return out;
    }
    int taps(std::string_view path) {
        SceneObject* o = world().activeScene().find(path);
        return o ? o->getComponent<TapCounter>()->taps : -1;
    }
};

TEST_F(Bots, IdleBotTapsTheStartPanelAndThenDoesNothing) {
    load(0.5f, true);
    auto bot = bots::makeBot("idle", world(), 1);
    ASSERT_NE(bot, nullptr);
    play(*bot, 300);
    EXPECT_EQ(taps("HUD/StartPanel"), 1) << "the panel hides at the first tap";
    EXPECT_TRUE(relayed().actions.empty()) << "an enemy within reach, and not one press";
    EXPECT_TRUE(relayed().directions.empty());
}

TEST_F(Bots, BrawlerWalksTowardsTheNearestEnemyWithTheJoystick) {
    for (float enemyX : {6.0f, -6.0f}) {
        SCOPED_TRACE(enemyX);
        load(enemyX);
        auto bot = bots::makeBot("brawler", world(), 1);
        play(*bot, 30);
        ASSERT_FALSE(relayed().directions.empty());
        const glm::vec2 last = relayed().directions.back();
        // Along the street, give or take the thumb's tremble.
        EXPECT_NEAR(last.x, enemyX > 0.0f ? 1.0f : -1.0f, 1e-3f);
        EXPECT_NEAR(last.y, 0.0f, 0.02f);
        EXPECT_TRUE(pressed().empty()) << "no blows at the air";
    }
}

TEST_F(Bots, BrawlerAlternatesPunchAndKickCombosWithinReach) {
    load(0.8f);
    auto bot = bots::makeBot("brawler", world(), 1);
    play(*bot, 12 * 7);
    const std::vector<std::string> combo = {"Punch", "Punch", "Punch", "Kick", "Kick", "Kick", "Punch"};
    EXPECT_EQ(pressed(), combo);
    // Every press is released again, as a thumb lifts.
    int releases = 0;
    for (const std::string& a : relayed().actions) releases += a.ends_with(" RELEASE");
    EXPECT_EQ(releases, 7);
}

TEST_F(Bots, BrawlerTurnsToAnEnemyBehindBeforeItStrikes) {
    load(6.0f);
    auto bot = bots::makeBot("brawler", world(), 1);
    play(*bot, 10);  // walking right, so facing right
    world().find("Thug")->transform().setPosition({-0.8f, 0.0f, 0.0f});
    relayed().directions.clear();
    relayed().actions.clear();
    play(*bot, 30);
    const auto& pushes = relayed().directions;
    EXPECT_TRUE(std::any_of(pushes.begin(), pushes.end(), [](glm::vec2 d) { return d.x < 0.0f; }))
        << "a push to the left";
    EXPECT_FALSE(pressed().empty());
}

TEST_F(Bots, TheThumbStaysOnTheJoystickAndStopsAtItsCentre) {
    load(6.0f);
    auto bot = bots::makeBot("brawler", world(), 1);
    play(*bot, 20);
    ASSERT_FALSE(relayed().directions.empty());
    EXPECT_GT(relayed().directions.back().x, 0.0f);
    world().find("Thug")->transform().setPosition({0.8f, 0.0f, 0.0f});
    play(*bot, 20);
    EXPECT_EQ(relayed().directions.back(), glm::vec2(0.0f)) << "stopped within reach";
    EXPECT_NE(world().system<EventSystem>().pointer(1), nullptr) << "by moving the thumb, not lifting it";
    EXPECT_FALSE(pressed().empty());
}

TEST_F(Bots, RestartIsPressedOnlyWhenAsked) {
    for (bool asked : {false, true}) {
        SCOPED_TRACE(asked);
        load(6.0f, false, true);
        auto bot = bots::makeBot("brawler", world(), 1);
        if (asked) bot->restartFromResults();
        play(*bot, 30);
        EXPECT_EQ(taps("HUD/Restart") > 0, asked);
    }
}

TEST_F(Bots, DecisionsGoToTheTrace) {
    std::vector<nlohmann::json> lines;
    Trace::setSink([&](const nlohmann::json& line) {
        if (line["kind"] == "bot") lines.push_back(line);
    });
    load(3.0f, true);
    auto bot = bots::makeBot("brawler", world(), 1);
    play(*bot, 200);
    Trace::close();
    std::vector<std::string> names;
    for (const auto& line : lines) {
        EXPECT_EQ(line["object"], "brawler");
        names.push_back(line["name"].get<std::string>());
    }
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "tap");
    EXPECT_EQ(names[1], "menu");
    EXPECT_NE(std::find(names.begin(), names.end(), "walk_right"), names.end());
}

// An item button as the level's HUD has it: a touch target with a count badge inside.
std::string itemButton(const std::string& name, const std::string& countName, float x,
                       const std::string& count) {
    return R"(,
        {"name": ")" +
           name + R"(", "components": [)" + rect(x, 600) + R"(, {"type": "Image"}, {"type": "TapCounter"}],
         "children": [{"name": ")" +
           countName + R"(", "components": [)" + rect(x, 600, 40, 40) + R"(, {"type": "Text", "text": ")" +
           count + R"(", "raycastTarget": false}]}]})";
}

std::string thugs(const std::vector<float>& xs) {
    std::string out;
    for (size_t i = 0; i < xs.size(); ++i)
        out += R"(
        {"name": "Thug)" +
               std::to_string(i + 2) + R"(", "tag": "Enemy", "position": [)" + std::to_string(xs[i]) +
               ", 0, 0]},";
    return out;
}

TEST_F(Bots, BrawlerUsesAMedicKitWhenBelowThirtyPercentAndOneIsLeft) {
    struct Case {
        float health;
        const char* kits;
        bool used;
    };
    for (const Case& c :
         {Case{0.2f, "1", true}, Case{0.2f, "0", false}, Case{0.5f, "2", false}, Case{0.29f, "", false}}) {
        SCOPED_TRACE(std::string(c.kits) + " kits at " + std::to_string(c.health));
        load(6.0f, false, false, "", itemButton("MedicKit", "MedicKitCountText", 900, c.kits));
        world().find("PlayerHealthBar")->getComponent<Slider>()->setValue(c.health);
        auto bot = bots::makeBot("brawler", world(), 1);
        play(*bot, 60);
        // One kit at a time: the badge is read again before the next.
        EXPECT_EQ(taps("HUD/MedicKit"), c.used ? 1 : 0);
    }
}

TEST_F(Bots, BrawlerSetsOffThePowerKillWhenSeveralEnemiesAreNearAndItsBadgeShowsSome) {
    struct Case {
        std::vector<float> others;
        const char* stock;
        bool used;
    };
    for (const Case& c : {Case{{1.5f, -2.0f}, "2", true}, Case{{1.5f, -2.0f}, "0", false},
                          Case{{12.0f, -14.0f}, "2", false}}) {
        SCOPED_TRACE(std::string(c.stock) + " stored, others at " + std::to_string(c.others[0]));
        load(1.0f, false, false, thugs(c.others),
             itemButton("PowerKill", "PowerKillCountText", 1000, c.stock));
        auto bot = bots::makeBot("brawler", world(), 1);
        play(*bot, 120);
        EXPECT_EQ(taps("HUD/PowerKill"), c.used ? 1 : 0) << "once, then the fire is left to burn";
    }
}

TEST_F(Bots, BrawlerGrabsALoneEnemyAndFollowsWithTheGrabCombo) {
    const std::string grab = ",\n" + actionButton("GrabCombo", 850, 150);
    const std::string combo = ",\n" + actionButton("GRABCOMBO", 850, 300);
    struct Case {
        const char* what;
        bool alone;
        bool comboShown;  // the stand-in's combo button shows as if the grab always held
        int grabs;
        int comboPresses;
    };
    for (const Case& c :
         {Case{"alone", true, true, 1, 4}, Case{"another close by", false, true, 0, 0},
          Case{"the grab takes no hold", true, false, 1, 0}, Case{"grab switched off", true, true, 0, 0}}) {
        SCOPED_TRACE(c.what);
        load(0.8f, false, false, c.alone ? "" : thugs({-1.5f}), grab + (c.comboShown ? combo : ""));
        if (std::string_view(c.what) == "grab switched off")  // as its guard does away from a lone enemy
            world().find("GrabCombo")->getComponent<fighters::UIButton>()->setEnabled(false);
        auto bot = bots::makeBot("brawler", world(), 1);
        play(*bot, 150);
        const std::vector<std::string> presses = pressed();
        ASSERT_FALSE(presses.empty());
        const auto count = [&](const char* action) {
            return std::count(presses.begin(), presses.end(), action);
        };
        EXPECT_EQ(presses.front(), c.grabs ? "GrabCombo" : "Punch");
        EXPECT_EQ(count("GrabCombo"), c.grabs) << "a grab now and then";
        EXPECT_EQ(count("GRABCOMBO"), c.comboPresses) << "the chain's four steps, while its button shows";
        if (c.grabs) {
            const auto firstBlow = std::find(presses.begin(), presses.end(), "Punch");
            EXPECT_EQ(std::count(presses.begin(), firstBlow, "GRABCOMBO"), c.comboPresses)
                << "the chain is carried through before the usual blows go on";
            EXPECT_NE(firstBlow, presses.end()) << "and then they do";
        }
    }
}

// The brawler against a real thug (AI off: a punching bag) on a street floor, the player from the
// first fighter template, the level's own relay template and a camera whose right is world -x, as
// the level's side-on camera looks: the bot's touches must reach the fighter and hurt the enemy.
class BotsInAnArena : public Bots {
  protected:
    void loadArena() {
        const std::string hud = levelScene(0.0f, false, false);
        // Reuse the controls of the fixture, without its stand-in fighters.
        const size_t canvas = hud.find(R"({"name": "HUD")");
        const size_t end = hud.rfind("]}");
        world().resources().addSource("scenes/arena.json", R"({"objects": [
            {"name": "Listener", "components": [{"type": "InputRecorder"}]},
            {"name": "Environment", "layer": "Environment", "position": [0, -0.5, 0],
             "components": [{"type": "BoxCollider", "size": [60, 1, 6]}]},
            {"name": "Main Camera", "position": [0, 2, 10], "rotation": [0, 180, 0],
             "components": [{"type": "Camera"}]},
            {"name": "Items", "tag": "store_item_controller", "components": [{"type": "store_item_controller"}]},
            )" + hud.substr(canvas, end - canvas) + "]}");
        ASSERT_TRUE(world().scenes().loadSceneNow("arena"));
        ASSERT_NE(world().instantiate("InputManager"), nullptr);
        player_ = world().instantiate("Player1", glm::vec3(0.0f));
        enemy_ = world().instantiate("Enemy_Thug", glm::vec3(-4.0f, 0.0f, 0.0f));
        ASSERT_NE(player_, nullptr);
        ASSERT_NE(enemy_, nullptr);
        frames(2);
    }
    Ref<SceneObject> player_;
    Ref<SceneObject> enemy_;
};

TEST_F(BotsInAnArena, BrawlerWalksUpToAThugAndBeatsIt) {
    loadArena();
    auto bot = bots::makeBot("brawler", world(), 1);
    std::vector<std::string> story;  // hits and deaths, in order
    Trace::setSink([&](const nlohmann::json& line) {
        if (line["kind"] == "hit" || line["kind"] == "death")
            story.push_back(line["kind"].get<std::string>() + " " + line["object"].get<std::string>());
    });
    for (int second = 0; second < 10 && enemy_ && !enemy_->compareTag(tags::dead); ++second) play(*bot, 60);
    Trace::close();
    ASSERT_GE(story.size(), 2u);
    EXPECT_EQ(story.front(), "hit Enemy_Thug");
    EXPECT_EQ(story.back(), "death Enemy_Thug") << "beaten within ten seconds";
    EXPECT_NE(std::find(relayed().actions.begin(), relayed().actions.end(), "Kick PRESS"),
              relayed().actions.end());
}

TEST(BotNames, OnlyTheTwoBotsExist) {
    EXPECT_TRUE(bots::isBotName("brawler"));
    EXPECT_TRUE(bots::isBotName("idle"));
    EXPECT_FALSE(bots::isBotName("Brawler"));
    EXPECT_FALSE(bots::isBotName(""));
}

TEST(SeenEnemy, ReelingIsToldByTheAnimationsName) {
    struct Case {
        const char* state;
        bool reeling;
    };
    const Case cases[] = {{"Hit2", true},  {"KnockDownEnd", true}, {"StandUp", true},
                          {"Idle", false}, {"Punch1", false},      {"Walk", false}};
    for (const Case& c : cases) {
        bots::SeenEnemy e;
        e.animation = c.state;
        EXPECT_EQ(e.reeling(), c.reeling) << c.state;
    }
}

TEST(SeenEnemy, AttackAnimationsAreToldByTheirNames) {
    struct Case {
        const char* state;
        bool attacking;
    };
    const Case cases[] = {{"Punch1", true}, {"KICK_2", true}, {"EnemyAttack", true}, {"Idle", false},
                          {"Walk", false},  {"Hit1", false},  {"Defend", false},     {"", false}};
    for (const Case& c : cases) {
        bots::SeenEnemy e;
        e.animation = c.state;
        EXPECT_EQ(e.attacking(), c.attacking) << c.state;
    }
}

}  // namespace
}  // namespace sb::test

namespace sb::test {
namespace {

// What a level run counts, from the components the level plays with: each special move started
// once (a combo's repeated record counts again at its new start), items only when spent, and each
// weapon an enemy takes up.
TEST_F(BotsInAnArena, PlayCountsSpecialsItemsAndTheEnemiesPickups) {
    // A store of its own, so the item counts start from the level's first-run fill of two each.
    const std::filesystem::path store = std::filesystem::temp_directory_path() /
                                        ("streetbrawl_play_counts_" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(store);
    PrefStore::useFile(store);
    struct Restore {
        std::filesystem::path file;
        ~Restore() {
            PrefStore::useFile({});
            std::filesystem::remove(file);
        }
    } restore{store};
    loadArena();
    app::PlayCounts counts;
    counts.observe(world());
    auto& combat = *player_->getComponent<fighters::PlayerCombat>();
    auto& items = *world().find("Items")->getComponent<hud::store_item_controller>();
    auto& enemy = *enemy_->getComponent<fighters::EnemyAI>();
    ASSERT_FALSE(combat.GRABCOMBO.empty());

    auto start = [&](fighters::DamageObject& record, float at) {
        combat.lastAttack = fighters::AttackRef(record, combat);
        combat.lastAttackTime = at;
        counts.observe(world());
        counts.observe(world());  // the same attack, seen again, is not a new one
    };
    start(combat.grabCombo, 1.0f);
    start(combat.GRABCOMBO[0], 1.5f);
    start(combat.GRABCOMBO[0], 2.5f);  // the chain begun again
    start(combat.MAGICKICK, 3.0f);
    start(combat.RunningKick, 4.0f);
    start(combat.PunchCombo.at(0), 5.0f);  // a plain punch is no special

    items.use_medic_kit();
    items.consume_power_strike();
    counts.observe(world());
    items.calculate_variable_values();  // as after a purchase in the level's shop: nothing spent
    items.power_count += 3;
    counts.observe(world());

    auto pickUp = [&] {  // as a pick-up with a hand model does: the weapon in the hand, ready to throw
        enemy.equipWeapon(fighters::Weapon{});
        enemy.Is_Equip = true;
    };
    pickUp();
    counts.observe(world());
    counts.observe(world());
    enemy.Is_Equip = false;  // thrown; it breaks a moment later
    counts.observe(world());
    pickUp();  // another one before the first has broken: the same weapon slot
    counts.observe(world());
    enemy.Is_Equip = false;
    enemy.currentWeapon = nullptr;  // thrown and broken
    counts.observe(world());
    pickUp();
    counts.observe(world());

    nlohmann::json report;
    counts.addTo(report);
    EXPECT_EQ(report["specials"],
              nlohmann::json({{"grab", 1}, {"grab_combo", 2}, {"magic_kick", 1}, {"running_attack", 1}}));
    EXPECT_EQ(report["specials_used"], 5);
    EXPECT_EQ(report["items"],
              nlohmann::json({{"medic_kit", 1}, {"power_kill", 1}, {"butt_kick", 0}, {"weapon_pickup", 0}}));
    EXPECT_EQ(report["items_used"], 2);
    EXPECT_EQ(report["enemy_weapon_pickups"], 3);
}

}  // namespace
}  // namespace sb::test
