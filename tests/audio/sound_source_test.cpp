// Sound sources through the mixer and the recording backend: what plays, at what volume, muted or
// not, for how long, and what stops it.
#include "engine/audio/sound_source.hpp"

#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "engine/audio/recording_audio_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// Each test gets its own world with two registered clips of silence. Nothing is heard: the tests
// play through the mixer and then read what its recording backend noted.
class SoundSourceTest : public WorldTest {
  protected:
    SoundSourceTest() {
        registerAudioTypes();
        // 0.5 s and 2 s clips at 8 kHz.
        world().resources().addSource("sounds/hit.wav", encodeWav(std::vector<int16_t>(4000, 0), 8000, 1));
        world().resources().addSource("sounds/music.wav", encodeWav(std::vector<int16_t>(16000, 0), 8000, 1));
    }
    // The name leaves out the folder and extension, so "hit" loads what was added as
    // "sounds/hit.wav".
    Asset<AudioClip> clip(const std::string& name) {
        return Asset<AudioClip>(name, world().resources().load<AudioClip>(name));
    }
    // Nothing plays yet, so a test can still set fields such as loop before play(). The object's
    // name is what the records report as their source.
    SoundSource& makeSource(const std::string& clipName, const std::string& name = "Speaker") {
        SceneObject& o = world().createObject(name);
        auto* s = o.addComponent<SoundSource>();
        s->clip = clip(clipName);
        return *s;
    }
    // The result of recording() is dereferenced unchecked, so the world's mixer must be running on
    // the recording backend.
    RecordingAudioBackend& rec() { return *world().system<Mixer>().recording(); }
    // Needs at least one record, so call it only after something has played.
    const AudioRecord& last() { return rec().records().back(); }
};

