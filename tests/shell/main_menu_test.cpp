// The main menu's manager on a small scene of bare panels: the first frame's defaults and the panel it
// opens, the exit question and its answers, starting a level behind the loading panel, the switches,
// the links and sharing; the rate button's two labels; the level buttons' locks.
#include <gtest/gtest.h>

#include "engine/core/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text.hpp"

#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/selection/level_selection_locking.hpp"
#include "game/shell/main_menu_1.hpp"
#include "game/shell/main_menu_shared.hpp"
#include "game/shell/rate_us_panel.hpp"

#include "tests/shell/menu_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;
using shell::main_menu_1;

// Component fields refer to objects by id, while the tests look them up by name, so "rate" here is
// "Rate" in a case. The panels a case expects to see opened start inactive, so one that is shown
// must have been opened by the menu. Main starts active instead, which lets a case prove that the
// menu hides it.
const char* kMenuScene = R"({"objects": [
    {"name": "Sharer", "components": [{"type": "Share"}]},
    {"id": "menu", "name": "Menu", "components": [
      {"type": "main_menu_1", "coins_text": "coins", "main_menu_panel": "main", "level_selection_panel": "levels",
       "languages_panel": "languages", "setting_menu_panel": "settings", "want_to_rate": "want",
       "rate_us_panel": "rate", "share_panel": "share", "loading_panel": "loading", "close_btn": "close",
       "anim": ["decoration"], "banner_panel": "banner"}],
     "children": [
      {"id": "main", "name": "Main"},
      {"id": "banner", "name": "Banner", "active": false},
      {"id": "levels", "name": "Levels", "active": false},
      {"id": "languages", "name": "Languages", "active": false},
      {"id": "settings", "name": "Settings", "active": false},
      {"id": "want", "name": "WantToRate", "active": false},
      {"id": "rate", "name": "Rate", "active": false, "components": [{"type": "rate_us_panel"}]},
      {"id": "share", "name": "SharePrompt", "active": false},
      {"id": "loading", "name": "Loading", "active": false, "components": [{"type": "loading_text"}]},
      {"id": "close", "name": "Close"},
      {"id": "decoration", "name": "Decoration"},
      {"id": "coins", "name": "Coins", "components": [{"type": "Text"}]},
      {"id": "rateButton", "name": "RateButton", "components": [
        {"type": "Button"}, {"type": "rate_us_check", "AdText": "adText"}],
       "children": [{"name": "RateLabel", "components": [{"type": "Text", "text": "?"}]}]},
      {"id": "adText", "name": "AdText", "active": false}]}]})";

class Menu : public MenuSession {
  public:
    // The order matters: the base constructor sets up the preference file and runs `before`, and
    // the scene loads afterwards, so the menu's first frame already reads the stored keys of the
    // case. The static coming-from-level flag is written on each construction, so a value left by
    // an earlier case can't decide which panel opens.
    explicit Menu(const std::function<void(PrefStore&)>& before = {}, bool comingFromLevel = false)
        : MenuSession(before) {
        world().resources().addSource("scenes/menu_fixture.json", kMenuScene);
        // Choosing a level loads the scene named "1"; this source keeps that load down to one
        // object.
        world().resources().addSource("scenes/1.json", R"({"objects": [{"name": "LevelMarker"}]})");
        *shell::main_menu_shared::coming_from_inner_scene = comingFromLevel;
        // EXPECT rather than ASSERT, because a fatal gtest assertion returns from its function and
        // can't be used in a constructor. The single frame after the load lets the component run
        // its first-frame setup.
        EXPECT_TRUE(world().scenes().loadSceneNow("menu_fixture"));
        frames(1);
    }
    main_menu_1& menu() { return *object("Menu").getComponent<main_menu_1>(); }
};

// ---- the first frame ----

