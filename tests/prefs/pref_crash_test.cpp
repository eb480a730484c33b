// Crash safety of the preference store: a child process writes values every frame and is killed
// with SIGKILL at random moments; after each kill the file must parse and hold every value of every
// frame that had ended, as the child reported them through a pipe.
#include <random>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/core/world.hpp"
#include "engine/prefs/pref_file.hpp"
#include "engine/prefs/pref_store.hpp"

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
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            writeFramesUntilKilled(file, fds[1]);
        }
        ::close(fds[1]);

        // Let the child report a random number of frames, then kill it somewhere in the next one.
        const int reportsBeforeKill = std::uniform_int_distribution<int>(1, 8)(random);
        int frame = 0;
        for (int r = 0; r < reportsBeforeKill; ++r) {
            ASSERT_EQ(::read(fds[0], &frame, sizeof frame), static_cast<ssize_t>(sizeof frame));
            lastReported = frame;
        }
        volatile unsigned spin = 0;
        const unsigned spins = std::uniform_int_distribution<unsigned>(0, 200000)(random);
        for (unsigned s = 0; s < spins; ++s) spin = spin + 1;
        ::kill(child, SIGKILL);
        while (::read(fds[0], &frame, sizeof frame) == static_cast<ssize_t>(sizeof frame))
            lastReported = frame;
        ::close(fds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer ended on its own";

        SCOPED_TRACE("round " + std::to_string(round));
        PrefFileRead read = readPrefFile(file);
        ASSERT_TRUE(read.faults.empty()) << read.faults.front();
        expectStateOfFrame(read.values, lastReported);
        lastReported = std::get<int>(read.values.at("frame"));
    }
}

}  // namespace
}  // namespace sb
