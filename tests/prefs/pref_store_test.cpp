// The preference store: values across restarts, defaults and type rules, end-of-frame saving,
// damaged files and the --pref command-line values.
#include "engine/prefs/pref_store.hpp"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/log.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_arguments.hpp"
#include "engine/prefs/pref_file.hpp"

#include "tests/support/run_program.hpp"

namespace sb {
namespace {

// Gives each test its own folder and plays the life of the game in it: launch() starts a store,
// endFrame() makes it save, quit() ends the run, and a second launch() reads back what reached the
// disk. launch() must come before endFrame(), which uses the World it makes. The file path is set
// on the PrefStore class rather than on a store, so it holds across launches until a test points
// it elsewhere.
class PrefStoreTest : public ::testing::Test {
  protected:
    PrefStoreTest() { PrefStore::useFile(file()); }
    // The path is shared by the whole process, so it is cleared for the tests that follow.
    ~PrefStoreTest() override { PrefStore::useFile({}); }

    std::string file() const { return dir_.file("prefs.json"); }
    // A launch of the game: a fresh World whose store reads the file.
    PrefStore& launch() {
        // The old World goes first. With the assignment alone, the new World would be built while
        // the old one was still alive.
        world_.reset();
        world_ = std::make_unique<World>();
        return world_->system<PrefStore>();
    }
    // Runs one frame of a 60th of a second, at whose end the store saves.
    void endFrame() { world_->frame(1.0 / 60.0); }
    // Destroys the World without running another frame.
    void quit() { world_.reset(); }
    // Finds damaged files that a store has set aside, by the fixed start of their name; what
    // follows the dash is left open.
    std::vector<std::filesystem::path> asideFiles() const {
        std::vector<std::filesystem::path> out;
        for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
            if (e.path().filename().string().rfind("prefs.json.damaged-", 0) == 0) out.push_back(e.path());
        return out;
    }
    // Replaces the whole file. Binary mode keeps the bytes as given, and the temporary stream is
    // closed at the end of the statement, so a launch() after it sees the full text.
    void writeFile(const std::string& text) { std::ofstream(file(), std::ios::binary) << text; }

    // Declared before world_, so a World still running at the end of a test is destroyed before
    // its folder object.
    test::TempDir dir_;
    std::unique_ptr<World> world_;
};

TEST_F(PrefStoreTest, EveryTypeSurvivesARelaunchExactly) {
    // The values sit at the edges of their types: both int limits, 0.1f, which has no exact binary
    // form, a float near the lowest finite one, and 1.0e-38f, which is below the smallest normal
    // float. The strings need JSON escapes, are empty or hold UTF-8 text.
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"total_coins", 10},
        {"min", INT_MIN},
        {"max", INT_MAX},
        {"percentage", 0.1f},
        {"huge", -3.4e38f},
        {"tiny", 1.0e-38f},
        {"Music", std::string("no")},
        {"empty", std::string()},
        {"quoted", std::string("a \"b\"\n\\c\td")},
        {"arabic", std::string("\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7")},
    };
    PrefStore& first = launch();
    for (const auto& [key, value] : cases) first.set(key, value);
    endFrame();
    quit();

    PrefStore& again = launch();
    // Equal sizes, with each key found below, show that nothing was lost or added.
    EXPECT_EQ(again.values().size(), cases.size());
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(again.hasKey(key));
        // The getter has to fit the stored type, because another one would answer its default. The
        // float comparison is exact, not approximate.
        switch (prefTypeOf(value)) {
            case PrefType::Int:
                EXPECT_EQ(again.getInt(key), std::get<int>(value));
                break;
            case PrefType::Float:
                EXPECT_EQ(again.getFloat(key), std::get<float>(value));
                break;
            case PrefType::String:
                EXPECT_EQ(again.getString(key), std::get<std::string>(value));
                break;
        }
    }
}

TEST_F(PrefStoreTest, AbsentKeysAndOtherTypesReadAsDefaults) {
    PrefStore& store = launch();
    store.setInt("count", 7);
    store.setFloat("volume", 0.75f);
    store.setString("name", "9");

    EXPECT_FALSE(store.hasKey("never_written"));
    EXPECT_EQ(store.getInt("never_written"), 0);
    EXPECT_EQ(store.getFloat("never_written"), 0.0f);
    EXPECT_EQ(store.getString("never_written"), "");
    // A value is read only through the getter of its own type; others answer their default.
    EXPECT_EQ(store.getFloat("count"), 0.0f);
    EXPECT_EQ(store.getString("count"), "");
    EXPECT_EQ(store.getInt("volume"), 0);
    // Text is not converted, even when it looks like a number: "9" reads as 0 here.
    EXPECT_EQ(store.getInt("name"), 0);
    EXPECT_TRUE(store.hasKey("count"));

    // Writing another type replaces the value and its type.
    store.setString("count", "seven");
    EXPECT_EQ(store.getInt("count"), 0);
    EXPECT_EQ(store.getString("count"), "seven");
    EXPECT_EQ(store.typeOf("count"), PrefType::String);
}

