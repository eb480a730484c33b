// Without a sound device the game runs on silently: one warning says so in a player's words
// (OpenAL itself calls a missing sound card "out of memory"), the sound libraries' own complaints
// stay off stderr, and the mixer keeps recording what would have played.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/mixer.hpp"
#include "engine/audio/openal_audio_backend.hpp"
#include "engine/audio/recording_audio_backend.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// OpenAL Soft reads its driver list once a process: ALSA is its only driver, and ALSA reads an empty
// configuration, which names no device. That is a machine without a sound card, whatever this one
// has; before the device search was quietened ALSA and OpenAL Soft both complained on stderr.
const bool kNoDevice = [] {
    static char config[] = "/tmp/streetbrawl-empty-alsa-XXXXXX";
    const int fd = mkstemp(config);
    if (fd < 0) return false;
    close(fd);
    return setenv("ALSA_CONFIG_PATH", config, 1) == 0 && setenv("ALSOFT_DRIVERS", "alsa", 1) == 0;
}();

class NoSoundDeviceTest : public WorldTest {};

TEST_F(NoSoundDeviceTest, OneWarningSaysSoAndTheMixerRecords) {
    ASSERT_TRUE(kNoDevice);
    registerAudioTypes();
    LogCapture log;
    testing::internal::CaptureStderr();
    const std::unique_ptr<OpenAlAudioBackend> device = openDeviceAudio();
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(device, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].module, "AUDIO");
    EXPECT_EQ(log.lines()[0].text, "no sound device found; playing without sound");
    EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
    EXPECT_EQ(printed.find("AL lib"), std::string::npos) << printed;

    // The host then provides no sound output, and the mixer records.
    Mixer& mixer = world().system<Mixer>();
    ASSERT_NE(mixer.recording(), nullptr);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "beep";
    clip->sampleRate = 8000;
    clip->channels = 1;
    clip->samples.assign(800, 1000);
    SceneObject& o = world().createObject("Speaker");
    o.addComponent<SoundSource>()->playOneShot(std::shared_ptr<const AudioClip>(clip));
    EXPECT_EQ(mixer.recording()->starts("beep").size(), 1u);
}

TEST(NoSoundDevice, OpenSaysNoDeviceWasFound) {
    ASSERT_TRUE(kNoDevice);
    std::string whyNot;
    EXPECT_EQ(OpenAlAudioBackend::open(whyNot), nullptr);
    EXPECT_EQ(whyNot, "no sound device found");
}

}  // namespace
}  // namespace sb::test