TEST(MainMenuFirstFrame, FillsTheMenuDefaultsOnlyWhereAbsentAndReadsTheSwitches) {
    {
        // The inner scope ends this session before the next one begins. Both point the shared
        // PrefStore path at their own file, and the destructor clears that path, so overlapping
        // sessions would disturb each other.
        Menu fresh;
        EXPECT_EQ(fresh.prefs().getInt(keys::Intant_Power_Kill), 0);
        EXPECT_TRUE(fresh.prefs().hasKey(keys::Player_Medic));
        EXPECT_TRUE(fresh.prefs().hasKey(keys::first_time));
        // The switches are stored as mute flags in words: "no" means not muted, as the isMusicMute
        // check below shows, and "yes" in the second half means muted.
        EXPECT_EQ(fresh.prefs().getString(keys::Music), "no");
        EXPECT_EQ(fresh.prefs().getString(keys::Sound), "no");
        EXPECT_FALSE(fresh.menu().isMusicMute);
        EXPECT_EQ(fresh.menu().level_no, 1);  // levels_unlocked, written 1 on its first read
        EXPECT_EQ(fresh.prefs().getInt(keys::levels_unlocked), 1);
    }

    // Each stored value differs from the first-run one (4 against 0, "yes" against "no", 7 against
    // 1), so a default written over an existing key would be noticed.
    Menu returning([](PrefStore& store) {
        store.setInt(keys::Intant_Power_Kill, 4);
        store.setString(keys::Music, "yes");
        store.setString(keys::Sound, "yes");
        store.setInt(keys::levels_unlocked, 7);
        store.setInt(keys::total_coins, 345);
    });
    EXPECT_EQ(returning.prefs().getInt(keys::Intant_Power_Kill), 4);
    EXPECT_TRUE(returning.menu().isMusicMute);
    EXPECT_TRUE(returning.menu().isSoundMute);
    EXPECT_EQ(returning.menu().level_no, 7);
    EXPECT_EQ(returning.menu().total_coins, 345);
    EXPECT_EQ(returning.object("Coins").getComponent<Text>()->text, "345");
}

// A return from a level wins over the language question: the fourth row opens the levels though no
// language is stored, and leaves the key absent. Otherwise a missing language opens the language
// panel only outside the gate. In that case the key is written at once, before the player has
// picked anything.
TEST(MainMenuFirstFrame, OpensLevelSelectionAfterALevelTheLanguagesOnAFirstStartElseTheMainPanel) {
    enum class Opens { Main, Levels, Languages };
    struct Case {
        const char* what;
        bool comingFromLevel;
        const char* country;
        bool languageStored;
        Opens opens;
        bool languageStoredAfter;
    } cases[] = {
        {"first start outside the gate", false, "Germany", false, Opens::Languages, true},
        {"first start inside the gate", false, "Pakistan", false, Opens::Main, false},
        {"language already chosen", false, "", true, Opens::Main, true},
        {"back from a level's next button", true, "", false, Opens::Levels, false},
        {"back from a level, language chosen", true, "Pakistan", true, Opens::Levels, true},
    };
    for (const Case& c : cases) {
        Menu menu(
            [&](PrefStore& store) {
                store.setString(keys::which_country, c.country);
                // 3 differs from the 1 that the menu itself writes, so an overwritten choice would
                // show.
                if (c.languageStored) store.setInt(keys::language_selected, 3);
            },
            c.comingFromLevel);
        EXPECT_EQ(menu.shown("Main"), c.opens == Opens::Main) << c.what;
        EXPECT_EQ(menu.shown("Levels"), c.opens == Opens::Levels) << c.what;
        EXPECT_EQ(menu.shown("Languages"), c.opens == Opens::Languages) << c.what;
        EXPECT_EQ(menu.prefs().hasKey(keys::language_selected), c.languageStoredAfter) << c.what;
        // The expected number follows from two columns: a stored language stays 3, the first start
        // outside the gate gets 1, and where the key is still absent getInt gives 0.
        const int language = c.languageStored ? 3 : (c.languageStoredAfter ? 1 : 0);
        EXPECT_EQ(menu.prefs().getInt(keys::language_selected), language) << c.what;
        // The flag is used once: the next visit opens the menu's own panel.
        EXPECT_FALSE(*shell::main_menu_shared::coming_from_inner_scene) << c.what;
    }
}

TEST(MainMenuFirstFrame, PickingALanguageStoresItAndOpensTheMainPanel) {
    Menu menu;
    // With no language stored the first frame opens this panel. The ASSERT stops the case if it
    // did not, since the later check that the panel is closed would then prove nothing.
    ASSERT_TRUE(menu.shown("Languages"));
    // 6 has to replace the 1 that was stored when the panel opened.
    menu.menu().language_selection_panel(6);
    EXPECT_EQ(menu.prefs().getInt(keys::language_selected), 6);
    EXPECT_FALSE(menu.shown("Languages"));
    EXPECT_TRUE(menu.shown("Main"));
}

// ---- leaving ----

TEST(MainMenuExit, AsksOnceWhenNotYetAskedShowsTheRatePanelAfterYesAndQuitsAfterNo) {
    // The stored answer is -1 while the player has not answered, 1 for yes and 0 for no. exit_rate
    // hides the main panel in all three cases, then asks, shows the rate panel or requests the
    // quit, in that order of the rows.
    struct Case {
        int answer;
        bool asks;
        bool ratePanel;
        bool quitsAtOnce;
    } cases[] = {{-1, true, false, false}, {1, false, true, false}, {0, false, false, true}};
    for (const Case& c : cases) {
        Menu menu([&](PrefStore& store) {
            // A stored language keeps the language panel away, so Main is up before exit_rate and
            // the check that it is hidden has something to prove.
            store.setInt(keys::language_selected, 1);
            store.setInt(keys::yes_no_rate_us, c.answer);
        });
        menu.menu().exit_rate();
        EXPECT_FALSE(menu.shown("Main")) << c.answer;
        EXPECT_EQ(menu.shown("WantToRate"), c.asks) << c.answer;
        EXPECT_EQ(menu.shown("Rate"), c.ratePanel) << c.answer;
        EXPECT_EQ(menu.platform().quitRequested(), c.quitsAtOnce) << c.answer;
        if (c.answer == -1) {
            // Asked once per visit: the second exit quits.
            menu.menu().exit_rate();
            EXPECT_TRUE(menu.platform().quitRequested());
        }
    }
}