TEST_F(PrefStoreTest, WritesReachTheDiskAtTheEndOfTheFrameThatMadeThem) {
    PrefStore& store = launch();
    store.setInt("total_coins", 10);
    // Setting a value changes memory alone; the file does not even exist until the frame ends.
    EXPECT_FALSE(std::filesystem::exists(file()));
    endFrame();
    ASSERT_TRUE(std::filesystem::exists(file()));
    EXPECT_EQ(readPrefFile(file()).values.at("total_coins"), PrefValue(10));

    store.setInt("total_coins", 25);
    // The second write is still in memory, so the disk keeps the 10 of the previous frame.
    EXPECT_EQ(readPrefFile(file()).values.at("total_coins"), PrefValue(10));
    endFrame();
    EXPECT_EQ(readPrefFile(file()).values.at("total_coins"), PrefValue(25));
    // The temporary file beside the target must not outlive the save.
    EXPECT_FALSE(std::filesystem::exists(file() + ".tmp"));
    EXPECT_FALSE(store.hasUnsavedChanges());
}

TEST_F(PrefStoreTest, WritesAppearInTheTrace) {
    std::vector<nlohmann::json> lines;
    // The sink writes to a local vector by reference, so the trace is closed below before that
    // vector goes out of scope.
    Trace::setSink([&](const nlohmann::json& line) { lines.push_back(line); });
    PrefStore& store = launch();
    store.setInt("total_coins", 30);
    store.setString("Music", "yes");
    Trace::close();
    // Two writes give two lines, so starting the store on an absent file adds none of its own.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "pref");
    EXPECT_EQ(lines[0]["name"], "total_coins");
    EXPECT_EQ(lines[0]["arg"], 30);
    EXPECT_EQ(lines[1]["name"], "Music");
    EXPECT_EQ(lines[1]["arg"], "yes");
}

// JSON has no form for infinity or NaN, so such a write is dropped and the earlier value stays.
TEST_F(PrefStoreTest, NonFiniteFloatsAreRefusedWithAWarning) {
    PrefStore& store = launch();
    store.setFloat("volume", 0.5f);
    // Capturing starts after the valid write, so the two lines counted below belong to the two
    // refused ones.
    LogCapture log;
    store.setFloat("volume", std::numeric_limits<float>::infinity());
    store.setFloat("volume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(store.getFloat("volume"), 0.5f);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_TRUE(log.containsFragment("\"volume\""));
}

// One damaged file: a label for the trace, the bytes on disk, the values that must survive, and a
// piece of the warning to expect. An empty map means that nothing could be saved.
struct DamagedCase {
    const char* name;
    const char* text;
    PrefMap salvaged;
    const char* fault;
};

