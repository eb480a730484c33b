// The results screen: a loss shows the failure panel and pays nothing; a win pays coins and rank
// points, unlocks the next level on the first clear of the newest one and may ask for a rating;
// the coins can be doubled once by a video and topped up by sharing; the rank check raises the rank
// by at most one and stores the bar's progress.
#include <gtest/gtest.h>

#include "engine/core/random.hpp"
#include "engine/core/trace.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"

#include "game/hud/header_panel.hpp"
#include "game/hud/ingame_gui.hpp"
#include "game/level/game_manager.hpp"
#include "game/progression/game_data.hpp"
#include "game/progression/level_settlement.hpp"
#include "game/progression/pref_keys.hpp"

#include "tests/hud/hud_canvas.hpp"
#include "tests/hud/hud_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;
using hud::IngameGui;

// The fixture plays a level to its end on whatever store the test prepared, so preferences must be
// set before endLevel is called. The canvas is not loaded in a SetUp, because many tests load it
// several times with different stored progress. The tests then compare the panels and texts with
// the stored coins, rank points and unlocked levels, or go on to press the rating, doubling and
// sharing buttons of the results.
class ResultsTest : public HudTest {
  protected:
    // Plays level `level` on the store as the test left it, then ends it after `seconds` with `kills`.
    void endLevel(int level, bool won, float seconds = 60.0f, int kills = 10) {
        // The level number is chosen before the canvas loads; the kills and the time are set
        // afterwards, on the loaded level, just before the end is announced.
        progression::game_data::Instance()->level_no = level;
        load(kHudCanvas);
        *level::GameManager::total_enemies_killed = kills;
        gui().time_remain = seconds;
        // The end is sent by name with the outcome as its value, rather than called directly, so
        // the message route is tested as well.
        world().send(object("Canvas"), "game_ended", Value(won));
    }
    std::string text(const char* path) { return component<Text>(path).text; }
    int stored(std::string_view key) { return prefs().getInt(key); }
};

// One recorded write to the preference store. The comparison lets whole lists be checked at once,
// including their order and length.
struct PrefWrite {
    std::string key;
    int value;
    bool operator==(const PrefWrite&) const = default;
};
// GoogleTest uses this to print a failed comparison as key=value pairs instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const PrefWrite& write) {
    return out << write.key << "=" << write.value;
}

struct FirstWinCase {
    bool startCoins;  // the start-up scene's 10 coins are in the store
    // The 20 coins of the win are added to what was there: 20 on an empty store, 30 with the
    // starting 10.
    int totalAfter;
};

class FirstWinTest : public ResultsTest, public ::testing::WithParamInterface<FirstWinCase> {};

// A first clear pays a fixed amount, so exact numbers can be expected here, unlike for a replay.
// The rating question and the rating panel must both stay closed after this win.
TEST_P(FirstWinTest, TheFirstWinOfLevelOnePaysTwentyCoinsUnlocksLevelTwoAndGivesFourRankPoints) {
    if (GetParam().startCoins) prefs().setInt(keys::total_coins, 10);
    endLevel(1, true);

    EXPECT_EQ(gui().level_coins, 20);
    EXPECT_EQ(stored(keys::total_coins), GetParam().totalAfter);
    EXPECT_EQ(stored(keys::levels_unlocked), 2);
    EXPECT_EQ(stored(keys::rank_value), 4);
    EXPECT_EQ(gui().level_rank_reward, 4);
    EXPECT_EQ(stored(keys::first_time), 1);
    EXPECT_TRUE(isOn(gui().level_success_panel));
    EXPECT_FALSE(isOn(gui().ingame_panel));
    EXPECT_FALSE(isOn(gui().rate_us_check_panel));
    EXPECT_FALSE(isOn(gui().rate_us_panel));
    EXPECT_EQ(text("Canvas/CoinsText"), "20");
    EXPECT_EQ(text("Canvas/TimeText"), "01:00");
    EXPECT_EQ(text("Canvas/KillsText"), "10");
    // The time scale is checked because a win leaves time running, so the results can go on
    // animating.
    EXPECT_EQ(world().timeScale(), 1.0f);
    EXPECT_EQ(heard(), std::vector<std::string>{"Success push_level_complete_data 1"});
    EXPECT_EQ(adCalls(),
              (std::vector<AdCall>{{"showBanner", "BOTTOM SmartBanner"}, {"showInterstitial", ""}}));
}

