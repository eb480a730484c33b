// The OpenAL backend, heard through a loopback device that mixes only when asked: what sounds, how
// loud, on which side, for how long, and what the voice pool does when it is full. The system
// device here is OpenAL Soft's null output, so opening "the" device works on any machine.
#include "engine/audio/openal_audio_backend.hpp"

#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/audio/audio_listener.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/host/host_services.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// OpenAL Soft reads its driver list on first use, so this must run before any test.
const bool kNullDriver = [] { return setenv("ALSOFT_DRIVERS", "null", 1) == 0; }();

constexpr int kRate = 22050;
// 16-bit output is dithered, so silence is a whisper below -60 dB, not zero.
constexpr double kSilence = 1e-3;

// A steady sine at half scale.
std::shared_ptr<AudioClip> tone(const std::string& name, double seconds, double hz = 440.0) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kRate;
    clip->channels = 1;
    clip->samples.resize(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] =
            static_cast<int16_t>(16000.0 * std::sin(2.0 * M_PI * hz * static_cast<double>(i) / kRate));
    return clip;
}

VoiceStart flat(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = false) {
    VoiceStart s;
    s.clip = std::move(clip);
    s.volume = volume;
    s.loop = loop;
    return s;
}

struct Loudness {
    double left = 0.0, right = 0.0;
    double both() const { return std::sqrt((left * left + right * right) / 2.0); }
};

class OpenAlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(kNullDriver);
        std::string whyNot;
        backend_ = OpenAlAudioBackend::openLoopback(kRate, whyNot);
        ASSERT_TRUE(backend_) << whyNot;
    }
    OpenAlAudioBackend& backend() { return *backend_; }
    // Mixes `seconds` and returns the loudness of the last half of them (after gain ramps settle).
    Loudness listen(double seconds, OpenAlAudioBackend* other = nullptr) {
        OpenAlAudioBackend& b = other ? *other : *backend_;
        const int frames = static_cast<int>(seconds * kRate);
        std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
        b.renderLoopback(out.data(), frames);
        double l = 0.0, r = 0.0;
        const size_t from = static_cast<size_t>(frames / 2);
        for (size_t i = from; i < static_cast<size_t>(frames); ++i) {
            l += static_cast<double>(out[2 * i]) * out[2 * i];
            r += static_cast<double>(out[2 * i + 1]) * out[2 * i + 1];
        }
        const double n = static_cast<double>(frames) - static_cast<double>(from);
        return {std::sqrt(l / n) / 32768.0, std::sqrt(r / n) / 32768.0};
    }
    std::unique_ptr<OpenAlAudioBackend> backend_;
};

TEST_F(OpenAlTest, WhatIsHeard) {
    struct Case {
        const char* what;
        std::function<void(OpenAlAudioBackend&, VoiceId)> after;  // done once the voice has started
        double listenSeconds;
        double expected;  // loudness relative to the voice at full volume
    };
    const auto clip = tone("tone", 0.5);
    const std::vector<Case> cases = {
        {"full volume", nullptr, 0.2, 1.0},
        {"half volume", [](OpenAlAudioBackend& b, VoiceId v) { b.setVolume(v, 0.5f, false); }, 0.2, 0.5},
        {"muted", [](OpenAlAudioBackend& b, VoiceId v) { b.setVolume(v, 1.0f, true); }, 0.2, 0.0},
        {"unmuted again",
         [](OpenAlAudioBackend& b, VoiceId v) {
             b.setVolume(v, 1.0f, true);
             b.setVolume(v, 0.8f, false);
         },
         0.2, 0.8},
        {"stopped", [](OpenAlAudioBackend& b, VoiceId v) { b.stop(v); }, 0.2, 0.0},
        {"a one-shot after its end", nullptr, 1.0, 0.0},
    };
    std::string whyNot;
    auto reference = OpenAlAudioBackend::openLoopback(kRate, whyNot);
    ASSERT_TRUE(reference) << whyNot;
    reference->start(1, flat(clip));
    const double full = listen(0.2, reference.get()).both();
    reference.reset();
    ASSERT_GT(full, 0.1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = OpenAlAudioBackend::openLoopback(kRate, whyNot);
        ASSERT_TRUE(b) << whyNot;
        b->start(7, flat(clip));
        if (c.after) c.after(*b, 7);
        EXPECT_NEAR(listen(c.listenSeconds, b.get()).both() / full, c.expected, 0.05);
    }
}