TEST_F(PrefStoreTest, DamagedFilesAreKeptAsideAndWhatCanBeReadIsKept) {
    // Whole entries survive and doubtful ones are dropped. In "cut short" the text ends inside a
    // key, so both ints before it stay. A number that runs into the end of the file is dropped,
    // because its last digits may be missing: the 4 of "rank_value" could have begun 42. A bad
    // entry does not take its neighbours with it: 9999999999 exceeds an int, yet "ok" keeps its
    // -5.
    const std::vector<DamagedCase> cases = {
        {"cut short",
         "{\"int\": {\"total_coins\": 50, \"tut\": 1}, \"float\": {\"music_val",
         {{"total_coins", 50}, {"tut", 1}},
         "not valid JSON"},
        {"garbage", "\x89PNG\r\n\x1a\n garbage", {}, "not valid JSON"},
        {"empty", "", {}, "not valid JSON"},
        {"wrong kinds",
         "{\"int\": {\"a\": \"text\", \"b\": 2, \"c\": 1.5}, \"string\": {\"s\": 3, \"t\": \"ok\"}}",
         {{"b", 2}, {"t", std::string("ok")}},
         "int \"a\": expected a number, got text"},
        {"unknown section",
         "{\"bool\": {\"x\": true}, \"int\": {\"y\": 4}}",
         {{"y", 4}},
         "unknown section \"bool\""},
        {"not an object", "[1, 2]", {}, "expected an object at the top"},
        {"out of range",
         "{\"int\": {\"big\": 9999999999, \"ok\": -5}}",
         {{"ok", -5}},
         "int \"big\": out of range"},
        {"cut inside a whole number",
         "{\"int\": {\"tut\": 1, \"rank_value\": 4",
         {{"tut", 1}},
         "int \"rank_value\": cut short by the end of the file"},
        {"cut inside a decimal number",
         "{\"int\": {\"tut\": 1}, \"float\": {\"music_value\": 0.7",
         {{"tut", 1}},
         "float \"music_value\": cut short by the end of the file"},
        {"a section that is a list",
         "{\"int\": {\"total_coins\": 500}, \"string\": [\"x\", 7]}",
         {{"total_coins", 500}},
         "section \"string\" is a list, expected an object"},
        {"values inside values",
         "{\"int\": {\"a\": [2, 3], \"b\": 1}, \"string\": {\"s\": {\"t\": \"x\"}}}",
         {{"b", 1}},
         "int \"a\": expected a value, got a list"},
        {"a list at the top", "[{\"int\": {\"a\": 1}}]", {}, "expected an object at the top"},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so the copy set aside by the previous case is removed;
        // otherwise the count of one below would fail.
        for (const auto& p : asideFiles()) std::filesystem::remove(p);
        writeFile(c.text);
        // Must exist before launch(), because the store reads the file and logs its faults while
        // it starts.
        LogCapture log;
        PrefStore& store = launch();
        EXPECT_EQ(store.values(), c.salvaged);
        EXPECT_TRUE(log.containsFragment(c.fault));
        EXPECT_TRUE(log.containsFragment("kept aside as"));
        auto aside = asideFiles();
        ASSERT_EQ(aside.size(), 1u);
        // The copy holds the damaged bytes unchanged, including those that could not be read.
        EXPECT_EQ(test::readFile(aside[0].string()), c.text);
        // The salvaged values are a sound file before the first frame ends: a kill there loses nothing.
        PrefFileRead reread = readPrefFile(file());
        EXPECT_TRUE(reread.faults.empty());
        EXPECT_EQ(reread.values, c.salvaged);
        endFrame();
        // Ending a frame without new values must not alter what was salvaged.
        EXPECT_EQ(readPrefFile(file()).values, c.salvaged);
        quit();
    }
}

TEST_F(PrefStoreTest, AnUnwritableFolderIsReportedOnceAndRetried) {
    // A regular file takes the place of the parent folder, so no file can be created under it.
    const std::string blocked = dir_.file("blocked");
    std::ofstream(blocked) << "a file where the folder should be";
    PrefStore::useFile(blocked + "/prefs.json");
    LogCapture log;
    PrefStore& store = launch();
    store.setInt("total_coins", 3);
    endFrame();
    // The second frame fails to save as well, but must not log the failure again.
    endFrame();
    const auto failures = std::count_if(log.lines().begin(), log.lines().end(), [](const LogLine& l) {
        return l.text.find("preferences not saved") != std::string::npos;
    });
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(store.hasUnsavedChanges());
    // With the obstacle gone, the next frame creates the folder and saves. No value is set in
    // between: the changes still marked as unsaved are what cause the new attempt.
    std::filesystem::remove(blocked);
    endFrame();
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(readPrefFile(blocked + "/prefs.json").values.at("total_coins"), PrefValue(3));
}

TEST_F(PrefStoreTest, AFolderWhereTheFileShouldBeIsReportedAndLeftAlone) {
    // A folder at the file's own path can be neither read nor replaced as a file. Unlike a damaged
    // file, it is not moved aside, and its content stays.
    std::filesystem::create_directory(file());
    std::ofstream(file() + "/keep.txt") << "not ours";
    LogCapture log;
    PrefStore& store = launch();
    store.setInt("total_coins", 1);
    endFrame();
    EXPECT_TRUE(log.containsFragment("is not a file"));
    EXPECT_TRUE(log.containsFragment("preferences not saved"));
    EXPECT_TRUE(asideFiles().empty());
    EXPECT_EQ(test::readFile(file() + "/keep.txt"), "not ours");
    quit();
    std::filesystem::remove_all(file());
}