INSTANTIATE_TEST_SUITE_P(Stores, FirstWinTest,
                         ::testing::Values(FirstWinCase{false, 20}, FirstWinCase{true, 30}));

// Level 1 is replayed with five levels unlocked. The pace bonus is 3 or 6 coins: 5 kills in 100
// seconds give at least 5 + 3 = 8, and 10 kills in the same time, exactly one per ten seconds,
// already give 5 + 6 = 11. Since 5 to 9 are drawn, the upper bound is four higher.
TEST_F(ResultsTest, AReplayPaysFiveToNinePlusThePaceBonusAndRankPointsOfTheHighestUnlockedLevel) {
    struct Case {
        float seconds;
        int kills;
        int lowest;  // 5 + the pace bonus
    };
    // 100 s with 5 kills is fewer than one kill per 10 s: the smaller bonus.
    for (const Case& c : {Case{100.0f, 5, 8}, Case{100.0f, 10, 11}, Case{30.0f, 12, 11}}) {
        SCOPED_TRACE(c.kills);
        // Each win changes the stored progress, so every pass sets it again and its sums start
        // from the same numbers.
        prefs().setInt(keys::levels_unlocked, 5);
        prefs().setInt(keys::rank_value, 40);
        prefs().setInt(keys::total_coins, 100);
        endLevel(1, true, c.seconds, c.kills);

        EXPECT_GE(gui().level_coins, c.lowest);
        EXPECT_LE(gui().level_coins, c.lowest + 4);
        EXPECT_EQ(stored(keys::total_coins), 100 + gui().level_coins);
        EXPECT_EQ(stored(keys::levels_unlocked), 5);
        // 40 + 12 = 52. The twelve points belong to level 5, the highest unlocked; the first win
        // of level 1 gives only 4.
        EXPECT_EQ(stored(keys::rank_value), 52);
        // Every win is reported to the analytics, a replay too.
        EXPECT_EQ(heard(), std::vector<std::string>{"Success push_level_complete_data 1"});
        heard().clear();
    }
}

// The power kills are added to the stored one, 1 + 3 = 4, rather than replacing it. Level 9 counts
// as newest because the unlocked count is also 9.
TEST_F(ResultsTest, ClearingLevelNineWhenNewestGivesThreePowerKillsAndSixtyCoins) {
    prefs().setInt(keys::levels_unlocked, 9);
    prefs().setInt(keys::Intant_Power_Kill, 1);
    endLevel(9, true);
    EXPECT_EQ(stored(keys::Intant_Power_Kill), 4);
    EXPECT_EQ(gui().level_coins, 60);
    EXPECT_EQ(stored(keys::levels_unlocked), 10);
    EXPECT_EQ(stored(keys::rank_value), 20);
}

