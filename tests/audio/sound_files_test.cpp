// The clips the build synthesises: each is a valid WAV of the expected format and length, audible
// but never clipped, starts and ends without a click (loops: without a seam), differs from its
// siblings, and loads by name through the resource store as the game asks for it.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/sound_source.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

namespace fs = std::filesystem;

struct Expected {
    const char* name;
    double minSeconds, maxSeconds;
    bool loop = false;
    int rate = 22050;
    int channels = 1;
};

// Every clip the game gets. Countdown calls fit the second each sign is shown.
const std::vector<Expected> kClips = {
    {"punch_1", 0.1, 0.4},
    {"punch_2", 0.1, 0.4},
    {"punch_3", 0.1, 0.4},
    {"kick_1", 0.15, 0.5},
    {"kick_2", 0.15, 0.5},
    {"kick_3", 0.15, 0.5},
    {"block", 0.08, 0.4},
    {"hit_body", 0.15, 0.5},
    {"knockdown_thud", 0.3, 1.2},
    {"footstep_1", 0.05, 0.3},
    {"footstep_2", 0.05, 0.3},
    {"jump", 0.1, 0.5},
    {"land", 0.1, 0.5},
    {"whoosh", 0.15, 0.5},
    {"pickup", 0.2, 0.8},
    {"break_wood", 0.3, 1.2},
    {"break_glass", 0.4, 1.5},
    {"knife_throw", 0.15, 0.6},
    {"stone_throw", 0.15, 0.6},
    {"fire_burst", 0.5, 2.0},
    {"fire_crackle", 3.0, 6.0},
    {"stone_hit", 0.1, 0.5},
    {"knife_hit", 0.1, 0.5},
    {"bullet_hit", 0.1, 0.5},
    {"metal_hit", 0.3, 1.2},
    {"knife_break", 0.3, 1.2},
    {"stone_break", 0.3, 1.2},
    {"weapon_pickup", 0.15, 0.6},
    {"health_pickup", 0.3, 1.2},
    {"coin", 0.2, 0.8},
    {"click", 0.02, 0.15},
    {"win_sting", 1.0, 4.0},
    {"lose_sting", 1.0, 4.0},
    {"countdown_three", 0.3, 1.0},
    {"countdown_two", 0.3, 1.0},
    {"countdown_one", 0.3, 1.0},
    {"countdown_go", 0.3, 1.0},
    {"crowd_loop", 4.0, 20.0, true},
    {"music_loop", 30.0, 60.0, true, 44100, 2},
};

std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

double dbfs(double level) {
    return 20.0 * std::log10(std::max(level, 1e-9));
}

TEST(SoundFiles, EachClipIsAudibleUnclippedAndOfItsLength) {
    const fs::path folder = STREETBRAWL_GENERATED_SOUNDS_DIR;
    std::set<std::string> contents;
    for (const Expected& e : kClips) {
        SCOPED_TRACE(e.name);
        const fs::path file = folder / (std::string(e.name) + ".wav");
        ASSERT_TRUE(fs::exists(file)) << file;
        const std::string bytes = readFile(file);
        std::vector<LoadError> errors;
        auto clip = readWav(e.name, file.string(), bytes, errors);
        ASSERT_TRUE(clip) << errors.front().text();
        EXPECT_TRUE(contents.insert(bytes).second) << "the same sound as another clip";
        EXPECT_EQ(clip->sampleRate, e.rate);
        EXPECT_EQ(clip->channels, e.channels);
        EXPECT_GE(clip->length(), e.minSeconds);
        EXPECT_LE(clip->length(), e.maxSeconds);

        int peak = 0;
        double energy = 0.0, steps = 0.0;
        const auto& s = clip->samples;
        const auto ch = static_cast<size_t>(clip->channels);
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(s[i])));
            energy += static_cast<double>(s[i]) * s[i];
            if (i >= ch) steps += std::abs(s[i] - s[i - ch]);
        }
        const double rms = std::sqrt(energy / static_cast<double>(s.size())) / 32768.0;
        EXPECT_LT(peak, 32767) << "clipped";
        EXPECT_GT(dbfs(peak / 32768.0), -12.0) << "too quiet";
        EXPECT_LT(dbfs(peak / 32768.0), -0.5) << "no headroom";
        EXPECT_GT(dbfs(rms), -35.0) << "mostly silence";

        // A one-shot starts and ends at rest; a loop's last frame leads into its first like any
        // other step of the signal.
        const double typicalStep = steps / static_cast<double>(s.size() - ch);
        for (size_t c = 0; c < ch; ++c) {
            const int first = s[c], last = s[s.size() - ch + c];
            if (e.loop) {
                EXPECT_LE(std::abs(last - first), 6.0 * typicalStep + 50.0) << "a seam where the loop wraps";
            } else {
                EXPECT_LE(std::abs(first), 300) << "a click at the start";
                EXPECT_LE(std::abs(last), 300) << "a click at the end";
            }
        }
    }
    // Nothing else is written: a clip added to the synthesiser gets its line above.
    size_t wavs = 0;
    for (const auto& entry : fs::directory_iterator(folder)) wavs += entry.path().extension() == ".wav";
    EXPECT_EQ(wavs, kClips.size());
}

class SynthesisedSoundsTest : public WorldTest {};

TEST_F(SynthesisedSoundsTest, LoadByNameThroughTheStore) {
    registerAudioTypes();
    for (const char* name : {"punch_1", "countdown_go", "music_loop"}) {
        std::vector<LoadError> errors;
        auto clip = world().resources().load<AudioClip>(name, errors);
        ASSERT_TRUE(clip) << (errors.empty() ? name : errors.front().text());
        EXPECT_EQ(clip->name, name);
        EXPECT_GT(clip->frames(), 0u);
    }
    // The sound folders answer only for names inside them.
    EXPECT_TRUE(readGeneratedSound("punch_1"));
    EXPECT_FALSE(readGeneratedSound("../sounds/punch_1"));
    EXPECT_FALSE(readGeneratedSound("no_such_sound"));
}

}  // namespace
}  // namespace sb::test
