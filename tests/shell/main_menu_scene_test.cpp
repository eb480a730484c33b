// The real main-menu scene: the panel it opens, the settings' switches and sliders, a level started
// from level selection, and a walk over every button of every screen reached by touches, each of
// which must change what is shown, start a scene load that ends within ten seconds, open a link,
// share or quit, without an error in the log; and from every screen there is a way back.
#include <deque>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/host/interface_input.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/share_sheet.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/register_game_types.hpp"
#include "game/shell/game_manager1.hpp"
#include "game/shell/main_menu_shared.hpp"

#include "tests/shell/menu_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;

// The menu as a returning player sees it: the language chosen, the exit question not yet asked.
void returningPlayer(PrefStore& store) {
    store.setInt(keys::language_selected, 1);
    store.setInt(keys::yes_no_rate_us, -1);
    store.setInt(keys::levels_unlocked, 3);
    store.setInt(keys::total_coins, 120);
}

class RealMenu : public RealMenuScene {
  public:
    explicit RealMenu(const std::function<void(PrefStore&)>& before = returningPlayer)
        : RealMenuScene(before) {}
};

TEST(MainMenuScene, OpensOnTheLanguagesOnAFirstStartOnLevelSelectionAfterALevelElseOnTheMainPanel) {
    {
        RealMenu first([](PrefStore&) {});
        EXPECT_TRUE(first.shown("LanguagesPanel"));
        EXPECT_FALSE(first.shown("MainMenuPanel"));
        ASSERT_TRUE(first.press("Language_1"));
        EXPECT_TRUE(first.shown("MainMenuPanel"));
        EXPECT_FALSE(first.shown("LanguagesPanel"));
        EXPECT_EQ(first.prefs().getInt(keys::language_selected), 1);
    }

    {
        // Back from a level's next button: straight to level selection.
        RealMenu next([](PrefStore& store) {
            returningPlayer(store);
            *shell::main_menu_shared::coming_from_inner_scene = true;
        });
        EXPECT_TRUE(next.shown("LevelSelectionPanel"));
        EXPECT_FALSE(next.shown("MainMenuPanel"));
        EXPECT_TRUE(next.shown("Level_3"));
        EXPECT_FALSE(next.shown("Level_4"));
    }

    RealMenu returning;
    EXPECT_TRUE(returning.shown("MainMenuPanel"));
    EXPECT_FALSE(returning.shown("LanguagesPanel"));
    EXPECT_EQ(returning.object("CoinsText").getComponent<Text>()->text, "120");
    EXPECT_EQ(returning.object("RateUsLabel").getComponent<Text>()->text, "RATE US");
}

TEST(MainMenuScene, TheSettingsSwitchesAndSlidersAreStoredAndApplied) {
    RealMenu menu([](PrefStore& store) {
        returningPlayer(store);
        store.setFloat(keys::music_value, 0.8f);
    });
    ASSERT_TRUE(menu.press("Settings"));
    ASSERT_TRUE(menu.shown("SettingsPanel"));
    auto* musicSlider = menu.object("MusicVolume").getComponent<Slider>();
    auto* soundSlider = menu.object("SoundVolume").getComponent<Slider>();
    EXPECT_FLOAT_EQ(musicSlider->value(), 0.8f);
    EXPECT_FLOAT_EQ(soundSlider->value(), 0.5f);

    ASSERT_TRUE(menu.press("MusicToggle"));
    EXPECT_EQ(menu.prefs().getString(keys::Music), "yes");
    EXPECT_TRUE(menu.shown("MusicToggleOff"));
    EXPECT_FALSE(menu.shown("MusicToggleOn"));
    menu.frames(1);
    EXPECT_TRUE(menu.object("MenuMusic").getComponent<SoundSource>()->mute);
    ASSERT_TRUE(menu.press("SoundToggle"));
    EXPECT_EQ(menu.prefs().getString(keys::Sound), "yes");
    EXPECT_TRUE(menu.shown("SoundToggleOff"));
    ASSERT_TRUE(menu.press("MusicToggle"));
    EXPECT_EQ(menu.prefs().getString(keys::Music), "no");
    menu.frames(1);
    EXPECT_FALSE(menu.object("MenuMusic").getComponent<SoundSource>()->mute);

    musicSlider->setValue(0.25f);
    soundSlider->setValue(0.0f);
    EXPECT_FLOAT_EQ(menu.prefs().getFloat(keys::music_value), 0.25f);
    EXPECT_FLOAT_EQ(shell::GameManager1::music_volume(), 0.25f);
    EXPECT_FLOAT_EQ(menu.prefs().getFloat(keys::sound_value), 0.0f);
    EXPECT_FLOAT_EQ(shell::GameManager1::sound_volume(), 0.0f);

    ASSERT_TRUE(menu.press("SettingsBack"));
    EXPECT_TRUE(menu.shown("MainMenuPanel"));
}

