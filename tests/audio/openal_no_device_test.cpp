// Without a sound device the game runs on silently: the failure is logged with its cause and the
// mixer keeps recording what would have played.
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "engine/audio/openal_audio_backend.hpp"
#include "engine/audio/recording_audio_backend.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// A driver list naming no real driver leaves OpenAL Soft with no output at all.
const bool kNoDriver = [] { return setenv("ALSOFT_DRIVERS", "no-such-driver", 1) == 0; }();

class NoSoundDeviceTest : public WorldTest {};

TEST_F(NoSoundDeviceTest, MixerFallsBackToRecording) {
    ASSERT_TRUE(kNoDriver);
    registerAudioTypes();
    LogCapture log;
    Mixer& mixer = world().system<Mixer>();
    EXPECT_FALSE(useDeviceAudio(mixer));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].module, "AUDIO");
    EXPECT_NE(log.lines()[0].text.find("no sound output device could be opened"), std::string::npos)
        << log.lines()[0].text;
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

TEST(NoSoundDevice, OpenSaysWhy) {
    ASSERT_TRUE(kNoDriver);
    std::string whyNot;
    EXPECT_EQ(OpenAlAudioBackend::open(whyNot), nullptr);
    EXPECT_NE(whyNot.find("no sound output device"), std::string::npos) << whyNot;
}

}  // namespace
}  // namespace sb::test
