// Crash safety of the preference store: a child process writes values every frame and is killed
// with SIGKILL at random moments; after each kill the file must parse and hold every value of every
// frame that had ended, as the child reported them through a pipe.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_file.hpp"
#include "engine/prefs/pref_store.hpp"

#include "tests/support/kill_at_random.hpp"
#include "tests/support/run_program.hpp"

namespace sb {
namespace {

constexpr int kFloatSlots = 7;
constexpr int kStringSlots = 5;

std::string floatKey(int frame) {
    return "f_" + std::to_string(frame % kFloatSlots);
}
std::string stringKey(int frame) {
    return "s_" + std::to_string(frame % kStringSlots);
}
float floatOf(int frame) {
    return static_cast<float>(frame) * 0.5f + 0.25f;
}
std::string stringOf(int frame) {
    return "value of frame " + std::to_string(frame);
}

// The child: continues from the stored frame number, writes a frame's worth of values, ends the
// frame (which saves them) and only then reports the frame number. Never returns.
[[noreturn]] void writeFramesUntilKilled(const std::string& file, int reportFd) {
    PrefStore::useFile(file);
    World world;
    PrefStore& store = world.system<PrefStore>();
    int frame = store.hasKey("frame") ? store.getInt("frame") + 1 : 0;
    for (;; ++frame) {
        store.setInt("frame", frame);
        store.setInt("n_" + std::to_string(frame), frame);
        store.setFloat(floatKey(frame), floatOf(frame));
        store.setString(stringKey(frame), stringOf(frame));
        world.frame(1.0 / 60.0);
        if (::write(reportFd, &frame, sizeof frame) != sizeof frame) ::_exit(3);
    }
}

// Checks that the file holds exactly the state after frame `stored`, which must not be older than
// the last reported frame.
void expectStateOfFrame(const PrefMap& values, int lastReported) {
    ASSERT_TRUE(values.count("frame"));
    const int stored = std::get<int>(values.at("frame"));
    ASSERT_GE(stored, lastReported);
    ASSERT_LE(stored, lastReported + 1);  // a frame may be saved just before its report was written
    for (int i = 0; i <= stored; ++i) ASSERT_EQ(values.at("n_" + std::to_string(i)), PrefValue(i)) << i;
    for (int back = 0; back < kFloatSlots && stored - back >= 0; ++back)
        ASSERT_EQ(values.at(floatKey(stored - back)), PrefValue(floatOf(stored - back)));
    for (int back = 0; back < kStringSlots && stored - back >= 0; ++back)
        ASSERT_EQ(values.at(stringKey(stored - back)), PrefValue(stringOf(stored - back)));
}

TEST(PrefCrash, KilledWritersNeverLoseAnEndedFrame) {
    test::TempDir dir;
    const std::string file = dir.file("prefs.json");
    std::mt19937 random(20261223);
    int lastReported = -1;
    for (int round = 0; round < 200; ++round) {
        // Let the child report a random number of frames, then kill it somewhere in the next one.
        const test::KilledWriter run = test::killAtRandom(
            [&](int reportFd) { writeFramesUntilKilled(file, reportFd); }, random, 8, 200000, lastReported);
        ASSERT_TRUE(run.started) << "round " << round;
        ASSERT_TRUE(run.killed()) << "round " << round << ": the writer ended on its own";
        lastReported = run.lastReported;

        SCOPED_TRACE("round " + std::to_string(round));
        PrefFileRead read = readPrefFile(file);
        ASSERT_TRUE(read.faults.empty()) << read.faults.front();
        expectStateOfFrame(read.values, lastReported);
        lastReported = std::get<int>(read.values.at("frame"));
    }
}

// A start on a damaged file, killed at random moments while it keeps the damaged file aside and
// writes what it salvaged: the next start must always find the damaged file as it was or the
// salvaged values, never no store.
TEST(PrefCrash, KillsWhileADamagedFileIsSalvagedNeverLeaveNoStore) {
    test::TempDir dir;
    const std::string file = dir.file("prefs.json");
    const std::string damaged =
        "{\"int\": {\"total_coins\": 480, \"levels_unlocked\": 7}, \"string\": {\"Music\": \"y";
    const PrefMap salvaged = {{"total_coins", 480}, {"levels_unlocked", 7}};
    std::mt19937 random(20270101);
    int keptDamaged = 0, salvagedFiles = 0;
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            std::filesystem::remove(e.path());
        std::ofstream(file, std::ios::binary) << damaged;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            PrefStore::useFile(file);
            World world;
            // Only the store's start is timed: the World around it takes far longer.
            const char ready = 1;
            if (::write(fds[1], &ready, 1) != 1) ::_exit(3);
            (void)world.system<PrefStore>();
            ::_exit(0);
        }
        ::close(fds[1]);
        char ready = 0;
        ASSERT_EQ(::read(fds[0], &ready, 1), 1);
        ::close(fds[0]);
        // A kill somewhere in the first 15 ms of the store's start, which spans the salvage.
        const auto killAt = std::chrono::steady_clock::now() +
                            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 15000)(random));
        while (std::chrono::steady_clock::now() < killAt) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const PrefFileRead read = readPrefFile(file);
        ASSERT_TRUE(read.existed) << "the store is gone";
        if (read.faults.empty()) {
            EXPECT_EQ(read.values, salvaged);
            ++salvagedFiles;
        } else {
            EXPECT_EQ(test::readFile(file), damaged);
            ++keptDamaged;
        }
    }
    RecordProperty("kills_that_left_the_damaged_file", keptDamaged);
    RecordProperty("kills_that_left_the_salvaged_file", salvagedFiles);
    // Some kills landed before the replace (the salvage did not outrun them all).
    EXPECT_GT(keptDamaged, 0);
}

}  // namespace
}  // namespace sb