TEST_F(OpenAlTest, LoopsPlayOnUntilStopped) {
    backend().start(1, flat(tone("tone", 0.25), 1.0f, true));
    EXPECT_GT(listen(1.0).both(), 0.1);  // four times the clip's length
    backend().stop(1);
    EXPECT_LT(listen(0.1).both(), kSilence);
    EXPECT_EQ(backend().voiceCount(), 0u);
}

TEST_F(OpenAlTest, PositionedVoicesFollowDistanceAndSide) {
    auto at = [&](glm::vec3 position, float blend) {
        VoiceStart s = flat(tone("tone", 1.0), 1.0f, true);
        s.spatialBlend = blend;
        s.minDistance = 1.0f;
        s.position = position;
        return s;
    };
    // The engine's axes: +z forward, +x right.
    const glm::vec3 forward(0.0f, 0.0f, 1.0f), up(0.0f, 1.0f, 0.0f);
    backend().setListener(glm::vec3(0.0f), forward, up);
    backend().start(1, at({0.0f, 0.0f, 1.0f}, 1.0f));
    const double near = listen(0.2).both();
    backend().setPosition(1, {0.0f, 0.0f, 10.0f});
    const double far = listen(0.2).both();
    EXPECT_NEAR(far / near, 0.1, 0.03);  // 1/distance beyond the minimum distance

    backend().setPosition(1, {3.0f, 0.0f, 0.0f});
    const Loudness right = listen(0.2);
    EXPECT_GT(right.right, 2.0 * right.left);
    // The listener walking past puts the same voice on the other side.
    backend().setListener(glm::vec3(6.0f, 0.0f, 0.0f), forward, up);
    const Loudness left = listen(0.2);
    EXPECT_GT(left.left, 2.0 * left.right);
    // Turned round, the listener hears it on the right again.
    backend().setListener(glm::vec3(6.0f, 0.0f, 0.0f), -forward, up);
    const Loudness turned = listen(0.2);
    EXPECT_GT(turned.right, 2.0 * turned.left);
    backend().stop(1);

    // A flat voice ignores where it is said to be.
    backend().start(2, at({-3.0f, 0.0f, 40.0f}, 0.0f));
    const Loudness unplaced = listen(0.2);
    EXPECT_NEAR(unplaced.left, unplaced.right, 0.01);
    EXPECT_NEAR(unplaced.both(), near, 0.02);
}

TEST_F(OpenAlTest, FullPoolGivesTheOldestOneShotsPlaceAndSharesBuffers) {
    const auto clip = tone("tone", 2.0);
    for (VoiceId v = 1; v <= OpenAlAudioBackend::kMaxVoices; ++v) backend().start(v, flat(clip, 0.01f));
    EXPECT_EQ(backend().bufferCount(), 1u);  // one buffer for every voice of the clip
    // The next one-shot sounds: voice 1 gave way.
    backend().start(1000, flat(tone("loud", 2.0, 660.0)));
    EXPECT_EQ(backend().voiceCount(), OpenAlAudioBackend::kMaxVoices);
    backend().stop(1);  // already gone: nothing happens
    EXPECT_EQ(backend().voiceCount(), OpenAlAudioBackend::kMaxVoices);
    EXPECT_GT(listen(0.2).both(), 0.1);
}

TEST_F(OpenAlTest, AllLoopsKeepTheirPlacesAndTheRefusalIsLoggedOnce) {
    LogCapture log;
    const auto clip = tone("hum", 1.0);
    for (VoiceId v = 1; v <= OpenAlAudioBackend::kMaxVoices + 2; ++v)
        backend().start(v, flat(clip, 0.01f, true));
    EXPECT_EQ(backend().voiceCount(), OpenAlAudioBackend::kMaxVoices);
    EXPECT_EQ(log.count("all 64 voices are loops; \"hum\" is not played"), 1u);
}