// The saved game a win leaves is written key by key; a change of that order shows in every trace and
// would reach a store that is read back between two of the writes.
TEST_F(ResultsTest, AWinStoresItsValuesInAFixedOrder) {
    // Each row prepares the store and lists the writes expected from game_ended alone. On a fresh
    // store levels_unlocked is written twice, first as 1 and then as 2. A replay writes no unlock
    // at all, and its rank points, 12, follow the five unlocked levels and not level 2.
    struct Case {
        const char* what;
        bool wonBefore;
        int unlocked;  // 0: absent
        int level;
        std::vector<PrefWrite> writes;
    };
    const Case cases[] = {
        {"first win on a fresh store",
         false,
         0,
         1,
         {{"first_time", 1},
          {"levels_unlocked", 1},
          {"rank_value", 4},
          {"levels_unlocked", 2},
          {"total_coins", 20}}},
        {"first clear of the ninth level",
         true,
         9,
         9,
         {{"rank_value", 20}, {"Intant_Power_Kill", 5}, {"levels_unlocked", 10}, {"total_coins", 60}}},
        {"replay", true, 5, 2, {{"rank_value", 12}}},
    };
    // The rows run in order on one store, so item counts carry over. The first load fills in two
    // power kills, which is why the ninth level's three more make the expected 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefStore& store = prefs();
        if (c.wonBefore) store.setInt(keys::first_time, 1);
        if (c.unlocked > 0) store.setInt(keys::levels_unlocked, c.unlocked);
        store.setInt(keys::rank_value, 0);
        store.setInt(keys::total_coins, 0);
        progression::game_data::Instance()->level_no = c.level;
        load(kHudCanvas);
        *level::GameManager::total_enemies_killed = 10;
        gui().time_remain = 60.0f;

        std::vector<PrefWrite> writes;
        // The sink is set only after the store is prepared and the canvas loaded, so their writes
        // stay out of the list.
        Trace::setSink([&](const nlohmann::json& line) {
            if (line["kind"] == "pref") writes.push_back({line["name"], line["arg"]});
        });
        world().send(object("Canvas"), "game_ended", Value(true));
        // The sink holds this pass's local list by reference, so the trace is closed before the
        // list goes out of scope.
        Trace::close();

        std::vector<PrefWrite> expected = c.writes;
        if (c.level == 2)  // a replay's coins are drawn: take the amount the results show
            expected.push_back({"total_coins", gui().level_coins});
        // This compares the order and the number of writes as well as the values; one extra or
        // repeated write fails the row.
        EXPECT_EQ(writes, expected);
    }
}

// The expected numbers come from settleLevel itself, so this test checks that the results screen
// shows and stores the settlement, not that the pay rules are right. The tests with fixed amounts
// do that.
TEST_F(ResultsTest, TheSuccessPanelShowsTheLevelsSettlement) {
    struct Case {
        const char* what;
        int unlocked;
        int level;
        float seconds;
        int kills;
    };
    for (const Case& c : {Case{"first clear", 1, 1, 75.5f, 7}, Case{"replay", 6, 3, 130.0f, 9},
                          Case{"first clear of the ninth level", 9, 9, 200.0f, 28}}) {
        SCOPED_TRACE(c.what);
        prefs().setInt(keys::levels_unlocked, c.unlocked);
        progression::game_data::Instance()->level_no = c.level;
        load(kHudCanvas);
        *level::GameManager::total_enemies_killed = c.kills;
        gui().time_remain = c.seconds;

        // The same draw for the settlement worked out here and the one the results make.
        constexpr uint64_t kSeed = 7;
        Random::seed(kSeed);
        // The progress is read before game_ended is sent, because the win itself changes the
        // stored coins, rank points and unlocked levels that the settlement starts from.
        const progression::LevelSettlement expected =
            progression::settleLevel({true, c.level, c.seconds, c.kills}, progression::readProgress(prefs()),
                                     progression::LevelPayRules::of(world().resources()));
        // The first settlement may have moved the generator on, so it is seeded again; otherwise a
        // replay's drawn coins could differ from the expected ones.
        Random::seed(kSeed);
        world().send(object("Canvas"), "game_ended", Value(true));

        EXPECT_EQ(text("Canvas/CoinsText"), std::to_string(expected.levelCoins));
        EXPECT_EQ(text("Canvas/TimeText"), IngameGui::levelTimeText(c.seconds));
        EXPECT_EQ(text("Canvas/KillsText"), std::to_string(c.kills));
        EXPECT_EQ(gui().level_coins, expected.levelCoins);
        EXPECT_EQ(gui().total_coins, expected.totalCoins);
        EXPECT_EQ(gui().level_rank_reward, expected.rankValue);
        EXPECT_EQ(gui().enemies_killed, c.kills);
        EXPECT_EQ(stored(keys::total_coins), expected.totalCoins);
        EXPECT_EQ(stored(keys::levels_unlocked), expected.levelsUnlocked);
        EXPECT_EQ(stored(keys::Intant_Power_Kill), expected.instantPowerKills);
        EXPECT_FALSE(heard().empty());  // the level-complete report, for every win
        heard().clear();
    }
}

