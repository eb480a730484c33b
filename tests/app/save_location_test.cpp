// Where a run stores: a game in a window keeps the player's save, --prefs names a file for any run,
// and a run without a window (headless, or no display to open one on) leaves the player's data
// folder untouched, storing into a throwaway folder that is gone when the run ends.
#include "app/save_location.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include <gtest/gtest.h>

#include "tests/support/run_program.hpp"

namespace sb::app {
namespace {

TEST(SaveLocation, OnlyAGameInAWindowUsesThePlayersSave) {
    struct Case {
        bool inWindow;
        bool prefsFileNamed;
        SaveLocation expected;
    };
    const Case cases[] = {
        {true, false, SaveLocation::PlayerSave},
        {true, true, SaveLocation::NamedFile},
        {false, true, SaveLocation::NamedFile},
        {false, false, SaveLocation::Throwaway},  // --headless, or a window that could not open
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseSaveLocation(c.inWindow, c.prefsFileNamed), c.expected)
            << "in a window: " << c.inWindow << ", --prefs: " << c.prefsFileNamed;
}

TEST(SaveLocation, AThrowawayFolderIsGoneWithWhatItHolds) {
    std::filesystem::path where;
    {
        ThrowawayFolder folder;
        ASSERT_FALSE(folder.path().empty()) << folder.error();
        where = folder.path();
        std::filesystem::create_directories(where / "deeper");
        std::ofstream(where / "deeper" / "prefs.json") << "{}";
    }
    EXPECT_FALSE(std::filesystem::exists(where));
}

// Sets an environment variable (or unsets it) for the life of the object.
class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(SaveLocation, ARunWithoutAWindowLeavesThePlayersSaveUntouched) {
    const std::vector<std::string> runs[] = {
        {"--headless", "--level", "1", "--bot", "idle", "--frames", "30", "--report", "-"},
        // A window is asked for, and there is no display to open it on.
        {"--level", "1", "--bot", "idle", "--frames", "30", "--report", "-"},
    };
    for (const auto& args : runs) {
        test::TempDir home;
        std::filesystem::create_directories(home.file("tmp"));
        const std::string dataHome = home.file("data");
        EnvironmentVariable xdg("XDG_DATA_HOME", dataHome);
        EnvironmentVariable homeVar("HOME", home.path());
        EnvironmentVariable tmp("TMPDIR", home.file("tmp"));
        EnvironmentVariable display("DISPLAY", std::nullopt);
        EnvironmentVariable wayland("WAYLAND_DISPLAY", std::nullopt);
        const test::ProgramRun run = test::runProgram(STREETBRAWL_PROGRAM, args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto report = nlohmann::json::parse(run.out, nullptr, false);
        ASSERT_TRUE(report.is_object()) << run.out;
        // The run did store (the level's items are filled in at its start), somewhere else.
        EXPECT_EQ(report["stored"]["Intant_Power_Kill"], 2) << testing::PrintToString(args);
        EXPECT_FALSE(std::filesystem::exists(dataHome + "/streetbrawl")) << testing::PrintToString(args);
        EXPECT_FALSE(std::filesystem::exists(home.file(".local"))) << testing::PrintToString(args);
        EXPECT_TRUE(std::filesystem::is_empty(home.file("tmp")))
            << "the throwaway folder outlived the run: " << testing::PrintToString(args);
    }
}

}  // namespace
}  // namespace sb::app
