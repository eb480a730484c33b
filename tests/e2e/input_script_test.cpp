// Scripted input through the real program, on a small menu scene: the steps press what a player
// could press, a step that cannot be done ends the run with exit code 3, a bad script is refused
// before the run, the report shows the screen, and a quit ends the run with the store on disk.
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include <gtest/gtest.h>

#include "tests/e2e/menu_fixture.hpp"
#include "tests/support/run_program.hpp"

namespace sb::test {
namespace {

const std::string kProgram = STREETBRAWL_PROGRAM;

using menu_fixture::MenuContent;

// What one scripted run left behind, read back from its files. A json field stays null when its
// file came back empty, and the bad-script test relies on that to show that no report was written.
struct ScriptRun {
    ProgramRun run;
    nlohmann::json report;
    // Kept in trace order, so the tests can compare the sequence of calls and measure the frames
    // between two of them.
    std::vector<nlohmann::json> bindings;  // the trace's "binding" lines: frame, object, op, arg
    nlohmann::json prefs;
};

// Runs the program once on its own content, script and store, so nothing carries over from one
// call to the next. The steps go in as given, brackets included, which lets a test pass a broken
// script. A headless game second is 60 frames, so the default limit is about three seconds of
// play.
ScriptRun runScript(const std::string& steps, const std::string& frames = "180") {
    // Both folders are locals of this call: whatever a test wants to look at has to be read into
    // the result before the return.
    MenuContent content;
    TempDir dir;
    // The unnamed stream closes at the end of this statement, so the script is fully on disk
    // before the program starts.
    std::ofstream(dir.file("steps.json")) << steps;
    ScriptRun out;
    out.run =
        runProgram(kProgram, {"--headless", "--content", content.root(), "--scene", "menu", "--frames",
                              frames, "--input", dir.file("steps.json"), "--report", dir.file("report.json"),
                              "--trace", dir.file("trace.jsonl"), "--prefs", dir.file("prefs.json")});
    const std::string report = readFile(dir.file("report.json"));
    // Parsing an empty text would throw, so a run refused before it began skips this and leaves
    // the report null.
    if (!report.empty()) out.report = nlohmann::json::parse(report);
    std::istringstream trace(readFile(dir.file("trace.jsonl")));
    for (std::string line; std::getline(trace, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event["kind"] == "binding") out.bindings.push_back(event);
    }
    const std::string prefs = readFile(dir.file("prefs.json"));
    // Unlike the report, a malformed store does not throw here: it gives a discarded value, and
    // the failure shows in the test's own expectations.
    if (!prefs.empty()) out.prefs = nlohmann::json::parse(prefs, nullptr, false);
    return out;
}

// Flattens each binding to its name, a space and its argument as JSON. The dump keeps the quotes
// of a string, hence ShowMenu "Main" in the expected lists; a null argument leaves just the name
// and the space.
std::vector<std::string> calls(const ScriptRun& run) {
    std::vector<std::string> out;
    for (const auto& b : run.bindings)
        out.push_back(b["name"].get<std::string>() + " " +
                      (b["arg"].is_null() ? std::string() : b["arg"].dump()));
    return out;
}

TEST(InputScript, StepsPressWhatAPlayerCouldPress) {
    // Ends in a comma so that a case can append its own steps; the loop adds the list's brackets.
    // The two seconds of timeout leave room for the splash, which takes one.
    const std::string start = R"({"until": "Open", "timeout": 2}, {"tap": "Open"}, )";
    struct Case {
        const char* what;
        std::string steps;
        std::string panel;  // the screen shown at the end
        std::vector<std::string> calls;
    };
    // The case by operation needs the js delimiter on its raw string, because its text contains a
    // parenthesis followed by a quote, which would end a plain one.
    const Case cases[] = {
        {"tap by name",
         start + R"({"tap": "Play"})",
         "Settings",
         {"ShowMenu \"Main\"", "ShowMenu \"Settings\""}},
        {"tap by path from the canvas root",
         start + R"({"tap": "Main/Play"}, {"tap": "Menu/Settings/Back"})",
         "Main",
         {"ShowMenu \"Main\"", "ShowMenu \"Settings\"", "ShowMenu \"Main\""}},
        {"tap by operation and argument",
         start + R"js({"tap": "@UIManager.ShowMenu(\"Settings\")"})js",
         "Settings",
         {"ShowMenu \"Main\"", "ShowMenu \"Settings\""}},
        {"key presses its control",
         start + R"({"key": "K"})",
         "Settings",
         {"ShowMenu \"Main\"", "ShowMenu \"Settings\""}},
        {"wait, then nothing more", start + R"({"wait": 0.5})", "Main", {"ShowMenu \"Main\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ScriptRun run = runScript("[" + c.steps + "]");
        ASSERT_EQ(run.run.exitCode, 0) << run.run.err;
        EXPECT_EQ(calls(run), c.calls);
        // Just the third place changes between the cases. The extra parentheses keep the commas
        // inside the braces from splitting the macro's arguments.
        EXPECT_EQ(run.report["screen"]["panels"],
                  (nlohmann::json{"Title", "Open", c.panel, "Covered", "Lid"}));
    }
}

TEST(InputScript, UntilWaitsForTheSplashToGoAndWaitCountsGameSeconds) {
    // The splash covers everything for one second: the tap right after the until lands then.
    const ScriptRun run =
        runScript(R"([{"until": "Open", "timeout": 3}, {"tap": "Open"}, {"wait": 1}, {"tap": "Play"}])");
    ASSERT_EQ(run.run.exitCode, 0) << run.run.err;
    ASSERT_EQ(run.bindings.size(), 2u);
    const int opened = run.bindings[0]["frame"].get<int>();
    const int played = run.bindings[1]["frame"].get<int>();
    // One second of splash is 60 frames; the four to spare are for noticing the button and for the
    // tap itself.
    EXPECT_GE(opened, 60);
    EXPECT_LE(opened, 64);
    // A second of waiting after the tap's frames, then the next tap's own two frames.
    EXPECT_GE(played - opened, 60);
    EXPECT_LE(played - opened, 64);
}

TEST(InputScript, HoldKeepsTheFingerDownAndDragSlides) {
    const ScriptRun run = runScript(
        R"([{"until": "Open", "timeout": 3}, {"tap": "Open"}, {"hold": "Hold", "seconds": 0.5},
            {"drag": "Volume", "by": [100, 0]}])");
    ASSERT_EQ(run.run.exitCode, 0) << run.run.err;
    std::vector<int> holdFrames;
    // Starts outside the range of the expected value, so a run without any slider change fails the
    // check below. Later changes overwrite earlier ones, which leaves the value at the end of the
    // drag.
    float lastVolume = -1.0f;
    for (const auto& b : run.bindings) {
        if (b["object"] == "HoldEcho") holdFrames.push_back(b["frame"].get<int>());
        if (b["name"] == "on_slider_change") lastVolume = b["arg"].get<float>();
    }
    ASSERT_EQ(holdFrames.size(), 2u);
    // Half a second is 30 frames between the two bindings, with two frames of tolerance.
    EXPECT_GE(holdFrames[1] - holdFrames[0], 30);
    EXPECT_LE(holdFrames[1] - holdFrames[0], 32);
    // Down on the middle of a 400-unit track, slid a quarter of it to the right.
    EXPECT_NEAR(lastVolume, 0.75f, 0.02f);
    // The same value must also have reached the store's file, not just the slider's binding.
    EXPECT_NEAR(run.prefs["float"]["sound_value"].get<double>(), 0.75, 0.02) << run.prefs.dump();
}

TEST(InputScript, AStepThatCannotBeDoneEndsTheRunWithCodeThree) {
    struct Case {
        std::string steps;
        std::string message;
    };
    const std::string open = R"({"until": "Open", "timeout": 3}, {"tap": "Open"}, )";
    // Steps count from 0, so a case behind the two opening steps fails at step 2. The last two
    // cases leave the opening out: one meets the splash still up, the other waits for a control
    // that does not appear. The message prints the step as JSON with its keys sorted, which puts
    // "timeout" before "until".
    const Case cases[] = {
        {open + R"({"tap": "Ghost"})", "step 2 {\"tap\":\"Ghost\"}: there is no control \"Ghost\""},
        {open + R"({"tap": "Hidden"})", "step 2 {\"tap\":\"Hidden\"}: the control \"Hidden\" is hidden"},
        {open + R"({"tap": "Covered"})", "the control \"Covered\" is covered by \"Lid\""},
        {open + R"({"tap": "Locked"})", "the control \"Locked\" is not interactable"},
        {R"({"tap": "Open"})", "step 0 {\"tap\":\"Open\"}: the control \"Open\" is covered by \"Splash\""},
        {R"({"until": "Back", "timeout": 0.5})",
         "step 0 {\"timeout\":0.5,\"until\":\"Back\"}: \"Back\" did not show within 0.5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // Ten seconds of frames, far more than any case needs, so a low frame count in the report
        // proves that the failed step ended the run.
        const ScriptRun run = runScript("[" + c.steps + "]", "600");
        EXPECT_EQ(run.run.exitCode, 3) << run.run.err;
        // Checked apart from the message because some cases leave the step number out of theirs.
        EXPECT_NE(run.run.err.find("steps.json: step "), std::string::npos) << run.run.err;
        EXPECT_NE(run.run.err.find(c.message), std::string::npos) << run.run.err;
        // The run stopped there, long before its frame limit.
        EXPECT_LT(run.report["frames"].get<int>(), 200);
    }
    // The controls a player could have pressed are named.
    const ScriptRun ghost = runScript("[" + open + R"({"tap": "Ghost"})" + "]");
    // Just the start of the list is matched, so controls added to the scene after these two do not
    // break the test.
    EXPECT_NE(
        ghost.run.err.find("the controls on the screen: \"Open\" (@UIManager.ShowMenu(\"Main\")), \"Play\""),
        std::string::npos)
        << ghost.run.err;
}

TEST(InputScript, ABadScriptIsRefusedBeforeTheRunWithFileAndPath) {
    struct Case {
        std::string steps;
        std::string message;
    };
    // The path after the file name gives the step's index and then the field: /1 is the second
    // step. For the cut-off JSON just the file name is expected, not the parser's wording. Zero is
    // a valid length for a hold but not for a timeout.
    const Case cases[] = {
        {"[{\"tap\": \"Play\"", "steps.json: "},
        {R"({"tap": "Play"})", "steps.json: /: expected a list of steps"},
        {R"([{"tap": "Play"}, {"jump": 2}])", "steps.json: /1: expected a step ("},
        {R"([{"hold": "Play"}])", "steps.json: /0: a \"hold\" step needs \"seconds\" (seconds)"},
        {R"([{"hold": "Play", "seconds": -1}])",
         "steps.json: /0/hold/seconds: expected a number of seconds of 0 or more"},
        {R"([{"drag": "Volume", "by": [1]}])", "steps.json: /0/drag/by: expected [DX, DY] in canvas units"},
        {R"([{"key": "Q2"}])", "steps.json: /0/key: no key is named \"Q2\" (known: "},
        {R"([{"until": "Back", "timeout": 0}])",
         "steps.json: /0/until/timeout: expected a number of seconds above 0"},
        {R"([{"tap": "@UIManager"}])", "steps.json: /0/tap: \"@UIManager\" is not @Type.operation"},
        {R"([{"tap": "Play", "wait": 1}])",
         "steps.json: /0: a step does one thing; it has both \"tap\" and \"wait\""},
        {R"([{"tap": "Play", "seconds": 1}])",
         "steps.json: /0/seconds: unknown field \"seconds\" in a \"tap\" step"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const ScriptRun run = runScript(c.steps);
        // A refused script gives 2, which sets it apart from the 3 of a step that failed during
        // play.
        EXPECT_EQ(run.run.exitCode, 2);
        EXPECT_NE(run.run.err.find(c.message), std::string::npos) << run.run.err;
        EXPECT_TRUE(run.report.is_null()) << "no run, no report";
    }
}

TEST(InputScript, TheReportShowsTheScreen) {
    const ScriptRun run = runScript(R"([{"until": "Open", "timeout": 3}, {"tap": "Open"}, {"tap": "Play"}])");
    ASSERT_EQ(run.run.exitCode, 0) << run.run.err;
    const nlohmann::json& screen = run.report["screen"];
    EXPECT_EQ(screen["scene"], "menu");
    // The canvas root's switched-on children: the splash has gone, the lid stays over its button.
    EXPECT_EQ(screen["panels"], (nlohmann::json{"Title", "Open", "Settings", "Covered", "Lid"}));
    // Top to bottom; LEFT and RIGHT share a line though not quite level.
    EXPECT_EQ(screen["texts"], (nlohmann::json{"STREET MENU", "SETTINGS", "LEFT", "RIGHT"}));
    // "Covered" is among the panels but not among the controls, since the lid lies over it. The
    // size is asserted first because the lines below index into the list.
    ASSERT_EQ(screen["controls"].size(), 2u) << screen.dump();
    EXPECT_EQ(screen["controls"][0]["name"], "Open");
    EXPECT_EQ(screen["controls"][1]["name"], "Back");
    // The same form of path that a tap step accepts, starting at the canvas root.
    EXPECT_EQ(screen["controls"][1]["path"], "Menu/Settings/Back");
    EXPECT_EQ(screen["controls"][1]["click"], "@UIManager.ShowMenu(\"Main\")");
}

TEST(InputScript, AQuitEndsTheRunWithTheStoreOnDisk) {
    const ScriptRun run = runScript(
        R"([{"until": "Open", "timeout": 3}, {"tap": "Open"}, {"drag": "Volume", "by": [-100, 0]}, {"tap": "Quit"}])",
        "600");
    ASSERT_EQ(run.run.exitCode, 0) << run.run.err;
    EXPECT_EQ(run.report["outcome"], "quit");
    // Well under the limit of 600: about 60 frames go to the splash, the rest to the taps and the
    // drag.
    EXPECT_LT(run.report["frames"].get<int>(), 120);
    // From the middle, 100 units left on the 400-unit track: 0.5 - 0.25 = 0.25. Finding it in the
    // file shows that the change was saved although the run ended by quitting.
    EXPECT_NEAR(run.prefs["float"]["sound_value"].get<double>(), 0.25, 0.02) << run.prefs.dump();
}

}  // namespace
}  // namespace sb::test