TEST(MainMenuScene, PlayLeadsThroughTheFighterToLevelSelectionWhichStartsTheChosenLevel) {
    RealMenu menu;
    ASSERT_TRUE(menu.press("Play"));
    ASSERT_TRUE(menu.shown("CharacterSelectionPanel"));
    ASSERT_TRUE(menu.press("Select_1"));
    ASSERT_TRUE(menu.shown("LevelSelectionPanel"));
    EXPECT_FALSE(menu.shown("CharacterSelectionPanel"));
    for (int n = 1; n <= 24; ++n) {
        const std::string name = "Level_" + std::to_string(n);
        EXPECT_EQ(menu.object(name).activeSelf(), n <= 3) << name;
        EXPECT_EQ(menu.object(name + "_Locked").activeSelf(), n > 3) << name;
    }
    ASSERT_TRUE(menu.press("Level_2"));
    EXPECT_TRUE(menu.shown("LoadingPanel"));
    for (int i = 0; i < 600 && menu.world().scenes().activeSceneName() != "1"; ++i) menu.frames(1);
    EXPECT_EQ(menu.world().scenes().activeSceneName(), "1");
    EXPECT_EQ(progression::game_data::Instance()->level_no, 2);
}

TEST(MainMenuScene, EscapeBacksOutOfTheOpenScreenOneAtATimeAndLeavesFromTheMenu) {
    RealMenu menu;
    InterfaceInput input(menu.world());
    const auto escape = [&] {
        for (bool pressed : {true, false}) {
            InputEvents in;
            in.keys.push_back({Key::Escape, pressed, false});
            input.deliver(in);
            menu.frames(1);
        }
    };
    // Every menu control of the controls file is in the scene, at the path it is named by.
    size_t menuControls = 0;
    for (const auto& k : input.bindings().keys)
        for (const std::string& name : k.controls)
            if (name.starts_with("MainMenuCanvas/")) {
                ++menuControls;
                EXPECT_NE(menu.world().activeScene().find(name), nullptr) << name;
            }
    EXPECT_GT(menuControls, 5u);

    ASSERT_TRUE(menu.press("Fighters"));
    ASSERT_TRUE(menu.press("CharacterWeapons"));
    ASSERT_TRUE(menu.shown("Weapon_Selection"));
    escape();
    EXPECT_FALSE(menu.shown("Weapon_Selection"));
    EXPECT_TRUE(menu.shown("CharacterSelectionPanel"));
    escape();
    EXPECT_FALSE(menu.shown("CharacterSelectionPanel"));
    EXPECT_TRUE(menu.shown("MainMenuPanel"));

    ASSERT_TRUE(menu.press("Settings"));
    escape();
    EXPECT_FALSE(menu.shown("SettingsPanel"));
    EXPECT_TRUE(menu.shown("MainMenuPanel"));

    // On the menu's own panel Escape leaves the game, asking first.
    escape();
    EXPECT_TRUE(menu.shown("WantToRatePanel"));
    EXPECT_FALSE(menu.platform().quitRequested());
    escape();
    EXPECT_TRUE(menu.shown("MainMenuPanel"));
    escape();
    EXPECT_TRUE(menu.platform().quitRequested());
}

// ---- every button leads somewhere ----

// What a press may change: which objects are on, what is stored (the switches, coins and what they
// bought), the scene, and what went out to the platform (links, shares, quitting).
struct Snapshot {
    std::vector<bool> active;
    PrefMap stored;
    std::string music, sound, scene;
    size_t opened = 0, shared = 0;
    bool quit = false;
    bool operator==(const Snapshot&) const = default;
};

void collectActive(SceneObject& o, std::vector<bool>& out) {
    out.push_back(o.activeSelf());
    for (size_t i = 0; i < o.childCount(); ++i) collectActive(o.child(i), out);
}

Snapshot snapshot(RealMenu& menu) {
    Snapshot s;
    Scene& scene = menu.world().activeScene();
    for (size_t i = 0; i < scene.rootCount(); ++i) collectActive(scene.root(i), s.active);
    s.stored = menu.prefs().values();
    s.music = menu.prefs().getString(keys::Music);
    s.sound = menu.prefs().getString(keys::Sound);
    s.scene = menu.world().scenes().activeSceneName();
    s.opened = menu.opened().size();
    s.shared = menu.shared().size();
    s.quit = menu.platform().quitRequested();
    return s;
}

void collectPressable(SceneObject& o, EventSystem& events, std::vector<std::string>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* button = o.getComponent<Button>(); button && events.reachable(*button)) out.push_back(o.path());
    for (size_t i = 0; i < o.childCount(); ++i) collectPressable(o.child(i), events, out);
}

std::vector<std::string> pressable(RealMenu& menu) {
    std::vector<std::string> out;
    menu.world().system<EventSystem>().layOutCanvases();
    Scene& scene = menu.world().activeScene();
    for (size_t i = 0; i < scene.rootCount(); ++i)
        collectPressable(scene.root(i), menu.world().system<EventSystem>(), out);
    return out;
}

// The screen a route leads to, as the panels of the menu's canvas that are on.
std::vector<std::string> panelsShown(RealMenu& menu) {
    std::vector<std::string> shown;
    SceneObject& canvas = menu.object("MainMenuCanvas");
    for (size_t i = 0; i < canvas.childCount(); ++i)
        if (canvas.child(i).activeSelf()) shown.push_back(canvas.child(i).name());
    return shown;
}