// Runs `scenario` as a user that file permissions apply to: as root, in a child process that drops
// to the unprivileged "nobody" (65534); its failures fail the test.
template <class Scenario>
void runUnprivileged(Scenario scenario) {
    // Root passes permission checks, so the scenario would prove nothing there. Other users run it
    // directly in this process.
    if (::geteuid() != 0) return scenario();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, so it neither runs the fixture's destructor on the folder it
    // shares with the parent nor goes on to further tests. Failures recorded in its memory do not
    // reach the parent, so the exit code carries them: 0 for passed, 1 for a failed check, 2 when
    // root could not be dropped.
    if (child == 0) {
        // The group goes first: once the user is no longer root, changing the group is not
        // permitted.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        if (dropped) scenario();
        ::_exit(!dropped ? 2 : ::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, so that case fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged run failed (2: it could not drop root)";
}

// A file the program may not read is not damaged: it is reported, left in place, never written over,
// and the run goes on with the values it sets.
TEST_F(PrefStoreTest, AFileThatCannotBeReadIsReportedAndNeverWrittenOver) {
    const std::string text = "{\"int\": {\"total_coins\": 900}}";
    writeFile(text);
    // The file is closed to its user while the folder is open to everyone. A replacement could
    // therefore be put in its place, and the text stays the same only because the store refuses to
    // write.
    std::filesystem::permissions(file(), std::filesystem::perms::none);
    std::filesystem::permissions(dir_.path(), std::filesystem::perms::all);
    runUnprivileged([&] {
        LogCapture log;
        PrefStore& store = launch();
        EXPECT_TRUE(log.containsFragment("cannot be read"));
        EXPECT_FALSE(log.containsFragment("kept aside"));
        store.setInt("total_coins", 5);
        endFrame();
        EXPECT_EQ(store.getInt("total_coins"), 5);
        // An explicit save is refused too, not just the one at the end of a frame.
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(log.containsFragment("preferences not saved"));
        quit();
    });
    // Lets an ordinary user read the file again for the comparison below.
    std::filesystem::permissions(file(),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(test::readFile(file()), text);
    EXPECT_TRUE(asideFiles().empty());
}

// A FIFO is refused like any node that is not a regular file; a symbolic link is written through
// to its target, which is replaced, and stays a link.
TEST_F(PrefStoreTest, OnlyRegularFilesAreWrittenAndLinksAreWrittenThrough) {
    const std::string fifo = dir_.file("pipe");
    // Opening a FIFO for reading normally waits for a writer, so the store has to recognise the
    // kind of node instead of just opening it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    PrefStore::useFile(fifo);
    {
        LogCapture log;
        PrefStore& store = launch();
        store.setInt("total_coins", 3);
        endFrame();
        EXPECT_TRUE(log.containsFragment("is not a file"));
        EXPECT_TRUE(log.containsFragment("preferences not saved"));
        EXPECT_TRUE(std::filesystem::is_fifo(fifo));
        std::string error;
        // The writing function makes its own check, so a direct call is refused as well, with an
        // error text and the FIFO left in place.
        EXPECT_FALSE(writePrefFileAtomically(fifo, {{"total_coins", 3}}, error));
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
        EXPECT_TRUE(std::filesystem::is_fifo(fifo));
        quit();
    }

    std::filesystem::create_directory(dir_.file("saves"));
    const std::string target = dir_.file("saves/real.json");
    // The order matters, because the chain points to the link made in the first round. That round
    // starts with a dangling link and has to create the target with 7; the second goes through
    // both links and must replace it with 8.
    for (const std::string& link : {dir_.file("link.json"), dir_.file("chain.json")}) {
        SCOPED_TRACE(link);
        if (link.ends_with("link.json"))
            std::filesystem::create_symlink("saves/real.json", link);  // relative, not yet there
        else
            std::filesystem::create_symlink(dir_.file("link.json"), link);  // a link to the link
        PrefStore::useFile(link);
        PrefStore& store = launch();
        store.setInt("total_coins", link.ends_with("link.json") ? 7 : 8);
        endFrame();
        quit();
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_TRUE(std::filesystem::is_symlink(dir_.file("link.json")));
        EXPECT_EQ(readPrefFile(target).values.at("total_coins"),
                  PrefValue(link.ends_with("link.json") ? 7 : 8));
        // No temporary file may be left beside the link, which lies in a different folder from the
        // target.
        EXPECT_FALSE(std::filesystem::exists(dir_.file("link.json.tmp")));
    }
}

// A file larger than a store may be is salvaged from its start, with the reason; a store that would
// need more is not written, with the reason.
TEST_F(PrefStoreTest, TheStoreSizeIsCapped) {
    // The coins stand at the start, within the part that is read. The padding is twice the cap, so
    // its string has no end there and is dropped.
    writeFile("{\"int\": {\"total_coins\": 70}, \"string\": {\"pad\": \"" +
              std::string(2 * kMaxPrefFileBytes, 'x') + "\"}}");
    LogCapture log;
    PrefStore& store = launch();
    EXPECT_TRUE(log.containsFragment("larger than the 1048576 bytes a preference file may hold"));
    EXPECT_EQ(store.values(), (PrefMap{{"total_coins", 70}}));
    EXPECT_EQ(readPrefFile(file()).values, (PrefMap{{"total_coins", 70}}));

    // This string alone is as long as the cap, so the keys and punctuation around it push the
    // store over. The save is refused as a whole: the file keeps its last good state and the
    // change stays unsaved.
    store.setString("pad", std::string(kMaxPrefFileBytes, 'y'));
    endFrame();
    EXPECT_TRUE(log.containsFragment("more than the 1048576 a preference file may hold"));
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(readPrefFile(file()).values, (PrefMap{{"total_coins", 70}}));
    quit();
}

TEST(PrefArguments, ParsesTypedValuesAndNamesTheFaultOfBadOnes) {
    struct Good {
        const char* text;
        const char* key;
        PrefValue value;
    };
    // The first "=" ends the key and the first ":" after it ends the type; the rest is the value,
    // so "note=string:a=b:c" gives "a=b:c". Nothing after "string:" is a valid empty text, whereas
    // nothing after "int:" is a fault. The type comes from the word and not from the digits:
    // "float:1" is the float 1.0.
    const std::vector<Good> good = {
        {"total_coins=int:500", "total_coins", 500},
        {"rank_value=int:-3", "rank_value", -3},
        {"percentage=float:0.75", "percentage", 0.75f},
        {"music_value=float:1", "music_value", 1.0f},
        {"which_country=string:Pakistan", "which_country", std::string("Pakistan")},
        {"which_country=string:", "which_country", std::string()},
        {"note=string:a=b:c", "note", std::string("a=b:c")},
    };
    for (const Good& g : good) {
        SCOPED_TRACE(g.text);
        std::string error;
        auto parsed = parsePrefAssignment(g.text, error);
        ASSERT_TRUE(parsed) << error;
        EXPECT_EQ(parsed->key, g.key);
        EXPECT_EQ(parsed->value, g.value);
    }
    // A whole number has to use up all of its text and fit an int, so "12abc", "1.5" and
    // 99999999999 get the same message.
    const std::vector<std::pair<const char*, const char*>> bad = {
        {"total_coins", "expected KEY=int:N"},
        {"=int:5", "expected KEY=int:N"},
        {"total_coins=500", "needs a type"},
        {"total_coins=int:", "is not a whole number"},
        {"total_coins=int:12abc", "is not a whole number"},
        {"total_coins=int:99999999999", "is not a whole number"},
        {"total_coins=int:1.5", "is not a whole number"},
        {"percentage=float:half", "is not a finite decimal number"},
        {"percentage=float:inf", "is not a finite decimal number"},
        {"x=bool:true", "unknown type \"bool\""},
    };
    for (const auto& [text, fault] : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(parsePrefAssignment(text, error));
        // The message quotes the full argument, so the user can tell which of several was wrong.
        EXPECT_NE(error.find(std::string("--pref \"") + text + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(fault), std::string::npos) << error;
    }
}

TEST_F(PrefStoreTest, CommandLineValuesAreOnDiskBeforeTheFirstFrame) {
    PrefStore& store = launch();
    store.setInt("total_coins", 10);
    store.setString("Music", "no");
    endFrame();
    std::string error;
    // No frame ends between this call and the read below, so applying the values must save them
    // itself. The key that is not named, "Music", keeps its stored value.
    applyPrefAssignments(store, {*parsePrefAssignment("total_coins=int:777", error),
                                 *parsePrefAssignment("levels_unlocked=int:5", error)});
    PrefFileRead onDisk = readPrefFile(file());
    EXPECT_EQ(onDisk.values.at("total_coins"), PrefValue(777));
    EXPECT_EQ(onDisk.values.at("levels_unlocked"), PrefValue(5));
    EXPECT_EQ(onDisk.values.at("Music"), PrefValue(std::string("no")));
}

}  // namespace
}  // namespace sb