TEST_F(OpenAlTest, ClipsItCannotPlayAreSkipped) {
    auto empty = std::make_shared<AudioClip>();
    empty->name = "empty";
    empty->sampleRate = kRate;
    empty->channels = 1;
    backend().start(1, flat(empty));
    backend().start(2, flat(nullptr));
    EXPECT_EQ(backend().voiceCount(), 0u);
    backend().setVolume(1, 0.5f, false);  // unknown voices are ignored
    backend().setPosition(2, glm::vec3(1.0f));
    EXPECT_LT(listen(0.1).both(), kSilence);
}

// The mixer drives the device: a sound source's clip sounds, and stops when the mixer's clock
// says it has played out.
class OpenAlMixerTest : public WorldTest {};

TEST_F(OpenAlMixerTest, SoundSourcePlaysThroughTheDevice) {
    registerAudioTypes();
    std::string whyNot;
    auto device = OpenAlAudioBackend::openLoopback(kRate, whyNot);
    ASSERT_TRUE(device) << whyNot;
    OpenAlAudioBackend& backend = *device;
    Mixer& mixer = world().system<Mixer>();
    mixer.setBackend(std::move(device));
    EXPECT_EQ(mixer.recording(), nullptr);

    SceneObject& o = world().createObject("Speaker");
    auto* source = o.addComponent<SoundSource>();
    source->playOneShot(std::shared_ptr<const AudioClip>(tone("tone", 0.5)));
    std::vector<int16_t> out(2 * 2205);
    backend.renderLoopback(out.data(), 2205);
    EXPECT_GT(*std::max_element(out.begin(), out.end()), 4000);
    EXPECT_EQ(backend.voiceCount(), 1u);
    runFor(0.6);
    EXPECT_EQ(backend.voiceCount(), 0u);
}

TEST_F(OpenAlMixerTest, ListenerFollowsItsObject) {
    registerAudioTypes();
    std::string whyNot;
    auto device = OpenAlAudioBackend::openLoopback(kRate, whyNot);
    ASSERT_TRUE(device) << whyNot;
    OpenAlAudioBackend& backend = *device;
    world().system<Mixer>().setBackend(std::move(device));
    SceneObject& ears = world().createObject("Main Camera");
    ears.transform().setPosition({6.0f, 0.0f, 0.0f});
    ears.addComponent<AudioListener>();
    SceneObject& speaker = world().createObject("Speaker");
    speaker.transform().setPosition({3.0f, 0.0f, 0.0f});
    auto* source = speaker.addComponent<SoundSource>();
    source->spatialBlend = 1.0f;
    source->loop = true;
    source->setClip(Asset<AudioClip>("tone", tone("tone", 1.0)));
    source->play();
    auto heard = [&] {
        std::vector<int16_t> out(2 * 4410);
        backend.renderLoopback(out.data(), 4410);
        double l = 0.0, r = 0.0;
        for (size_t i = 2205; i < 4410; ++i) {
            l += std::abs(out[2 * i]);
            r += std::abs(out[2 * i + 1]);
        }
        return l / r;
    };
    frames(1);
    EXPECT_GT(heard(), 2.0);  // the speaker is to the camera's left
    ears.transform().setPosition({0.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_LT(heard(), 0.5);  // now to its right
}

TEST(OpenAlDevice, NullOutputOpensAndTheMixerUsesIt) {
    ASSERT_TRUE(kNullDriver);
    World world;
    LogCapture log;
    std::shared_ptr<AudioBackend> opened = openDeviceAudio();
    ASSERT_TRUE(opened);
    HostServices services;
    services.audio = opened;
    provideHostServices(world, std::move(services));
    Mixer& mixer = world.system<Mixer>();
    EXPECT_EQ(&mixer.backend(), opened.get());
    EXPECT_EQ(mixer.recording(), nullptr);
    EXPECT_TRUE(log.containsFragment("sound plays on \""));
    auto& device = dynamic_cast<OpenAlAudioBackend&>(mixer.backend());
    device.start(1, flat(tone("tone", 0.5)));
    EXPECT_EQ(device.voiceCount(), 1u);
    device.stop(1);
    EXPECT_FALSE(log.containsFragment("OpenAL failed"));
}

}  // namespace
}  // namespace sb::test
