// The stored switches and volumes at work: the shared volumes, the mute of sources, the looks of
// the toggles and the volume sliders.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/slider.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/shell/game_manager1.hpp"
#include "game/shell/music_senstivity_value.hpp"
#include "game/shell/music_sound_on_off.hpp"
#include "game/shell/play_fx.hpp"
#include "game/shell/sound_senstivity_value.hpp"
#include "game/shell/sprite_switch.hpp"

#include "tests/shell/shell_audio_fixture.hpp"

namespace sb::test {
namespace {

namespace keys = progression::keys;
using shell::GameManager1;

// Sets the stored switches and volumes, then reads their effect from GameManager1's shared
// volumes, a source's mute flag, the active state of toggle objects and the starts that the
// fixture records. A switch is a string for which "yes" means silenced, while a volume is a float
// under its own key. Stored changes that a component has to notice get a frame before the check,
// whereas messages and on_slider_change are checked at once. VolumeSliderTest, further down, adds
// the helper that ties a slider to its handler.
class AudioSettingsTest : public ShellAudioTest {};

TEST_F(AudioSettingsTest, GameManagerCopiesTheStoredVolumesWritingHalfForMissingOnes) {
    prefs().setFloat(keys::music_value, 0.2f);
    // No frame runs after this, so copying the stored volume and writing the missing one must both
    // happen while the component is being added.
    world().createObject("GameManager").addComponent<GameManager1>();
    EXPECT_FLOAT_EQ(GameManager1::music_volume(), 0.2f);
    EXPECT_FLOAT_EQ(GameManager1::value(), 0.2f);
    EXPECT_FLOAT_EQ(GameManager1::sound_volume(), 0.5f);
    // The shared 0.5 alone could be a mere fallback, so the key itself is checked to show that the
    // default was written.
    EXPECT_TRUE(prefs().hasKey(keys::sound_value));
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::sound_value), 0.5f);
}

TEST_F(AudioSettingsTest, SourcesAreMutedExactlyWhileTheirSwitchSaysYes) {
    // The first four rows give the two switches opposite values, so a component reading the wrong
    // one fails: a music source with Music "yes" and Sound "no" must be muted.
    struct Case {
        bool isMusic;
        const char* music;
        const char* sound;
        bool muted;
    } cases[] = {
        {true, "yes", "no", true},   {true, "no", "yes", false}, {false, "no", "yes", true},
        {false, "yes", "no", false}, {false, "", "", false},
    };
    for (const Case& c : cases) {
        prefs().setString(keys::Music, c.music);
        prefs().setString(keys::Sound, c.sound);
        SceneObject& o = world().createObject("Speaker");
        auto* source = o.addComponent<SoundSource>();
        source->clip = clip("tune");
        auto* onOff = o.addComponent<shell::music_sound_on_off>();
        onOff->isMusic = c.isMusic;
        frames(1);
        EXPECT_EQ(source->mute, c.muted) << c.isMusic << " " << c.music << " " << c.sound;
        // A change of the switch reaches the source within a frame.
        prefs().setString(c.isMusic ? keys::Music : keys::Sound, c.muted ? "no" : "yes");
        // Just the switch that this source follows was flipped, so the expected mute is the
        // opposite of the row's.
        frames(1);
        EXPECT_EQ(source->mute, !c.muted) << c.isMusic << " " << c.music << " " << c.sound;
        // The speaker is removed and a frame passes before the next row creates another of the
        // same name.
        world().destroy(o);
        frames(1);
    }
}

TEST_F(AudioSettingsTest, VictorySoundPlaysOnlyOnTheMusicSource) {
    for (bool isMusic : {false, true}) {
        SceneObject& o = world().createObject(isMusic ? "Music" : "Effects");
        o.addComponent<SoundSource>();
        auto* onOff = o.addComponent<shell::music_sound_on_off>();
        onOff->isMusic = isMusic;
        onOff->victory_sound = clip("long_voice");
        // Both objects get the clip and the message, which leaves isMusic as the one setting that
        // can hold back the effects source.
        world().send(o, "stop_ingame_play_vic");
    }
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_EQ(starts()[0].source, "Music");
    EXPECT_EQ(starts()[0].clip, "long_voice");
}

TEST_F(AudioSettingsTest, ToggleLooksFollowTheirSwitch) {
    SceneObject& button = world().createObject("MusicToggle");
    SceneObject& on = world().createObject("ON", &button);
    SceneObject& off = world().createObject("OFF", &button);
    auto* look = button.addComponent<shell::sprite_switch>();
    look->ON = Ref<SceneObject>(&on);
    look->OFF = Ref<SceneObject>(&off);
    look->isMusic = true;
    // "yes" silences the music, so one frame later OFF must be the object left on.
    prefs().setString(keys::Music, "yes");
    frames(1);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());

    // The messages read their own switch whatever the toggle is for.
    prefs().setString(keys::Sound, "no");
    // Sound is "no" while Music is still "yes", so sprite_swap2 turns ON on although the toggle is
    // for music, and sprite_swap then goes back to OFF.
    world().send(button, "sprite_swap2");
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    world().send(button, "sprite_swap");
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
}