TEST(MainMenuExit, TheAnswerIsStoredYesOpensTheRatePanelNoQuitsAnythingElseDoesNothing) {
    // `temp` is the value handed to yes_or_no. The last row passes 2, which is neither answer: the
    // stored -1 stays, the question stays open and no quit is requested.
    struct Case {
        int temp;
        int stored;
        bool ratePanel;
        bool quits;
        bool stillAsking;
    } cases[] = {{1, 1, true, false, false}, {0, 0, false, true, false}, {2, -1, false, false, true}};
    for (const Case& c : cases) {
        Menu menu([](PrefStore& store) {
            store.setInt(keys::language_selected, 1);
            store.setInt(keys::yes_no_rate_us, -1);
        });
        // exit_rate opens the question first; without it the last row could not show that the
        // question is still open after the call.
        menu.menu().exit_rate();
        menu.menu().yes_or_no(c.temp);
        EXPECT_EQ(menu.prefs().getInt(keys::yes_no_rate_us), c.stored) << c.temp;
        EXPECT_EQ(menu.shown("Rate"), c.ratePanel) << c.temp;
        EXPECT_EQ(menu.platform().quitRequested(), c.quits) << c.temp;
        EXPECT_EQ(menu.shown("WantToRate"), c.stillAsking) << c.temp;
    }
}

TEST(MainMenuExit, TheRatePanelOpensTheStorePageAndClosesOrQuits) {
    Menu menu([](PrefStore& store) { store.setInt(keys::yes_no_rate_us, 1); });
    menu.menu().exit_rate();
    ASSERT_TRUE(menu.shown("Rate"));
    // The static flag follows the panel: true once exit_rate has opened it, false again after the
    // rate button has closed it.
    EXPECT_TRUE(*shell::rate_us_panel::is_rate_us);
    // Rating opens the address, stores the key and hides the panel, but does not leave the game.
    menu.object("Rate").getComponent<shell::rate_us_panel>()->rate_us_pressed();
    EXPECT_EQ(menu.opened(), std::vector<std::string>{"https://store.example/rate"});
    EXPECT_EQ(menu.prefs().getInt(keys::rate_us_pressed), 1);
    EXPECT_FALSE(menu.shown("Rate"));
    EXPECT_FALSE(*shell::rate_us_panel::is_rate_us);
    EXPECT_FALSE(menu.platform().quitRequested());
    // The component is reached through object(), which also finds hidden objects, so the method
    // can be called after the panel has closed. This is the call that requests the quit.
    menu.object("Rate").getComponent<shell::rate_us_panel>()->close_main_menu_pressed();
    EXPECT_TRUE(menu.platform().quitRequested());
}

// ---- starting a level ----

TEST(MainMenuLevels, ALevelButtonChoosesTheLevelAndLoadsTheLevelSceneBehindTheLoadingPanel) {
    // Five unlocked levels put the level 4 chosen below inside the open range.
    Menu menu([](PrefStore& store) { store.setInt(keys::levels_unlocked, 5); });
    menu.menu().play_btn_presssed();
    EXPECT_TRUE(menu.shown("Levels"));
    // Decoration is the one entry of the menu's `anim` list and Close is its `close_btn`; both
    // start active and go away when the level list opens.
    EXPECT_FALSE(menu.shown("Decoration"));
    EXPECT_FALSE(menu.shown("Close"));

    menu.menu().level_btn_pressed(4);
    EXPECT_EQ(progression::game_data::Instance()->level_no, 4);
    EXPECT_FALSE(menu.shown("Levels"));
    EXPECT_TRUE(menu.shown("Loading"));
    // Game time stands still while the level loads, so the loop below counts frames; waiting for
    // game time to pass would not end.
    EXPECT_EQ(menu.world().timeScale(), 0.0f);
    // The loop stops as soon as the scene is active and gives up after 120 frames, so a load that
    // never finishes fails the next check instead of hanging the test.
    for (int i = 0; i < 120 && menu.world().scenes().activeSceneName() != "1"; ++i) menu.frames(1);
    EXPECT_EQ(menu.world().scenes().activeSceneName(), "1");
    // The choice survives the scene load.
    EXPECT_EQ(progression::game_data::Instance()->level_no, 4);
}