// The store is given recognisable values so that any change by the loss would show. Unlike a win,
// a loss must not ask for an ad or write first_time.
TEST_F(ResultsTest, ALossShowsTheFailurePanelAndPaysNothing) {
    prefs().setInt(keys::total_coins, 10);
    prefs().setInt(keys::levels_unlocked, 3);
    prefs().setInt(keys::rank_value, 7);
    // A scale that is neither stopped nor normal shows that a loss leaves the time scale alone; a
    // reset to 1 would be noticed.
    world().setTimeScale(0.5f);
    endLevel(3, false);
    EXPECT_TRUE(isOn(gui().level_fail_panel));
    EXPECT_FALSE(isOn(gui().level_success_panel));
    EXPECT_FALSE(isOn(gui().vocals_sound));
    EXPECT_TRUE(gui().game_ended_bool);
    EXPECT_FALSE(gui().game_status);
    EXPECT_EQ(stored(keys::total_coins), 10);
    EXPECT_EQ(stored(keys::levels_unlocked), 3);
    EXPECT_EQ(stored(keys::rank_value), 7);
    EXPECT_FALSE(prefs().hasKey(keys::first_time));
    EXPECT_EQ(world().timeScale(), 0.5f);
    EXPECT_TRUE(adCalls().empty());
}

// The player has answered yes but has not opened the store page. Levels 8 and 4 divide by four and
// show the panel; level 6 does not.
TEST_F(ResultsTest, ALikedGameAsksForARatingAfterWinsOnEveryFourthLevel) {
    struct Case {
        int level;
        bool ratePanel;
    };
    for (const Case& c : {Case{8, true}, Case{6, false}, Case{4, true}}) {
        SCOPED_TRACE(c.level);
        prefs().setInt(keys::yes_no_rate_us, 1);
        prefs().setInt(keys::rate_us_pressed, 0);
        prefs().setInt(keys::levels_unlocked, 12);
        // The counter outlives the loading of a canvas, so it is compared with its value before
        // the win. It goes up on each of these wins, also on level 6 where no panel appears.
        const int counterBefore = IngameGui::rate_us_iterator->value;
        endLevel(c.level, true);
        EXPECT_EQ(isOn(gui().rate_us_panel), c.ratePanel);
        EXPECT_FALSE(isOn(gui().rate_us_check_panel));
        EXPECT_EQ(IngameGui::rate_us_iterator->value, counterBefore + 1);
    }
}

// The second win is on level 8 again, which would show the panel if the stored rate_us_pressed did
// not hold it back.
TEST_F(ResultsTest, OnceTheStorePageWasOpenedTheRatePanelStaysAway) {
    prefs().setInt(keys::yes_no_rate_us, 1);
    prefs().setInt(keys::levels_unlocked, 12);
    endLevel(8, true);
    ASSERT_TRUE(isOn(gui().rate_us_panel));
    gui().rate_us_pressed();
    EXPECT_EQ(stored(keys::rate_us_pressed), 1);
    EXPECT_FALSE(isOn(gui().rate_us_panel));

    endLevel(8, true);
    EXPECT_FALSE(isOn(gui().rate_us_panel));
}

// -1 stands for a question not yet answered, and it is asked even on level 3, which is no multiple
// of four. The second win is on level 4 because there a yes would have brought up the rating
// panel, so its absence shows that the no counts.
TEST_F(ResultsTest, AnsweringNoToTheQuestionIsStoredAndNeverAskedAgain) {
    prefs().setInt(keys::yes_no_rate_us, -1);
    prefs().setInt(keys::levels_unlocked, 12);
    endLevel(3, true);
    ASSERT_TRUE(isOn(gui().rate_us_check_panel));
    gui().yes_or_no(0);
    EXPECT_EQ(stored(keys::yes_no_rate_us), 0);
    EXPECT_FALSE(isOn(gui().rate_us_check_panel));

    endLevel(4, true);
    EXPECT_FALSE(isOn(gui().rate_us_check_panel));
    EXPECT_FALSE(isOn(gui().rate_us_panel));
}

