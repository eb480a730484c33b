// The interface sounds on the main camera and the background voice-overs of a level.
#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

#include "game/progression/pref_keys.hpp"
#include "game/shell/game_manager1.hpp"
#include "game/shell/music_sound_on_off.hpp"
#include "game/shell/play_fx.hpp"
#include "game/shell/sounds_manager_new.hpp"

#include "tests/shell/shell_audio_fixture.hpp"

namespace sb::test {
namespace {

using shell::GameManager1;
using shell::playFX;
using shell::Sounds_Manager_NEW;

// Checks which clip starts, on which source and how loudly when playFX is called or sent a
// message, and the order and timing of the voice-overs that Sounds_Manager_NEW starts by itself.
// Both fixtures build their object in code and judge it by the recorded starts. Interface sounds
// start within the call, so their tests run no frames; voice-overs follow game time, so theirs
// advance it with frames and runFor.
class InterfaceSoundsTest : public ShellAudioTest {
  protected:
    // Each interface clip is its own named clip, so what played tells which field it came from.
    playFX& makeCamera() {
        SceneObject& cam = world().createObject("Main Camera");
        cam.addComponent<SoundSource>();
        auto* fx = cam.addComponent<playFX>();
        const char* names[] = {"click",      "back",  "buy",  "strike",   "request", "fire",
                               "accomplish", "heavy", "play", "killed_1", "killed_2"};
        // The names are registered first so that the clip lookups below can find them.
        for (const char* n : names) addClip(n, 0.5f);
        fx->click = clip("click");
        fx->back_btn_sound = clip("back");
        fx->buy_btn_sound = clip("buy");
        fx->air_strike_sound = clip("strike");
        fx->request_air_strike = clip("request");
        fx->open_fire = clip("fire");
        fx->mission_accomplish = clip("accomplish");
        fx->under_heavy_fire = clip("heavy");
        fx->play_sound = clip("play");
        fx->player_killed = {clip("killed_1"), clip("killed_2")};
        return *fx;
    }
};

TEST_F(InterfaceSoundsTest, EachOperationPlaysItsClipAtItsScale) {
    playFX& fx = makeCamera();
    struct Case {
        const char* op;
        const char* clip;
        float scale;
    } cases[] = {
        {"Click", "click", 0.3f},
        {"back_press", "back", 0.8f},
        {"buy_press", "buy", 0.8f},
        {"play_btn_pressed", "play", 0.3f},
        {"play_air_strike_sound", "strike", 1.0f},
        {"play_request_air_strike", "request", 1.0f},
        {"play_open_fire_sound", "fire", 1.0f},
        {"play_mission_accomplish_sound", "accomplish", 1.0f},
        {"play_under_heavy_fire", "heavy", 1.0f},
    };
    for (const Case& c : cases) {
        // Clearing the record makes starts()[0] belong to this case and not to an earlier one.
        rec().clear();
        // Sending the operation by name tests the message name along with the sound: "Click" must
        // give one start of "click" at 0.3.
        world().send(fx.object(), c.op);
        ASSERT_EQ(starts().size(), 1u) << c.op;
        EXPECT_EQ(starts()[0].clip, c.clip) << c.op;
        EXPECT_FLOAT_EQ(starts()[0].volume, c.scale) << c.op;
        EXPECT_EQ(starts()[0].source, "Main Camera") << c.op;
    }
}

TEST_F(InterfaceSoundsTest, PlayerKilledPicksEitherClip) {
    playFX& fx = makeCamera();
    // The pick is random. An even one gives each clip about 20 of the 40 starts, so asking for
    // more than 5 leaves ample room for chance.
    for (int i = 0; i < 40; ++i) fx.play_player_killed_sound();
    EXPECT_EQ(starts().size(), 40u);
    EXPECT_GT(starts("killed_1").size(), 5u);
    EXPECT_GT(starts("killed_2").size(), 5u);
}

TEST_F(InterfaceSoundsTest, SoundSwitchLeavesInterfaceSoundsButSilentVolumeDoesNot) {
    playFX& fx = makeCamera();
    prefs().setString(progression::keys::Sound, "yes");
    fx.Click();
    ASSERT_EQ(starts().size(), 1u);
    EXPECT_FALSE(starts()[0].muted);

    // Only a source that carries the mute component follows the switch.
    fx.object().addComponent<shell::music_sound_on_off>();
    // No frame has passed since the mute component was added, so it must apply the stored "yes"
    // while being added.
    fx.Click();
    EXPECT_TRUE(starts().back().muted);

    GameManager1::setSoundVolume(0.0f);
    fx.Click();
    fx.back_press();
    fx.play_player_killed_sound();
    // The two starts are the earlier clicks; the three calls at zero volume added none.
    EXPECT_EQ(starts().size(), 2u);
}

class VoiceOversTest : public ShellAudioTest {
  protected:
    // The number in a clip's name is its index in the list, so the recorded names show the order
    // of play. The list is filled before the first frame, when the manager makes its first choice.
    Sounds_Manager_NEW& makeManager(int clips) {
        SceneObject& o = world().createObject("Voices");
        o.addComponent<SoundSource>();
        auto* m = o.addComponent<Sounds_Manager_NEW>();
        for (int i = 0; i < clips; ++i) m->BG_VoiceOvers.push_back(clip("voice_" + std::to_string(i)));
        return *m;
    }
    std::vector<std::string> played() {
        std::vector<std::string> out;
        for (const auto& s : starts()) out.push_back(s.clip);
        return out;
    }
};

TEST_F(VoiceOversTest, FirstFromTheMiddleThenOneEveryTenSecondsSkippingTheLast) {
    makeManager(4);
    frames(1);
    ASSERT_EQ(starts().size(), 1u);
    const std::string first = starts()[0].clip;
    // Of the indices 0 to 3, the first choice leaves out both ends, so it is 1 or 2 at random.
    EXPECT_TRUE(first == "voice_1" || first == "voice_2") << first;
    EXPECT_FLOAT_EQ(starts()[0].volume, 1.0f);

    runFor(9.9);
    EXPECT_EQ(starts().size(), 1u);
    runFor(60.2);
    // 9.9 + 60.2 = 70.1 seconds hold seven intervals of ten, which with the first start makes
    // eight. After the random opening the order is fixed: it begins at index 1, whichever clip
    // opened, and wraps to 0 after 2, so voice_3 is not heard.
    const std::vector<std::string> expected = {first,     "voice_1", "voice_2", "voice_0",
                                               "voice_1", "voice_2", "voice_0", "voice_1"};
    EXPECT_EQ(played(), expected);
}

TEST_F(VoiceOversTest, StopsWhenSwitchedOff) {
    Sounds_Manager_NEW& m = makeManager(4);
    frames(1);
    runFor(10.1);
    // One start comes in the first frame and one at ten seconds.
    EXPECT_EQ(starts().size(), 2u);
    m.object().setActive(false);
    runFor(30);
    // Switching the object on again does not resume the voice-overs: another 30 seconds, time for
    // three more, leave the count at two.
    m.object().setActive(true);
    runFor(30);
    EXPECT_EQ(starts().size(), 2u);
}

TEST_F(VoiceOversTest, TooFewClipsAreReportedAndNothingPlays) {
    LogCapture log;
    // With two clips nothing lies between the first and the last, so there is no opening clip to
    // choose.
    makeManager(2);
    frames(1);
    // 25 seconds span two intervals, so a repeat that had been started anyway would show up.
    runFor(25);
    EXPECT_TRUE(starts().empty());
    EXPECT_TRUE(log.contains("Voices: BG_VoiceOvers needs at least 3 clips, has 2"));
}

}  // namespace
}  // namespace sb::test
