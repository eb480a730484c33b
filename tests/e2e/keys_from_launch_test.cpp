// A person with only a keyboard, in the real program on the real content: from launch through the
// consent question, the language, the main menu, the fighter screen and the level selection into
// level 1, back to the menu through the pause panel's Home, and out of the game through the exit
// question.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/run_program.hpp"

namespace sb::test {
namespace {

const std::string kProgram = STREETBRAWL_PROGRAM;

TEST(KeysFromLaunch, EnterArrowsAndEscapeLeadFromLaunchIntoALevelBackToTheMenuAndOutOfTheGame) {
    TempDir dir;
    // The arrows select the first control of the panel on top when nothing there is selected yet,
    // then move; Enter presses the selection (or the control the controls file gives it). The pause
    // brings the game's own interstitial, which Escape closes.
    const std::string steps = R"steps([
        {"key": "Enter"},
        {"until": "@main_menu_1.language_selection_panel(1)",
                      "timeout" : 60
},
        {"key": "Down"}, {"key": "Enter"},
        {"until": "@main_menu_1.play_btn_presssed_G3", "timeout": 60},
        {"key": "Down"}, {"key": "Enter"},
        {"until": "@character_selection.next_pressed", "timeout": 60},
        {"key": "Down"}, {"key": "Down"}, {"key": "Right"}, {"key": "Enter"},
        {"until": "@level_selection_locking.level_btn_pressed(1)", "timeout": 60},
        {"key": "Down"}, {"key": "Enter"},
        {"until": "StartPanel", "timeout": 60},
        {"key": "Enter"}, {"wait": 12},
        {"key": "Escape"},
        {"until": "@Custom_Interstitial.close_btn", "timeout": 60},
        {"key": "Escape"},
        {"until": "@IngameGui.home_btn_pressed", "timeout": 60},
        {"key": "Down"}, {"key": "Down"}, {"key": "Down"}, {"key": "Enter"},
        {"until": "@main_menu_1.exit_rate", "timeout": 60},
        {"key": "Escape"},
        {"until": "@main_menu_1.yes_or_no(0)", "timeout": 60},
        {"key": "Right"}, {"key": "Right"}, {"key": "Enter"}])steps";
    std::ofstream(dir.file("keys.json")) << steps;
    const auto run =
        runProgram(kProgram, {"--headless", "--input", dir.file("keys.json"), "--frames", "20000", "--prefs",
                              dir.file("prefs.json"), "--report", dir.file("report.json")});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto report = nlohmann::json::parse(readFile(dir.file("report.json")));
    EXPECT_EQ(report["outcome"], "quit") << report["screen"].dump(2);
    EXPECT_EQ(report["scene"], "main_menu");
    const auto stored = nlohmann::json::parse(readFile(dir.file("prefs.json")));
    EXPECT_EQ(stored["int"]["UserConsent"], 1);
    EXPECT_EQ(stored["int"]["yes_no_rate_us"], 0) << "the exit question was answered no";
}

}  // namespace
}  // namespace sb::test
