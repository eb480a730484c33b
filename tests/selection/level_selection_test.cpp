// The level selection of the real main menu: open and locked buttons and their labels for 1, 13, 24
// and 30 open levels, the missions, the page of the newest level and the pages turning round, the
// chosen fighter's picture, and a level started through the menu.
#include <gtest/gtest.h>

#include "engine/core/scene_manager.hpp"
#include "engine/ui/text.hpp"

#include "game/progression/game_data.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/shell/main_menu_shared.hpp"

#include "tests/shell/menu_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;

// The menu as it opens after a level's next button: straight on level selection.
class LevelScreen : public RealMenuScene {
  public:
    // Both numbers are copied into the lambda. Besides the stored values it raises the flag that
    // sends the menu to level selection, which is why the panel is expected below without a single
    // press.
    explicit LevelScreen(int unlocked, int fighter = 1)
        : RealMenuScene([=](PrefStore& store) {
              store.setInt(keys::language_selected, 1);
              store.setInt(keys::levels_unlocked, unlocked);
              store.setInt(keys::Character_Selected, fighter);
              *shell::main_menu_shared::coming_from_inner_scene = true;
          }) {
        EXPECT_TRUE(shown("LevelSelectionPanel"));
    }
    std::string text(std::string_view name) { return object(name).getComponent<Text>()->text; }
    // Reads the button's own flag and not whether it is on screen, so buttons on pages that are
    // turned away can be checked too.
    bool open(int n) { return object("Level_" + std::to_string(n)).activeSelf(); }
    bool locked(int n) { return object("Level_" + std::to_string(n) + "_Locked").activeSelf(); }
    int pageShown() {
        // 0 stands for no page and -1 for several, so a match with one number proves that page is
        // alone.
        int page = 0;
        for (int p = 1; p <= 4; ++p)
            if (shown("LevelPage_" + std::to_string(p))) page = page ? -1 : p;
        return page;
    }
};

struct Opening {
    int unlocked;
    // Differs from unlocked once the stored count passes the number of buttons: 30 stored still
    // means 24 open.
    int lastOpen;  // of the 24 buttons
    int page;
    bool missions[3];
};

class LevelButtons : public ::testing::TestWithParam<Opening> {};

// Both the open and the locked object are checked for every number, so a button showing both, or
// neither, fails.
TEST_P(LevelButtons, OpenUpToTheStoredCountAndShowItsPageAndMissions) {
    const Opening& c = GetParam();
    LevelScreen screen(c.unlocked);
    for (int n = 1; n <= 24; ++n) {
        EXPECT_EQ(screen.open(n), n <= c.lastOpen) << n;
        EXPECT_EQ(screen.locked(n), n > c.lastOpen) << n;
        // Every button reads its number, open or locked; the locked ones keep their "LOCKED".
        EXPECT_EQ(screen.text("Level_" + std::to_string(n) + "Label"), "LEVEL " + std::to_string(n));
        EXPECT_EQ(screen.text("Level_" + std::to_string(n) + "_LockedNumber"), "LEVEL " + std::to_string(n));
        EXPECT_EQ(screen.text("Level_" + std::to_string(n) + "_LockedLabel"), "LOCKED");
    }
    EXPECT_EQ(screen.pageShown(), c.page);
    // The missions array counts from 0 and the object names from 1.
    for (int m = 0; m < 3; ++m) {
        EXPECT_EQ(screen.shown("Mission_" + std::to_string(m + 1)), c.missions[m]) << m;
        EXPECT_EQ(screen.shown("Mission_" + std::to_string(m + 1) + "_Locked"), !c.missions[m]) << m;
    }
}

// The pages fit six buttons each: level 13 falls on page 3 and level 24 on page 4. A stored 30
// would give page 5 if it were not held to the last. The second mission is open at 24 but not at
// 13, and the third stays locked even at 30. The counts also name the tests, so they must not
// repeat.
INSTANTIATE_TEST_SUITE_P(Cases, LevelButtons,
                         ::testing::Values(Opening{1, 1, 1, {true, false, false}},
                                           Opening{13, 13, 3, {true, false, false}},
                                           Opening{24, 24, 4, {true, true, false}},
                                           Opening{30, 24, 4, {true, true, false}}),
                         [](const auto& c) { return std::to_string(c.param.unlocked) + "Open"; });

TEST(LevelSelection, ThePagesTurnRoundBothWays) {
    LevelScreen screen(13);
    ASSERT_EQ(screen.pageShown(), 3);
    ASSERT_TRUE(screen.press("NextLevelPage"));
    EXPECT_EQ(screen.pageShown(), 4);
    ASSERT_TRUE(screen.press("NextLevelPage"));
    EXPECT_EQ(screen.pageShown(), 1) << "on from the last page is the first";
    ASSERT_TRUE(screen.press("PreviousLevelPage"));
    EXPECT_EQ(screen.pageShown(), 4) << "back from the first is the last";
}

TEST(LevelSelection, ShowsTheChosenFightersPicture) {
    // The loop also makes sure that the other three pictures are hidden.
    LevelScreen screen(2, 3);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(screen.shown("LevelFighter_" + std::to_string(n)), n == 3) << n;
}

TEST(LevelSelection, AnOpenLevelStartsThroughTheMenuAndBackLeadsToTheFighters) {
    {
        // The inner block destroys this menu before the second one is built below, so the started
        // level does not carry over into it.
        LevelScreen screen(13);
        ASSERT_TRUE(screen.press("Level_13"));
        EXPECT_TRUE(screen.shown("LoadingPanel"));
        // Loading takes a number of frames, so the scene name is polled. The loop also ends at its
        // cap of 600, hence the check of the name after it.
        for (int i = 0; i < 600 && screen.world().scenes().activeSceneName() != "1"; ++i) screen.frames(1);
        EXPECT_EQ(screen.world().scenes().activeSceneName(), "1");
        // Level 13 plays in a scene named "1", so the level number has to be read from the game
        // data and not from the scene.
        EXPECT_EQ(progression::game_data::Instance()->level_no, 13);
    }
    // With one level open, the second is the first locked one. The press itself must succeed,
    // which shows that the touch arrived and was ignored.
    LevelScreen screen(1);
    ASSERT_TRUE(screen.press("Level_2_Locked"));
    EXPECT_FALSE(screen.shown("LoadingPanel")) << "a locked level starts nothing";
    EXPECT_TRUE(screen.shown("LevelSelectionPanel"));
    ASSERT_TRUE(screen.press("LevelSelectionBack"));
    EXPECT_TRUE(screen.shown("CharacterSelectionPanel"));
}

}  // namespace
}  // namespace sb::test
