// Recording a run of the whole program and playing it back: a brawler's level comes out of its
// replay with the same report and state, and a replay that cannot come out the same (other content,
// a file cut off, a frame changed) says so and where.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/run_program.hpp"

namespace sb::test {
namespace {

const std::string kProgram = STREETBRAWL_PROGRAM;

// The wall time is the one field that may differ between two equal runs. The report is taken by
// value, so erasing the field leaves the caller's copy whole.
nlohmann::json withoutWallSeconds(nlohmann::json report) {
    report.erase("wall_seconds");
    return report;
}

// The newlines are dropped, so a last line without one looks like a whole line here. Tests that
// care about a cut end work on the raw text instead.
std::vector<std::string> linesOf(const std::string& file) {
    std::vector<std::string> lines;
    std::istringstream in(readFile(file));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Every line gets a newline, the last one too, so a file written here never looks cut off.
void writeLines(const std::string& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
}

// One recorded brawler play of level 1, shared by the cases that replay it as it is or spoilt.
class Replays : public ::testing::Test {
  protected:
    // Runs once, before the first case, because playing the level is the slow part. dir_ has to be
    // set first, as file() reads it. The exit code is not judged here: cases that build on the
    // recording assert it themselves.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        recordRun_ = new ProgramRun(
            runProgram(kProgram, {"--headless", "--level", "1", "--bot", "brawler", "--seed", "3", "--record",
                                  file("level1.sbr"), "--report", file("recorded.json")}));
    }
    static void TearDownTestSuite() {
        delete recordRun_;
        delete dir_;
    }
    static std::string file(const std::string& name) { return dir_->file(name); }

    // Every replay writes the same replayed.json, so a case has to read it before the next replay,
    // and one left by an earlier case may still be there.
    static ProgramRun replay(const std::string& replayFile, std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--replay", replayFile, "--report", file("replayed.json")};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProgram(kProgram, args);
    }