// A game second is 60 frames; a loading panel that shows longer than this has left the player stuck.
constexpr int kLongestLoadingFrames = 10 * 60;

TEST(MainMenuScene, EveryButtonOfEveryScreenLeadsSomewhereWithoutErrorsAndEveryScreenHasAWayBack) {
    using Screen = std::vector<std::string>;
    // Breadth first over the screens: each is reached by a list of presses from the menu's opening,
    // and every button a finger can press on it is pressed once, on a fresh menu.
    std::deque<std::vector<std::string>> routes{{}};
    std::map<Screen, std::set<Screen>> leadsTo;  // the menu screens each screen's buttons lead to
    std::set<std::string> visited;
    Screen mainScreen;
    size_t pressed = 0;
    while (!routes.empty()) {
        const std::vector<std::string> route = routes.front();
        routes.pop_front();
        std::vector<std::string> buttons;
        Screen here;
        {
            RealMenu menu;
            TouchDriver touch(menu.world());
            for (const std::string& step : route) ASSERT_TRUE(touch.press(step)) << step;
            buttons = pressable(menu);
            here = panelsShown(menu);
            if (route.empty()) mainScreen = here;
        }
        leadsTo[here];
        for (const std::string& button : buttons) {
            visited.insert(button);
            RealMenu menu;
            TouchDriver touch(menu.world());
            for (const std::string& step : route) ASSERT_TRUE(touch.press(step)) << step;
            const Snapshot before = snapshot(menu);
            LogCapture log;
            ASSERT_TRUE(touch.press(button)) << button;
            ++pressed;
            const Snapshot after = snapshot(menu);
            // The tab and the weapon a screen opens on are chosen already: pressing them only clicks.
            const bool alreadyChosen =
                button.ends_with("/Tab_MEDICKITS") || button.ends_with("/WeaponName1Btn");
            if (!alreadyChosen) {
                EXPECT_FALSE(after == before) << "pressing " << button << " changed nothing";
            }
            if (menu.shown("LoadingPanel")) {
                int frames = 0;
                while (menu.world().scenes().activeSceneName() == "main_menu" &&
                       frames < kLongestLoadingFrames) {
                    menu.frames(1);
                    ++frames;
                }
                EXPECT_LT(frames, kLongestLoadingFrames)
                    << "the loading panel of " << button << " never ended";
            }
            for (const LogLine& line : log.lines())
                EXPECT_NE(line.level, LogLevel::Error) << "pressing " << button << ": " << line.text;
            if (after.quit || after.scene != "main_menu" ||
                menu.world().scenes().activeSceneName() != "main_menu")
                continue;  // the way out of the menu, not a screen of it
            const Screen next = panelsShown(menu);
            leadsTo[here].insert(next);
            if (!leadsTo.contains(next)) {
                leadsTo[next];
                std::vector<std::string> longer = route;
                longer.push_back(button);
                routes.push_back(longer);
            }
        }
    }
    // From every screen the player can get back to the menu's own.
    for (const auto& [screen, _] : leadsTo) {
        std::set<Screen> reached{screen};
        std::deque<Screen> open{screen};
        while (!open.empty()) {
            for (const Screen& next : leadsTo[open.front()])
                if (reached.insert(next).second) open.push_back(next);
            open.pop_front();
        }
        EXPECT_TRUE(reached.contains(mainScreen)) << "no way back from " << testing::PrintToString(screen);
    }
    // The walk reached the buttons of every panel, not only the main one.
    for (const char* deep :
         {"ShareNow", "Yes", "RateNow", "WeaponBack", "Language_9", "Level_3", "SettingsBack"})
        EXPECT_TRUE(std::any_of(visited.begin(), visited.end(), [&](const std::string& path) {
            return path.ends_with(std::string("/") + deep);
        })) << deep;
    EXPECT_GT(leadsTo.size(), 8u);
    EXPECT_GT(pressed, 40u);
}

TEST(MainMenuScene, SharingOnTheDesktopCopiesTheTextAndTheMenuSaysSo) {
    RealMenu menu;
    std::string clipboard;
    menu.world().system<Platform>().useShareSheet(
        std::make_unique<ClipboardShareSheet>([&](const std::string& text) { clipboard = text; }));
    TouchDriver touch(menu.world());
    ASSERT_TRUE(touch.press("MainMenuCanvas/MainMenuPanel/Share"));  // the menu's button, not the bridge
    ASSERT_TRUE(menu.shown("SharePanel"));
    EXPECT_FALSE(menu.shown("ShareNoticeText"));
    ASSERT_TRUE(menu.press("ShareNow"));
    EXPECT_FALSE(clipboard.empty());
    EXPECT_TRUE(menu.shown("ShareNoticeText")) << "the player is told where the text went";
    menu.frames(60 * 3);
    EXPECT_FALSE(menu.shown("ShareNoticeText")) << "and the notice goes after a few seconds";
}

}  // namespace
}  // namespace sb::test
