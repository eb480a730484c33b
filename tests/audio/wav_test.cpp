// WAV clips: 16-bit PCM files load with their rate, channels and length; anything else is refused
// with the file and the reason.
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/sound_source.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb {
namespace {

// Writes the low byte first, as WAV files store numbers: 3 at offset 20 becomes the bytes 03 00.
// The string is taken by value, so the caller's bytes stay unchanged; at + 1 must lie inside it.
std::string withU16(std::string bytes, size_t at, uint16_t v) {
    bytes[at] = static_cast<char>(v & 0xff);
    bytes[at + 1] = static_cast<char>(v >> 8);
    return bytes;
}

TEST(Wav, ReadsMonoAndStereoPcmThroughTheResourceStore) {
    registerAudioTypes();
    World world;
    // 22050 samples at 22050 Hz in one channel give exactly 1 s.
    world.resources().addSource("sounds/beep.wav", encodeWav(std::vector<int16_t>(22050, 1000), 22050, 1));
    // Four samples in two channels make two frames. The values include both ends of the 16-bit
    // range, where a sign or byte-order mistake would show.
    world.resources().addSource("sounds/ui/click.wav", encodeWav({-32768, 32767, 5, -5}, 8000, 2));
    auto beep = world.resources().load<AudioClip>("beep");
    auto click = world.resources().load<AudioClip>("ui/click");
    ASSERT_TRUE(beep && click);
    EXPECT_FLOAT_EQ(beep->length(), 1.0f);
    EXPECT_EQ(beep->channels, 1);
    EXPECT_EQ(click->frames(), 2u);
    EXPECT_EQ(click->samples, (std::vector<int16_t>{-32768, 32767, 5, -5}));
    EXPECT_EQ(click->name, "ui/click");
}

TEST(Wav, BadFilesAreRefusedWithTheReason) {
    const std::string good = encodeWav({1, 2, 3, 4}, 8000, 1);
    // The extra chunk goes after the 12-byte RIFF header. It declares 3 bytes but takes up 4,
    // since RIFF pads chunks to an even size. The explicit length of 8 keeps the zero bytes in the
    // string.
    std::string padded = good.substr(0, 12) + "LIST" + std::string("\x03\0\0\0abc\0", 8) + good.substr(12);
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;  // empty: loads
    };
    // The offsets are those of the plain 44-byte header: format at 20, channels at 22, bits per
    // sample at 34, the data chunk at 36 and its size at 40. The half-frame row declares 3 data
    // bytes, which cannot be whole 16-bit samples.
    const Case cases[] = {
        {"empty", "", "not a WAV file"},
        {"text", "hello, this is not audio", "not a WAV file"},
        {"float samples", withU16(good, 20, 3), "unsupported sample format 3 (expected PCM, 1)"},
        {"8-bit", withU16(good, 34, 8), "unsupported sample size of 8 bits"},
        {"six channels", withU16(good, 22, 6), "unsupported channel count 6"},
        {"truncated", good.substr(0, good.size() - 3), "runs past the end of the file"},
        {"no data", good.substr(0, 36), "no \"data\" chunk"},
        {"half a frame",
         withU16(encodeWav({1, 2}, 8000, 2), 22, 1).substr(0, 40) + std::string("\x03\0\0\0\1\0\2", 7),
         "ends in the middle of a sample frame"},
        {"an odd-sized chunk before the format", padded, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each row, so the count of one below belongs to this file alone.
        std::vector<LoadError> errors;
        auto clip = readWav("x", "sounds/x.wav", c.bytes, errors);
        if (std::string(c.error).empty()) {
            ASSERT_TRUE(clip) << (errors.empty() ? "" : errors[0].text());
            EXPECT_EQ(clip->samples, (std::vector<int16_t>{1, 2, 3, 4}));
            continue;
        }
        EXPECT_FALSE(clip);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].file, "sounds/x.wav");
        EXPECT_NE(errors[0].message.find(c.error), std::string::npos) << errors[0].message;
    }
}

}  // namespace
}  // namespace sb
