// The level's named effects: flat and positioned plays, their spacing, the mute switch, music by
// name, the shared access point and the fighters' requests.
#include "game/shell/audio_player.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/sound_effects.hpp"
#include "game/progression/pref_keys.hpp"
#include "game/shell/global_audio_player.hpp"
#include "game/shell/play_sfx_on_start.hpp"

#include "tests/shell/shell_audio_fixture.hpp"

namespace sb::test {
namespace {

using shell::AudioItem;
using shell::AudioPlayer;
namespace GlobalAudioPlayer = shell::GlobalAudioPlayer;

// Plays named effects and music through the shared access points and checks the recorded starts:
// clip, source path, volume, group and looping. The constructor supplies settings with two
// different volumes, and makePlayer builds a player from a list of items. Requests then go through
// GlobalAudioPlayer or the fighters' SoundEffects, which reach the player created last. Flat
// effects sound on the player's own source, while positioned effects and music get objects of
// their own, so the source path in a record tells which way a request took.
class AudioPlayerTest : public ShellAudioTest {
  protected:
    // The settings have to be in place before a player is made, since it takes its volumes from
    // them. The two values differ, so that mixing up music and effects would show.
    AudioPlayerTest() {
        world().resources().addSource("settings/GameSettings.settings.json",
                                      R"({"MusicVolume": 0.25, "SFXVolume": 0.75})");
    }
    AudioItem item(std::string name, std::vector<std::string> clips, float spacing = 0.0f,
                   bool loop = false) {
        AudioItem i;
        i.name = std::move(name);
        for (const auto& c : clips) i.clip.push_back(clip(c));
        i.MinTimeBetweenCall = spacing;
        i.loop = loop;
        return i;
    }
    // A player on "Level/Audio" with its own source in the group "sfx".
    AudioPlayer& makePlayer(std::vector<AudioItem> items) {
        SceneObject& level = world().createObject("Level");
        // The player sits one level below the root, so that effects placed under the root object
        // can be told from effects placed under the player itself.
        SceneObject& o = world().createObject("Audio", &level);
        // The source is added before the player, so it is already on the object when the player
        // arrives.
        o.addComponent<SoundSource>()->group = "sfx";
        auto* p = o.addComponent<AudioPlayer>();
        p->AudioList = std::move(items);
        return *p;
    }
};

TEST_F(AudioPlayerTest, TakesTheVolumesOfTheSettingsAndBecomesTheSharedPlayer) {
    AudioPlayer& first = makePlayer({});
    EXPECT_FLOAT_EQ(first.musicVolume, 0.25f);
    EXPECT_FLOAT_EQ(first.sfxVolume, 0.75f);
    EXPECT_EQ(GlobalAudioPlayer::audioPlayer(), &first);
    EXPECT_TRUE(fighters::SoundEffects::hasPlayer());

    // The last one created is the shared one; once it is gone nobody is.
    AudioPlayer& second = makePlayer({});
    EXPECT_EQ(GlobalAudioPlayer::audioPlayer(), &second);
    world().destroy(second.object());
    // A frame passes so that the destruction takes effect before the shared player is looked up.
    frames(1);
    // The first player still exists but does not take over again: the shared place stays empty
    // until another player is created.
    EXPECT_EQ(GlobalAudioPlayer::audioPlayer(), nullptr);
    EXPECT_FALSE(fighters::SoundEffects::hasPlayer());
}

TEST_F(AudioPlayerTest, FlatEffectPlaysEveryItemOfTheNameOnItsOwnSource) {
    // Two items share a name with another between them, and only the last one loops, so both the
    // selection and the order of the plays can be seen.
    AudioPlayer& p =
        makePlayer({item("Punch", {"hit_a"}), item("Kick", {"tune"}), item("Punch", {"hit_b"}, 0, true)});
    LogCapture log;
    GlobalAudioPlayer::PlaySFX("Punch");
    const auto played = starts();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "hit_a");
    EXPECT_EQ(played[1].clip, "hit_b");
    EXPECT_EQ(played[1].source, "Level/Audio");
    // The source takes the effect volume (both voices follow it) and the last item's looping.
    EXPECT_FLOAT_EQ(rec().records().back().volume, 0.75f);
    EXPECT_TRUE(p.source()->loop);
    EXPECT_FALSE(log.containsFragment("no sfx found"));