// A value other than 0 or 1 must leave both the question and the stored -1 as they are. A yes is
// acted on at once: level 4 divides by four, so the rating panel opens without another win.
TEST_F(ResultsTest, AnsweringYesOnALevelOfFourShowsTheRatePanel) {
    prefs().setInt(keys::yes_no_rate_us, -1);
    prefs().setInt(keys::levels_unlocked, 12);
    endLevel(4, true);
    gui().yes_or_no(7);  // not an answer
    EXPECT_TRUE(isOn(gui().rate_us_check_panel));
    EXPECT_EQ(stored(keys::yes_no_rate_us), -1);
    gui().yes_or_no(1);
    EXPECT_EQ(stored(keys::yes_no_rate_us), 1);
    EXPECT_TRUE(isOn(gui().rate_us_panel));
}

TEST_F(ResultsTest, DoublingPaysTheLevelCoinsASecondTimeAndShowsTheDoubledAmount) {
    // Two unlocked levels make level 2 the newest, so this is a first clear with a fixed pay of 25
    // and not a replay with drawn coins.
    prefs().setInt(keys::levels_unlocked, 2);
    endLevel(2, true);
    ASSERT_EQ(gui().level_coins, 25);
    ASSERT_EQ(stored(keys::total_coins), 25);
    // The video adds the level's coins once more to the total, 25 + 25 = 50, and level_coins
    // itself becomes the doubled amount, which both texts show.
    gui().reward_video_add_coins();
    EXPECT_EQ(stored(keys::total_coins), 50);
    EXPECT_EQ(gui().level_coins, 50);
    EXPECT_EQ(text("Canvas/DoubledText"), "50");
    EXPECT_EQ(text("Canvas/CoinsText"), "50");
    EXPECT_TRUE(isOn(gui().doubled_panel));
    gui().ok_pressed_doubled();
    EXPECT_FALSE(isOn(gui().doubled_panel));
}

// The bonus goes into the stored total and into the level's own amount: 20 from the win plus 100
// make 120 in both. The panel that offered the sharing closes and the one announcing the coins
// opens.
TEST_F(ResultsTest, SharingPaysAHundredCoinsWithoutAShareSheet) {
    endLevel(1, true);
    gui().share_us_panel->setActive(true);
    gui().share_game();
    EXPECT_EQ(stored(keys::share_us_propmt), 1);
    EXPECT_EQ(stored(keys::total_coins), 120);
    EXPECT_EQ(gui().level_coins, 120);
    EXPECT_EQ(text("Canvas/CoinsText"), "120");
    EXPECT_FALSE(isOn(gui().share_us_panel));
    EXPECT_TRUE(isOn(gui().share_added_coins));
    gui().ok_pressed_share_added_coins();
    EXPECT_FALSE(isOn(gui().share_added_coins));
}

// The launch options are shared by the whole process, so they are saved and put back, or later
// tests would run as Android. The platform kind must be set before endLevel, which loads the
// level.
TEST_F(ResultsTest, OnAndroidTheShareSheetGetsTheMessageAndTheBonusIsTheSame) {
    const PlatformLaunchOptions before = Platform::launchOptions();
    Platform::launchOptions().kind = PlatformKind::Android;
    endLevel(1, true);
    auto sheet = std::make_unique<RecordingShareSheet>();
    // The platform takes ownership of the sheet in the next line. This reference lets the test
    // look at the recorded shares and is good only as long as the platform keeps the sheet.
    RecordingShareSheet& shared = *sheet;
    world().system<Platform>().useShareSheet(std::move(sheet));
    Platform::launchOptions() = before;

    gui().share_game();
    // The count is asserted first, because front() on an empty list would be undefined behaviour.
    ASSERT_EQ(shared.shared.size(), 1u);
    EXPECT_FALSE(shared.shared.front().text.empty());
    EXPECT_EQ(stored(keys::total_coins), 120);
}