TEST_F(SoundSourceTest, VolumeAndMuteRules) {
    Mixer& mixer = world().system<Mixer>();
    SoundSource& s = makeSource("music");
    // Volume and mute are set before play(), so the very first record has to carry them.
    s.setVolume(0.5f);
    s.setMute(true);
    s.play();
    // A muted source still plays (and keeps time), silently.
    ASSERT_EQ(rec().starts().size(), 1u);
    EXPECT_EQ(last().clip, "music");
    EXPECT_EQ(last().source, "Speaker");
    EXPECT_FLOAT_EQ(last().volume, 0.5f);
    EXPECT_TRUE(last().muted);
    EXPECT_TRUE(s.isPlaying());

    // A row's expected values describe the state after its change and after all rows above it.
    struct Case {
        const char* what;
        std::function<void()> change;
        float mainVolume, oneShotVolume;
        bool muted;
    };
    s.playOneShot(clip("hit"), 0.5f);  // the one-shot scale multiplies the source volume
    EXPECT_FLOAT_EQ(last().volume, 0.25f);
    // The indices rely on exactly two starts so far: play() first, then the one-shot.
    const VoiceId mainVoice = rec().starts()[0].voice, oneShotVoice = rec().starts()[1].voice;
    // One change is recorded separately for each voice, so last() would show just one of them.
    // This scans all records and keeps the final match; the voice must have a record, which its
    // start provides.
    auto latest = [&](VoiceId v) {
        const AudioRecord* found = nullptr;
        for (const auto& r : rec().records())
            if (r.voice == v) found = &r;
        return *found;
    };
    // Order matters because nothing is reset between rows. After the clamp the source is at 1.0
    // and the one-shot at 0.5; the group's 0.5 makes that 0.5 and 0.25, and the master's 0.5 then
    // gives 0.25 and 0.125.
    const Case cases[] = {
        {"unmuting reaches every voice", [&] { s.setMute(false); }, 0.5f, 0.25f, false},
        {"volume reaches every voice", [&] { s.setVolume(1.0f); }, 1.0f, 0.5f, false},
        {"volume is clamped", [&] { s.setVolume(3.0f); }, 1.0f, 0.5f, false},
        {"a group volume scales its sources", [&] { mixer.setGroupVolume("", 0.5f); }, 0.5f, 0.25f, false},
        {"the master volume scales everything", [&] { mixer.setMasterVolume(0.5f); }, 0.25f, 0.125f, false},
        {"a field written directly applies at the end of the frame",
         [&] {
             // The write bypasses setMute(), so the change is not recorded until a frame has run.
             s.mute = true;
             frames(1);
         },
         0.25f, 0.125f, true},
        {"zero volume is not mute",
         [&] {
             // The row above left the source muted. Clearing that first shows that volume 0 is
             // recorded with the muted flag off.
             s.setMute(false);
             s.setVolume(0.0f);
         },
         0.0f, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_FLOAT_EQ(latest(mainVoice).volume, c.mainVolume);
        EXPECT_FLOAT_EQ(latest(oneShotVoice).volume, c.oneShotVolume);
        EXPECT_EQ(latest(mainVoice).muted, c.muted);
        EXPECT_EQ(latest(oneShotVoice).muted, c.muted);
    }
    // Volume 0 ends nothing: both voices still count as playing.
    EXPECT_EQ(mixer.playingCount(), 2u);
}

TEST_F(SoundSourceTest, ClipsEndInRealTimeLoopsGoOnAndPlayRestartsOnlyTheClip) {
    SoundSource& once = makeSource("hit", "Once");
    SoundSource& looped = makeSource("hit", "Looped");
    looped.loop = true;
    world().setTimeScale(0.0f);  // sound runs on while the game is paused
    once.play();
    looped.play();
    // The one-shot does not take over the source's loop flag, so it ends after its own 2 s.
    looped.playOneShot(clip("music"));
    // 0.4 s is inside the 0.5 s clip; the next 0.2 s brings the total to 0.6 s, past its end.
    runFor(0.4);
    EXPECT_TRUE(once.isPlaying());
    runFor(0.2);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    // Counted before the restart, so a difference of one shows that the one-shot was not started
    // again.
    const size_t starts = rec().starts().size();
    looped.play();  // restarts the clip, the one-shot goes on
    EXPECT_EQ(rec().starts().size(), starts + 1);
    EXPECT_EQ(world().system<Mixer>().playingCount(), 2u);
    // The one-shot has now run 2.6 s of its 2 s, while the 0.5 s loop has wrapped several times.
    runFor(2.0);
    EXPECT_EQ(world().system<Mixer>().playingCount(), 1u);  // the one-shot has ended
    looped.stop();
    EXPECT_FALSE(looped.isPlaying());
    EXPECT_EQ(last().kind, AudioRecord::Kind::Stop);
}

TEST_F(SoundSourceTest, SwitchingTheObjectOffStopsItAndPlayOnActivateStartsIt) {
    SoundSource& s = makeSource("music");
    // The object is already active when the flag is set, so it has to go off and on again for the
    // flag to act.
    s.playOnActivate = true;
    s.object().setActive(false);
    s.object().setActive(true);
    EXPECT_TRUE(s.isPlaying());
    // A second voice, so that switching off has to stop the one-shot as well as the clip.
    s.playOneShot(clip("hit"));
    s.object().setActive(false);
    EXPECT_EQ(world().system<Mixer>().playingCount(), 0u);
    s.play();  // an inactive source plays nothing
    EXPECT_EQ(world().system<Mixer>().playingCount(), 0u);

    LogCapture log;
    // Switched on first, so that the missing clip is what keeps the one-shot from playing.
    s.object().setActive(true);
    s.playOneShot(Asset<AudioClip>());
    EXPECT_TRUE(log.contains("\"Speaker\": play once without a clip"));
}

TEST_F(SoundSourceTest, PlayAtAPositionUsesAPositionedObjectThatGoesAwayWithTheSound) {
    world().createObject("Listener");
    SoundSource* s = SoundSource::playClipAtPoint(world(), world().resources().load<AudioClip>("hit"),
                                                  glm::vec3(3, 1, 0), 0.8f);
    ASSERT_TRUE(s);
    // The Ref turns false once the object is destroyed, so its removal can be seen without
    // touching the pointer s.
    Ref<SceneObject> temp = &s->object();
    EXPECT_FLOAT_EQ(last().spatialBlend, 1.0f);
    EXPECT_EQ(last().position, glm::vec3(3, 1, 0));
    EXPECT_FLOAT_EQ(last().volume, 0.8f);
    // A positioned sound follows its object; a flat one stays where it started.
    SoundSource& flat = makeSource("music", "Flat");
    flat.play();
    // Taken before the objects move: last() is still the flat start, and the first start is the
    // positioned sound.
    const VoiceId flatVoice = last().voice, pointVoice = rec().starts()[0].voice;
    s->object().transform().setPosition({5, 1, 0});
    flat.object().transform().setPosition({9, 9, 9});
    frames(1);
    EXPECT_EQ(rec().positionOf(pointVoice), glm::vec3(5, 1, 0));
    EXPECT_EQ(rec().positionOf(flatVoice), glm::vec3(0, 0, 0));
    // With the single frame before it, 0.45 s stays just short of the 0.5 s clip; the following
    // 0.1 s goes past its end.
    runFor(0.45);
    EXPECT_TRUE(temp);
    runFor(0.1);
    EXPECT_FALSE(temp);
    EXPECT_EQ(world().system<Mixer>().playingCount(), 1u);  // only the flat music
}

}  // namespace
}  // namespace sb::test
