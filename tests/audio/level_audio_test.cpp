// The level's sound as the game plays it, heard through the mixer's recording backend: the level's
// music loop starts at the volume of the game settings, the referee calls the countdown, the power
// kill's flames crackle, and the stored "Music" and "Sound" switches mute what the mixer outputs
// (music and effects apart), at once and from the start of a level.
#include <gtest/gtest.h>

#include "engine/audio/mixer.hpp"
#include "engine/audio/recording_audio_backend.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_driver.hpp"

#include "game/fighters/sound_effects.hpp"
#include "game/level/game_settings.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/register_game_types.hpp"

#include "tests/support/run_program.hpp"
#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;

struct PrefsFolder {
    PrefsFolder() { PrefStore::useFile(dir.file("prefs.json")); }
    ~PrefsFolder() { PrefStore::useFile({}); }
    TempDir dir;
};

// The level scene "1" loaded on a fresh store, its start panel tapped and two seconds played (the
// level waits paused behind the panel, and its music starts a second after the game runs).
class LevelAudio : private PrefsFolder, public WorldTest {
  protected:
    LevelAudio() { registerGameTypes(); }

    void playLevel(const char* music = "no", const char* sound = "no") {
        prefs().setString(keys::Music, music);
        prefs().setString(keys::Sound, sound);
        ASSERT_TRUE(world().scenes().loadSceneNow("1"));
        frames(3);
        world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
        const TouchResult tap = TouchDriver(world()).press("StartPanel");
        ASSERT_TRUE(tap) << tap.message;
        runFor(2.0);
    }
    PrefStore& prefs() { return world().system<PrefStore>(); }
    RecordingAudioBackend& rec() { return *world().system<Mixer>().recording(); }

    // The one voice of a clip started so far.
    VoiceId voiceOf(std::string_view clip) {
        const auto starts = rec().starts(clip);
        EXPECT_EQ(starts.size(), 1u) << clip;
        return starts.empty() ? 0 : starts.front().voice;
    }
    // What the mixer last told the backend about a voice.
    AudioRecord lastOf(VoiceId voice) {
        AudioRecord last;
        for (const AudioRecord& r : rec().records())
            if (r.voice == voice) last = r;
        return last;
    }
    bool muted(VoiceId voice) { return lastOf(voice).muted; }
    // Flips a switch the way the pause panel's buttons do (through the store) and plays a frame.
    void store(std::string_view key, const char* value) {
        prefs().setString(key, value);
        frames(1);
    }
};

TEST_F(LevelAudio, TheMusicLoopsAtTheSettingsVolume) {
    playLevel();
    const auto starts = rec().starts("music_loop");
    ASSERT_EQ(starts.size(), 1u) << "the level's music did not start";
    EXPECT_TRUE(starts[0].loop);
    EXPECT_FALSE(starts[0].muted);
    EXPECT_EQ(starts[0].source, "Music");
    EXPECT_GE(starts[0].gameTime, 0.9) << "the music waits a second of play";
    auto settings = level::GameSettings::load(world().resources());
    ASSERT_TRUE(settings);
    EXPECT_NEAR(starts[0].volume, settings->MusicVolume, 1e-4);
    EXPECT_GT(starts[0].volume, 0.0f);
    EXPECT_EQ(lastOf(starts[0].voice).kind, AudioRecord::Kind::Start) << "still playing, unchanged";
}

TEST_F(LevelAudio, TheRefereeCallsEachSignOfTheCountdownAsItShows) {
    playLevel();
    runFor(6.0);  // the countdown takes five seconds from the referee's signal
    const char* calls[] = {"countdown_three", "countdown_two", "countdown_one", "countdown_go"};
    double previous = 0.0;
    for (const char* call : calls) {
        const auto starts = rec().starts(call);
        ASSERT_EQ(starts.size(), 1u) << call;
        EXPECT_FALSE(starts[0].muted) << call;
        if (previous > 0.0) {
            EXPECT_NEAR(starts[0].realTime - previous, 1.0, 0.05) << call << ": a second apart";
        }
        previous = starts[0].realTime;
    }
}

TEST_F(LevelAudio, ThePowerKillsFlamesCrackleWhereTheyBurn) {
    playLevel();
    SceneObject* fire = world().instantiate("FireEffect", {-3, 0, 0});
    ASSERT_NE(fire, nullptr);
    frames(2);
    const auto starts = rec().starts("fire_crackle");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].spatialBlend, 1.0f);
    const SceneObject* flames = fire->findChild("Flames");
    ASSERT_NE(flames, nullptr);
    EXPECT_LT(glm::distance(starts[0].position, flames->transform().position()), 0.01f);
}

TEST_F(LevelAudio, EachSwitchMutesItsOwnOutputAtOnceAndBack) {
    playLevel();
    const VoiceId music = voiceOf("music_loop");
    fighters::SoundEffects::PlaySFX("Crowd");  // a loop on the audio player's own source
    fighters::SoundEffects::PlaySFXAtPosition("FireCrackle", {0, 1, 0});
    const VoiceId crowd = voiceOf("crowd_loop"), fire = voiceOf("fire_crackle");
    ASSERT_TRUE(music && crowd && fire);

    store(keys::Sound, "yes");
    EXPECT_TRUE(muted(crowd));
    EXPECT_TRUE(muted(fire)) << "an effect already sounding goes quiet too";
    EXPECT_FALSE(muted(music));
    const size_t startsBefore = rec().starts().size();
    fighters::SoundEffects::PlaySFXAtPosition("PunchHit", {0, 1, 0});
    fighters::SoundEffects::PlaySFX("Coin");
    EXPECT_EQ(rec().starts().size(), startsBefore) << "no effect starts while sound is off";

    store(keys::Music, "yes");
    EXPECT_TRUE(muted(music));
    store(keys::Sound, "no");
    EXPECT_FALSE(muted(crowd));
    EXPECT_FALSE(muted(fire));
    EXPECT_TRUE(muted(music));
    store(keys::Music, "no");
    EXPECT_FALSE(muted(music));
    EXPECT_NE(lastOf(music).kind, AudioRecord::Kind::Stop) << "muting pauses nothing: the loop plays on";
}

TEST_F(LevelAudio, ALevelStartedWithTheMusicOffPlaysItMutedFromItsFirstSample) {
    playLevel("yes", "no");
    const VoiceId music = voiceOf("music_loop");
    ASSERT_TRUE(music);
    for (const AudioRecord& r : rec().records())
        if (r.voice == music) {
            EXPECT_TRUE(r.muted) << "frame " << r.frame;
        }
    store(keys::Music, "no");
    EXPECT_FALSE(muted(music));
}

}  // namespace
}  // namespace sb::test