    // GoogleTest makes a new fixture object for each case, so what they share has to be static.
    static TempDir* dir_;
    static ProgramRun* recordRun_;
};
TempDir* Replays::dir_ = nullptr;
ProgramRun* Replays::recordRun_ = nullptr;

TEST_F(Replays, ALevelPlayedByTheBrawlerReplaysToTheSameReportAndState) {
    ASSERT_EQ(recordRun_->exitCode, 0) << recordRun_->err;
    const auto recorded = nlohmann::json::parse(readFile(file("recorded.json")));
    ASSERT_EQ(recorded["outcome"], "won") << recorded.dump(2);

    // Recording changes nothing in the run itself.
    const ProgramRun plain = runProgram(kProgram, {"--headless", "--level", "1", "--bot", "brawler", "--seed",
                                                   "3", "--report", file("plain.json")});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    // The two runs differ only in --record and the report's name. Everything in the reports but
    // the wall time has to agree.
    EXPECT_EQ(withoutWallSeconds(nlohmann::json::parse(readFile(file("plain.json")))),
              withoutWallSeconds(recorded));

    // The file is one JSON record a line: a header first, then frames with checks among them, and
    // an end record last. The size is asserted before front() and back() are used.
    const std::vector<std::string> lines = linesOf(file("level1.sbr"));
    ASSERT_GT(lines.size(), 3u);
    const auto header = nlohmann::json::parse(lines.front());
    EXPECT_EQ(header["streetbrawl_replay"], 1);
    EXPECT_EQ(header["seed"], 3);
    EXPECT_EQ(header["host"], "headless");
    EXPECT_EQ(header["screen"], nlohmann::json::array({1280, 720}));
    // The header keeps the arguments that shape the play. The output files are left out, and
    // --headless appears as the host instead.
    EXPECT_EQ(header["run"]["args"],
              nlohmann::json::array({"--level", "1", "--bot", "brawler", "--seed", "3"}));
    const auto end = nlohmann::json::parse(lines.back());
    ASSERT_TRUE(end.contains("end")) << lines.back();
    // The end record carries the recording's own report, which is what a replay can be compared
    // with when the original report file is gone.
    EXPECT_EQ(withoutWallSeconds(end["report"]), withoutWallSeconds(recorded));
    int checks = 0;
    // contains() counts as 0 or 1, so this adds up the check records.
    for (const std::string& line : lines) checks += nlohmann::json::parse(line).contains("check");
    // About one check a second of the level's play.
    EXPECT_NEAR(checks, recorded["real_seconds"].get<double>(), 2.0);

    const ProgramRun run = replay(file("level1.sbr"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The expected frame and hash are taken from the end record, so the test holds for any length
    // of play.
    EXPECT_NE(run.err.find("the replay matches the recording: the same report and frame " +
                           std::to_string(end["end"].get<int>()) + ", state hash " +
                           end["hash"].get<std::string>()),
              std::string::npos)
        << run.err;
    EXPECT_EQ(withoutWallSeconds(nlohmann::json::parse(readFile(file("replayed.json")))),
              withoutWallSeconds(recorded));
}

TEST_F(Replays, AReplayOnOtherContentIsRefusedWithTheReason) {
    ASSERT_EQ(recordRun_->exitCode, 0) << recordRun_->err;
    const std::filesystem::path changed = file("content");
    std::filesystem::copy(STREETBRAWL_CONTENT_DIR, changed, std::filesystem::copy_options::recursive);
    // A newline at the end changes no value in the JSON, so this shows that content is compared by
    // its bytes and not by its meaning. It is done on a copy to leave the project's files alone.
    std::ofstream(changed / "settings" / "startup.json", std::ios::app) << "\n";
    // An earlier case may have left this file, which would make the check below fail. Removing a
    // file that is not there is no error.
    std::filesystem::remove(file("replayed.json"));
    const ProgramRun run = replay(file("level1.sbr"), {"--content", changed.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("it was recorded on other content"), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(file("replayed.json"))) << "refused before it started";
}

TEST_F(Replays, ACutOffFileReplaysToItsLastWholeFrameAndSaysWhereItEnded) {
    ASSERT_EQ(recordRun_->exitCode, 0) << recordRun_->err;
    // As a program that died while writing frame 1001 leaves it.
    std::vector<std::string> lines = linesOf(file("level1.sbr"));
    std::string cut;
    for (const std::string& line : lines) {
        // Records without a "frame" read as 0 and are copied whole. Frames 1 to 1000 keep their
        // newlines; of frame 1001 only the first half of the line is written, with no newline. The
        // recorded play has to be longer than 1000 frames for the cut to happen.
        if (nlohmann::json::parse(line).value("frame", 0) == 1001) {
            cut += line.substr(0, line.size() / 2);
            break;
        }
        cut += line + "\n";
    }
    std::ofstream(file("cut.sbr"), std::ios::binary | std::ios::trunc) << cut;
    const ProgramRun run = replay(file("cut.sbr"));
    // A cut file is still a successful replay of what it holds, so the exit code is 0.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("the recording ends after frame 1000, where the file is cut off"),
              std::string::npos)
        << run.err;
    const auto report = nlohmann::json::parse(readFile(file("replayed.json")));
    EXPECT_EQ(report["frames"], 1000);
    // The frames end before the level does, so there is no result yet.
    EXPECT_EQ(report["outcome"], "running");
}

// Killed in the middle of a frame, as a crash kills it (here its processor time runs out), the
// program leaves every frame it started, and the file replays to there.
TEST_F(Replays, AProgramThatDiesLeavesAFileThatReplaysToWhereItDied) {
    // The limit counts processor time, not time on the clock. Twelve levels give the program more
    // work than two seconds allow, so it is still playing when the limit strikes.
    const ProgramRun killed =
        runProgram("/usr/bin/prlimit", {"--cpu=2", kProgram, "--headless", "--bot", "brawler", "--levels",
                                        "12", "--record", file("killed.sbr")});
    // --cpu=2 sets the soft and the hard limit alike. The soft one sends SIGXCPU and the hard one
    // SIGKILL, and either may end the process; 128 plus the signal's number is how that shows in
    // the exit code.
    ASSERT_TRUE(killed.exitCode == 128 + SIGXCPU || killed.exitCode == 128 + SIGKILL)
        << "killed by the limit, not ended: " << killed.exitCode << " " << killed.err;
    // The frames whose lines are whole (ended by their newline).
    std::string text = readFile(file("killed.sbr"));
    // Drops the unfinished last line. With no newline at all, rfind() gives npos, adding 1 wraps
    // to 0 and the whole text goes, so the count below stays 0 and the assertion fails.
    text.erase(text.rfind('\n') + 1);
    int frames = 0;
    std::istringstream whole(text);
    // rfind() from position 0 only tests the start of the line. It relies on the program writing
    // "frame" as the first key, with no space after the colon.
    for (std::string line; std::getline(whole, line);) frames += line.rfind("{\"frame\":", 0) == 0;
    ASSERT_GT(frames, 60);
    const ProgramRun run = replay(file("killed.sbr"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The text would also match a longer number that begins with the same digits; the report's
    // frame count below settles it exactly.
    EXPECT_NE(run.err.find("the recording ends after frame " + std::to_string(frames)), std::string::npos)
        << run.err;
    EXPECT_EQ(nlohmann::json::parse(readFile(file("replayed.json")))["frames"], frames);
}

// Made by another build, too: that is said before it plays, and the checks tell the rest.
TEST_F(Replays, AChangedFrameIsFoundAtTheNextCheck) {
    ASSERT_EQ(recordRun_->exitCode, 0) << recordRun_->err;
    std::vector<std::string> lines = linesOf(file("level1.sbr"));
    // The ordered type keeps the header's keys in their recorded order, where the plain one would
    // sort them. Only the build changes.
    auto header = nlohmann::ordered_json::parse(lines.front());
    header["build"] = "gnu-build-id:00";
    lines.front() = header.dump();
    int checkBefore = 0, checkAfter = 0;
    for (std::string& line : lines) {
        auto record = nlohmann::json::parse(line);
        // Just this one line is rewritten; the others stay as they were recorded, including the
        // checks, which still hold the state of the unspoilt play.
        if (record.value("frame", 0) == 700) {
            record["dt"] = record["dt"].get<double>() * 2;  // one stalled frame
            line = record.dump();
        }
        // Leaves the last check before frame 700 and the first one at or after it. With checks at
        // 660 and 720, for example, the message would have to name frames 661-720. A check at 700
        // itself counts as after, since it already sees the changed frame.
        if (record.contains("check")) (record["check"] < 700 ? checkBefore : checkAfter) = record["check"];
        if (checkAfter) break;
    }
    writeLines(file("changed.sbr"), lines);
    const ProgramRun run = replay(file("changed.sbr"));
    // A replay that ran but came out differently has its own code, 4, apart from the 1 of a file
    // that is refused.
    EXPECT_EQ(run.exitCode, 4) << run.err;
    const size_t otherBuild =
        run.err.find("it was recorded by another build of the program (gnu-build-id:00;");
    const size_t differs =
        run.err.find("the replay differs from the recording at frame " + std::to_string(checkAfter));
    EXPECT_NE(otherBuild, std::string::npos) << run.err;
    EXPECT_NE(differs, std::string::npos) << run.err;
    // The position in the error text stands for the order in which the messages were printed. Both
    // are known to be found by the checks above.
    EXPECT_LT(otherBuild, differs) << "said before it starts";
    EXPECT_NE(run.err.find("the first frame that differs is one of frames " +
                           std::to_string(checkBefore + 1) + "-" + std::to_string(checkAfter)),
              std::string::npos)
        << run.err;
    const auto report = nlohmann::json::parse(readFile(file("replayed.json")));
    EXPECT_EQ(report["frames"], checkAfter) << "it stops at the check that differs";
}

TEST_F(Replays, BadReplayArgumentsAndFilesAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        std::string fileText;  // written to bad.sbr when not empty
        int exitCode;
        std::string message;
    };
    // A header good enough to be accepted, so that the cases that add a second line to it fail on
    // that line and not on the first.
    const std::string header =
        R"({"streetbrawl_replay": 1, "build": "b", "seed": 1, "content": "c", "store": {}, "screen": [1280, 720],)"
        R"( "host": "headless", "date": "2027-01-01", "network": false, "run": {"args": []}})";
    const std::vector<Case> cases = {
        {{"--replay", file("level1.sbr"), "--level", "2"}, "", 2, "\"--level\" cannot go with it"},
        {{"--replay-window"}, "", 2, "--replay-window needs --replay FILE"},
        {{"--replay", file("level1.sbr"), "--replay-window"},
         "",
         1,
         "it was recorded without a window, and drawing it would change the play"},
        {{"--replay", file("none.sbr")}, "", 1, "none.sbr: cannot be read"},
        {{"--replay", file("bad.sbr")},
         "{\"frame\": 1}\n",
         1,
         "bad.sbr: line 1: this is not a streetbrawl replay file"},
        {{"--replay", file("bad.sbr")},
         header + "\n{\"frame\": 2, \"dt\": 0.1}\n",
         1,
         "bad.sbr: line 2: frame 2 where frame 1 comes next"},
        {{"--replay", file("bad.sbr")},
         header + "\n{\"frame\": 1, \"dt\": 0.1, \"keys\": [{\"key\": \"Q2\"}]}\n",
         1,
         "bad.sbr: line 2: keys/key: no key is named \"Q2\""},
    };
    for (const Case& c : cases) {
        // Each text replaces the one of the case before. The stream closes at the end of the
        // statement, so the program finds the file complete.
        if (!c.fileText.empty()) std::ofstream(file("bad.sbr"), std::ios::trunc) << c.fileText;
        const ProgramRun run = runProgram(kProgram, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.back() << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace sb::test