TEST(MainMenuLevels, TheLevelButtonsOfAMissionAreOpenUpToTheStoredCount) {
    // In mission 1 the count starts after the 24 levels of mission 0, so 30 unlocked levels leave
    // 30 - 24 = 6 open there, and mission 2 has none. The result is not cut to the size of a
    // mission: 30 in mission 0 stays 30, and 50 in mission 1 gives 50.
    struct Case {
        int levelsUnlocked;
        int mission;
        int open;
    } cases[] = {{1, 0, 1}, {7, 0, 7}, {24, 0, 24}, {30, 0, 30}, {30, 1, 6}, {30, 2, 0}, {50, 1, 50}};
    for (const Case& c : cases)
        EXPECT_EQ(selection::level_selection_locking::openInMission(c.levelsUnlocked, c.mission), c.open)
            << c.levelsUnlocked << " in mission " << c.mission;
}

// ---- the rate button ----

TEST(MainMenuRateButton, ReadsRateUsUntilThePlayerSaysNoThenMoreGamesAndOpensTheMatchingLink) {
    Menu menu([](PrefStore& store) {
        store.setInt(keys::language_selected, 1);
        store.setInt(keys::yes_no_rate_us, -1);
    });
    SceneObject& button = menu.object("RateButton");
    // The label's text in the scene is "?", so this wording must have come from the rate button's
    // component.
    EXPECT_EQ(menu.object("RateLabel").getComponent<Text>()->text, "RATE US");
    button.getComponent<Button>()->press();
    EXPECT_EQ(menu.opened(), std::vector<std::string>{"https://store.example/rate"});

    menu.menu().exit_rate();
    // Answering no stores 0, the value that changes the label on the next activation.
    menu.menu().yes_or_no(0);
    // The menu shows the button again on the next visit; activation relabels it.
    button.setActive(false);
    button.setActive(true);
    EXPECT_EQ(menu.object("RateLabel").getComponent<Text>()->text, "MORE GAMES");
    // AdText starts inactive and is not a child of the button, so switching the button on does not
    // show it by itself; the relabelling does.
    EXPECT_TRUE(menu.shown("AdText"));
    button.getComponent<Button>()->press();
    // opened() keeps the addresses of the whole session, so the first press is still in the list.
    // One new entry after the second press shows that the old link was not opened along with the
    // new one.
    EXPECT_EQ(menu.opened(),
              (std::vector<std::string>{"https://store.example/rate", "https://store.example/more"}));
    // Relabelling replaces the click listener instead of adding another.
    EXPECT_EQ(button.getComponent<Button>()->onClick.listenerCount(), 1u);
}

// ---- switches, links, sharing ----

TEST(MainMenuSwitches, MusicAndSoundFlipTheirStoredSwitchEachPress) {
    // Sound starts at "yes" and Music gets "no" from the first frame, so a single press on each
    // tests both directions of the flip.
    Menu menu([](PrefStore& store) { store.setString(keys::Sound, "yes"); });
    // Both handlers are called with a null argument and still flip the stored switch.
    menu.menu().music_clicked(nullptr);
    menu.menu().sound_clicked(nullptr);
    EXPECT_EQ(menu.prefs().getString(keys::Music), "yes");
    EXPECT_EQ(menu.prefs().getString(keys::Sound), "no");
    menu.menu().music_clicked(nullptr);
    EXPECT_EQ(menu.prefs().getString(keys::Music), "no");
}

TEST(MainMenuLinks, EachLinkButtonOpensItsAddressFromTheLinkTable) {
    Menu menu;
    menu.menu().more_game_pressed();
    menu.menu().more_game_pressed_1();
    menu.menu().fb_link();
    menu.menu().privacy_link();
    menu.menu().rate_us_main_menu();
    // The addresses stand in the order of the calls above, and each comes from a different key of
    // the fixture's link table, so two swapped links would fail.
    EXPECT_EQ(menu.opened(),
              (std::vector<std::string>{"https://store.example/more", "https://store.example/more-1",
                                        "https://social.example/page", "https://example.org/privacy",
                                        "https://store.example/rate"}));
    EXPECT_EQ(menu.prefs().getInt(keys::rate_us_pressed), 1);
}

TEST(MainMenuLinks, SharingHandsTheTableMessageWithTheRateLinkToTheShareSheet) {
    Menu menu;
    menu.menu().simple_share();
    // ASSERT, because the next check reads element 0 and must not run on an empty list.
    ASSERT_EQ(menu.shared().size(), 1u);
    // The text is the table's share_text with rate_us_link joined to its end; the space between
    // them belongs to share_text.
    EXPECT_EQ(menu.shared()[0],
              (ShareMessage{"Headline", "Subject", "Play this: https://store.example/rate"}));
}

}  // namespace
}  // namespace sb::test