class VolumeSliderTest : public ShellAudioTest {
  protected:
    // Returns the handler and hands the slider back through the pointer argument. Calling it twice
    // gives two separate objects of the same name.
    template <class Handler>
    Handler& makeSlider(Slider*& slider) {
        SceneObject& o = world().createObject("VolumeSlider");
        slider = o.addComponent<Slider>();
        auto* handler = o.addComponent<Handler>();
        // The link is made by hand after the handler was added; a handler without it logs that
        // sen_slider is not set.
        handler->sen_slider = Ref<Slider>(slider);
        return *handler;
    }
};

TEST_F(VolumeSliderTest, ShowsTheStoredValueWritingHalfWhenAbsent) {
    prefs().setFloat(keys::music_value, 0.8f);
    Slider* music = nullptr;
    Slider* sound = nullptr;
    makeSlider<shell::music_senstivity_value>(music);
    makeSlider<shell::sound_senstivity_value>(sound);
    // The sliders were linked after their handlers were added, so the stored values are expected
    // on them once a frame has run.
    frames(1);
    EXPECT_FLOAT_EQ(music->value(), 0.8f);
    EXPECT_FLOAT_EQ(GameManager1::music_volume(), 0.8f);
    EXPECT_FLOAT_EQ(sound->value(), 0.5f);
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::sound_value), 0.5f);
}

TEST_F(VolumeSliderTest, ChangesAreClampedStoredAndShared) {
    Slider* slider = nullptr;
    auto& music = makeSlider<shell::music_senstivity_value>(slider);
    // 1.7 lies above the range and becomes 1.0, which must then agree in the store, the shared
    // volume and the slider.
    music.on_slider_change(1.7f);
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::music_value), 1.0f);
    EXPECT_FLOAT_EQ(GameManager1::music_volume(), 1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    EXPECT_FLOAT_EQ(GameManager1::sound_volume(), 0.5f);  // the other volume stays
}

TEST_F(VolumeSliderTest, TheSlidersSetHowLoudTheMusicAndTheEffectsPlay) {
    Slider* musicSlider = nullptr;
    Slider* soundSlider = nullptr;
    auto& music = makeSlider<shell::music_senstivity_value>(musicSlider);
    auto& sound = makeSlider<shell::sound_senstivity_value>(soundSlider);
    music.on_slider_change(0.3f);
    sound.on_slider_change(0.6f);

    SceneObject& band = world().createObject("Band");
    auto* tune = band.addComponent<SoundSource>();
    // The group decides which shared volume applies to a source: "music" takes the music slider's,
    // "sfx" the sound slider's.
    tune->group = "music";
    tune->volume = 0.5f;
    SceneObject& fist = world().createObject("Fist");
    auto* hit = fist.addComponent<SoundSource>();
    hit->group = "sfx";
    tune->clip = clip("tune");
    tune->play();
    hit->playOneShot(clip("hit_a"));
    ASSERT_EQ(starts("tune").size(), 1u);
    ASSERT_EQ(starts("hit_a").size(), 1u);
    // A start is as loud as the source's own volume times that of its group: 0.5 * 0.3 = 0.15 for
    // the tune, and 0.6 for the hit, whose source volume was left alone.
    EXPECT_FLOAT_EQ(starts("tune").front().volume, 0.5f * 0.3f);
    EXPECT_FLOAT_EQ(starts("hit_a").front().volume, 0.6f);
}

TEST_F(VolumeSliderTest, SoundSliderAtZeroSilencesEveryInterfaceSound) {
    Slider* slider = nullptr;
    auto& sound = makeSlider<shell::sound_senstivity_value>(slider);
    SceneObject& cam = world().createObject("Main Camera");
    cam.addComponent<SoundSource>();
    auto* fx = cam.addComponent<shell::playFX>();
    fx->click = clip("hit_a");
    fx->buy_btn_sound = clip("hit_b");
    // This click proves that the source and clip can be heard; without it, the unchanged count at
    // the end would also pass on a broken setup.
    world().send(cam, "Click");
    EXPECT_EQ(starts().size(), 1u);

    sound.on_slider_change(-0.4f);
    // -0.4 is clamped to 0.0, and the type check shows that a float was really stored, which a
    // reading of zero alone would not.
    EXPECT_EQ(prefs().typeOf(keys::sound_value), PrefType::Float);
    EXPECT_FLOAT_EQ(prefs().getFloat(keys::sound_value), 0.0f);
    EXPECT_FLOAT_EQ(GameManager1::sound_volume(), 0.0f);
    world().send(cam, "Click");
    fx->buy_press();
    // At volume zero no start is recorded at all, rather than one with volume 0, so the count
    // stays at the first click's.
    EXPECT_EQ(starts().size(), 1u);
}

TEST_F(VolumeSliderTest, WithoutASliderTheValueIsStillSharedAndReported) {
    // Capturing begins before the component exists, so the message is caught whether it is logged
    // on adding or on the change.
    LogCapture log;
    auto* sound = world().createObject("Orphan").addComponent<shell::sound_senstivity_value>();
    sound->on_slider_change(0.3f);
    EXPECT_FLOAT_EQ(GameManager1::sound_volume(), 0.3f);
    EXPECT_TRUE(log.contains("Orphan: sen_slider is not set"));
}

}  // namespace
}  // namespace sb::test