// The clipboard is replaced by a function that writes to a local string, so the test never touches
// the real one. The string is declared before the sheet is installed, as the function refers to
// it.
TEST_F(ResultsTest, OnTheDesktopTheShareTextGoesToTheClipboard) {
    const PlatformLaunchOptions before = Platform::launchOptions();
    Platform::launchOptions().kind = PlatformKind::Desktop;
    endLevel(1, true);
    std::string clipboard;
    world().system<Platform>().useShareSheet(
        std::make_unique<ClipboardShareSheet>([&](const std::string& text) { clipboard = text; }));
    Platform::launchOptions() = before;

    gui().share_game();
    EXPECT_EQ(clipboard, "Play Street Brawl with me!");
    EXPECT_EQ(stored(keys::total_coins), 120);
}

// Even 100 points at rank 1 give only rank 2, and the stored progress may pass 1. The rows
// starting at rank 1 or 3 fit a bar that runs from 2^(rank+1) points to twice that: 6 points at
// rank 1 give (6 - 4) / 4 = 0.5, 100 at rank 2 give (100 - 8) / 8 = 11.5, and 40 at rank 4 give
// (40 - 32) / 32 = 0.25.
TEST_F(ResultsTest, TheRankCheckGainsAtMostOneRankAndStoresTheBarProgress) {
    struct Case {
        int level;
        int rank;
        int rankValue;
        int rankAfter;
        float percentage;
    };
    for (const Case& c : {Case{2, 1, 8, 2, 0.0f}, Case{2, 1, 6, 1, 0.5f}, Case{2, 1, 100, 2, 11.5f},
                          Case{1, 0, 4, 1, 0.5f}, Case{2, 0, 0, 0, 1.0f}, Case{2, 3, 40, 4, 0.25f}}) {
        SCOPED_TRACE(testing::Message() << "rank " << c.rank << " value " << c.rankValue);
        prefs().setInt(keys::current_rank, c.rank);
        prefs().setInt(keys::rank_value, c.rankValue);
        progression::game_data::Instance()->level_no = c.level;
        load(kHudCanvas);
        gui().check_for_rank();
        // The check takes effect after a delay. 0.35 seconds must leave the old rank stored, and
        // the further 0.1 brings the time to 0.45, past the delay.
        runFor(0.35);
        EXPECT_EQ(stored(keys::current_rank), c.rank);  // not before 0.4 s of game time
        runFor(0.1);
        EXPECT_EQ(stored(keys::current_rank), c.rankAfter);
        EXPECT_FLOAT_EQ(prefs().getFloat(keys::percentage), c.percentage);
        // The rank text is compared only when the rank rose; the rows that keep their rank say
        // nothing about it.
        if (c.rankAfter != c.rank) {
            EXPECT_EQ(text("Canvas/RankText"), std::to_string(c.rankAfter));
        }
    }
}

// The row without a stored rank has to come first, because the second row's values stay in the
// store. Showing the rank must not change the rank points: they remain 0 in the first row and 33
// in the second.
TEST_F(ResultsTest, TheRankDisplayStartsAFreshStoreAtRankOneWithAQuarterBar) {
    struct Case {
        bool rankStored;
        const char* shown;
        float fill;
    };
    for (const Case& c : {Case{false, "1", 0.25f}, Case{true, "3", 0.6f}}) {
        SCOPED_TRACE(c.shown);
        if (c.rankStored) {
            prefs().setInt(keys::current_rank, 3);
            prefs().setFloat(keys::percentage, 0.6f);
            prefs().setInt(keys::rank_value, 33);
        }
        // A small scene of its own is enough, since only the header is tested. The header's
        // player_rank and rank_bar refer to its children by id, while the lookups below go by
        // object name. The bar is a Filled image, so its progress can be read from fillAmount.
        load(R"({"name": "Header", "components": [{"type": "header_panel", "player_rank": "rank",
                 "rank_bar": "bar"}], "children": [
                 {"id": "rank", "name": "Rank", "components": [{"type": "Text"}]},
                 {"id": "bar", "name": "Bar", "components": [{"type": "Image", "imageType": "Filled"}]}]})");
        EXPECT_EQ(component<Text>("Header/Rank").text, c.shown);
        EXPECT_FLOAT_EQ(component<Image>("Header/Bar").fillAmount(), c.fill);
        EXPECT_EQ(stored(keys::rank_value), c.rankStored ? 33 : 0);
    }
}

}  // namespace
}  // namespace sb::test