    GlobalAudioPlayer::PlaySFX("Uppercut");
    EXPECT_TRUE(log.contains("no sfx found with name: Uppercut"));
    // The unknown name adds no start; the two counted here are those of "Punch".
    EXPECT_EQ(starts().size(), 2u);
}

TEST_F(AudioPlayerTest, VariantsArePickedAtRandomWithBothChosen) {
    makePlayer({item("Punch", {"hit_a", "hit_b"})});
    for (int i = 0; i < 60; ++i) GlobalAudioPlayer::PlaySFX("Punch");
    // With even odds each clip is expected 30 times with a deviation of about 4, so a bound of 10
    // lies some five deviations away and hardly ever fails by chance. The sum of 60 shows that
    // each request starts exactly one variant.
    const size_t a = starts("hit_a").size(), b = starts("hit_b").size();
    EXPECT_EQ(a + b, 60u);
    EXPECT_GT(a, 10u);
    EXPECT_GT(b, 10u);
}

TEST_F(AudioPlayerTest, PositionedEffectLivesOnItsOwnObjectUntilTheClipEnds) {
    makePlayer({item("Hit", {"hit_a"}), item("Fire", {"hit_b"}, 0, true)});
    SceneObject& enemy = world().createObject("Enemy");
    // With a parent the effect hangs below it under the item's name; the next call gives none and
    // falls back to the player's root.
    GlobalAudioPlayer::PlaySFXAtPosition("Hit", {1, 2, 3}, &enemy);
    GlobalAudioPlayer::PlaySFXAtPosition("Fire", {4, 0, 0});

    ASSERT_EQ(starts().size(), 2u);
    const AudioRecord hit = starts("hit_a").at(0), fire = starts("hit_b").at(0);
    EXPECT_EQ(hit.source, "Enemy/Hit");
    EXPECT_EQ(fire.source, "Level/Fire");  // under the player's root object
    EXPECT_FLOAT_EQ(hit.spatialBlend, 1.0f);
    EXPECT_EQ(hit.position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(hit.volume, 0.75f);
    EXPECT_EQ(hit.group, "sfx");
    EXPECT_FALSE(hit.loop);
    EXPECT_TRUE(fire.loop);
    // The object is examined before time runs on, because it is gone once its clip has ended and
    // the pointer must not be used after that.
    SceneObject* hitObject = world().find("Enemy/Hit");
    ASSERT_NE(hitObject, nullptr);
    EXPECT_FLOAT_EQ(hitObject->getComponent<SoundSource>()->minDistance, 4.0f);

    runFor(0.6);
    EXPECT_EQ(world().find("Enemy/Hit"), nullptr);
    EXPECT_NE(world().find("Level/Fire"), nullptr);  // a looping effect stays
}

TEST_F(AudioPlayerTest, PositionedRequestsTooCloseTogetherPlayOnce) {
    makePlayer({item("Step", {"hit_a"}, 0.5f)});
    frames(1);  // right at the start an effect with spacing still plays
    fighters::SoundEffects::PlaySFXAtPosition("Step", {0, 0, 0});
    runFor(0.2);
    fighters::SoundEffects::PlaySFXAtPosition("Step", {0, 0, 0});
    EXPECT_EQ(starts().size(), 1u);
    // 0.2 and 0.35 seconds make 0.55 since the first play, just over the spacing of 0.5. Had the
    // refused request restarted the wait, only 0.35 would have passed and this one would be
    // refused too.
    runFor(0.35);
    fighters::SoundEffects::PlaySFXAtPosition("Step", {0, 0, 0});
    EXPECT_EQ(starts().size(), 2u);
}

TEST_F(AudioPlayerTest, StoredSoundSwitchSilencesEveryEffect) {
    makePlayer({item("Punch", {"hit_a"})});
    // The stored value works as a mute switch: "yes" silences the effects and "no" lets them
    // sound.
    prefs().setString(progression::keys::Sound, "yes");
    LogCapture log;
    fighters::SoundEffects::PlaySFX("Punch");
    // The two paths differ when muted: the flat one returns without a message, the positioned one
    // logs the name as not found although the item exists.
    EXPECT_EQ(log.count("no sfx found with name: Punch"), 0u);
    fighters::SoundEffects::PlaySFXAtPosition("Punch", {0, 0, 0});
    EXPECT_EQ(log.count("no sfx found with name: Punch"), 1u);
    EXPECT_TRUE(starts().empty());

    // The switch is read at each request, so the change works on the player that already exists.
    prefs().setString(progression::keys::Sound, "no");
    fighters::SoundEffects::PlaySFX("Punch");
    EXPECT_EQ(starts().size(), 1u);
}

TEST_F(AudioPlayerTest, MusicLoopsTheLastMatchingItemsFirstClip) {
    // Both items have the name, and "tune" is the first clip of the second one only, so the clip
    // heard shows which item and which variant was taken.
    makePlayer({item("Level1", {"hit_a", "hit_b"}), item("Level1", {"tune", "hit_b"})});
    GlobalAudioPlayer::PlayMusic("Level1");
    const AudioRecord last = starts().back();
    EXPECT_EQ(last.clip, "tune");
    EXPECT_EQ(last.source, "Music");
    EXPECT_TRUE(last.loop);
    EXPECT_FLOAT_EQ(last.volume, 0.25f);
    ASSERT_NE(world().find("Music"), nullptr);
    EXPECT_TRUE(world().find("Music")->getComponent<SoundSource>()->isPlaying());
    EXPECT_EQ(world().find("Music")->getComponent<SoundSource>()->group, "music")
        << "the music volume, not the effects', sets how loud it plays";

    GlobalAudioPlayer::PlayMusic("Nothing");  // the object comes anyway, silent
    // The three sources are the player's own, the one of "Level1" and the silent one of the
    // unknown name: each music request makes a new object.
    EXPECT_EQ(world().findObjectsOfType<SoundSource>().size(), 3u);
}

TEST_F(AudioPlayerTest, WithoutAPlayerOrANameNothingHappens) {
    LogCapture log;
    // No player has been made yet, so these three requests have to pass without one.
    GlobalAudioPlayer::PlaySFX("Punch");
    GlobalAudioPlayer::PlaySFXAtPosition("Punch", {0, 0, 0});
    GlobalAudioPlayer::PlayMusic("Level1");
    EXPECT_EQ(world().find("Music"), nullptr);

    makePlayer({item("Punch", {"hit_a"})});
    // An empty name is dropped before the search, so unlike an unknown name it leaves no message.
    GlobalAudioPlayer::PlaySFX("");
    GlobalAudioPlayer::PlaySFXAtPosition("", {0, 0, 0});
    EXPECT_TRUE(starts().empty());
    EXPECT_FALSE(log.containsFragment("no sfx found"));
}

TEST_F(AudioPlayerTest, ItemsWithoutClipsAreReported) {
    makePlayer({item("Empty", {})});
    LogCapture log;
    GlobalAudioPlayer::PlaySFX("Empty");
    GlobalAudioPlayer::PlaySFXAtPosition("Empty", {0, 0, 0});
    // Each request logs both messages, the missing clips and then the failed search, so the flat
    // and the positioned one give two of each.
    EXPECT_EQ(log.count("sfx \"Empty\" has no clips"), 2u);
    EXPECT_EQ(log.count("no sfx found with name: Empty"), 2u);
    EXPECT_TRUE(starts().empty());
}

TEST_F(AudioPlayerTest, PlaySFXOnStartPlaysWhereItStands) {
    makePlayer({item("Crowd", {"hit_a"}), item("Empty", {})});
    world().resources().addSource("templates/Crowd.json", R"({"name": "Crowd", "components": [
        {"type": "PlaySFXOnStart", "sfx": "Crowd"}]})");
    world().resources().addSource("templates/Quiet.json", R"({"name": "Quiet", "components": [
        {"type": "PlaySFXOnStart", "sfx": ""}]})");
    world().instantiate("Crowd", {5, 0, 1});
    world().instantiate("Quiet", {0, 0, 0});
    // The components play on their start, which needs a frame after the objects are created.
    frames(1);
    // The template with the empty name plays nothing, so the only start is that of "Crowd".
    ASSERT_EQ(starts().size(), 1u);
    // The first part of the path is the object made from the template, the second the effect
    // object created below it.
    EXPECT_EQ(starts()[0].source, "Crowd/Crowd");
    EXPECT_EQ(starts()[0].position, glm::vec3(5, 0, 1));
}

TEST_F(AudioPlayerTest, TheLevelTemplateReadsAndNamesOnlyClipsThatExist) {
    // This is the template the game itself loads, not a list built by the test, so a wrong clip
    // name in its data fails here.
    SceneObject* o = world().instantiate("AudioPlayer");
    ASSERT_NE(o, nullptr);
    auto* p = o->getComponent<AudioPlayer>();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->source(), nullptr);
    EXPECT_FALSE(p->AudioList.empty());
    for (const AudioItem& i : p->AudioList) {
        EXPECT_FALSE(i.name.empty());
        EXPECT_FALSE(i.clip.empty()) << i.name;
        // A clip that could not be found tests as false; the message names the item and the clip
        // to look for.
        for (const auto& c : i.clip) EXPECT_TRUE(c) << i.name << ": " << c.name();
    }
}

}  // namespace
}  // namespace sb::test
