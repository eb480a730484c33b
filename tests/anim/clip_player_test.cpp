// The simple clip player: play and cross-fade by name, clip lengths, transforms driven by clips,
// events, and running while the game is paused when unscaled.
#include "engine/anim/clip_player.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"

#include "tests/anim/anim_test_support.hpp"

namespace sb::test {
namespace {

class ClipPlayerTest : public AnimTest {
  protected:
    // The scale tracks have an empty bone name and so drive the player's own object, while "Icon"
    // drives a child. The event of "pop" sits on the last instant of the clip, where stopping too
    // early would lose it.
    ClipPlayerTest() {
        addFile("anim/ui/pop.clip.json",
                R"({"length": 0.5, "bones": {"": {"scale": [[0, [0, 0, 0]], [0.5, [2, 2, 2]]]}},
            "events": [{"time": 0.5, "op": "Note", "arg": "popped"}]})");
        addFile("anim/ui/shrink.clip.json",
                R"({"length": 1.0, "bones": {"": {"scale": [[0, [1, 1, 1]], [1, [1, 1, 1]]]},
            "Icon": {"position": [[0, [0, 0, 0]], [1, [0, 10, 0]]]}}})");
    }

    // The child's name has to match the bone in "ui/shrink", and the recorder shares the player's
    // object to receive its events. Nothing plays until a test asks for it.
    ClipPlayer& makePlayer() {
        SceneObject& o = world().createObject("Panel");
        world().createObject("Icon", &o);
        o.addComponent<EventRecorder>();
        auto* p = o.addComponent<ClipPlayer>();
        p->clips = {Asset<AnimClip>("ui/pop", world().resources().load<AnimClip>("ui/pop")),
                    Asset<AnimClip>("ui/shrink", world().resources().load<AnimClip>("ui/shrink"))};
        return *p;
    }
};

TEST_F(ClipPlayerTest, PlaysByNameDrivesTransformsAndFiresEvents) {
    ClipPlayer& p = makePlayer();
    // A clip answers to the last part of its name as well as to the full one.
    EXPECT_FLOAT_EQ(p.clipLength("pop"), 0.5f);
    EXPECT_FLOAT_EQ(p.clipLength("ui/shrink"), 1.0f);
    ASSERT_TRUE(p.play("pop"));
    runFor(0.25);
    EXPECT_NEAR(p.transform().localScale().x, 1.0f, 0.05f);
    EXPECT_TRUE(p.isPlaying("pop"));
    // Runs past the end at 0.5 s: the player stops, the object keeps the last key's scale and the
    // final event has fired once.
    runFor(0.5);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FLOAT_EQ(p.transform().localScale().x, 2.0f);
    EXPECT_EQ(p.object().getComponent<EventRecorder>()->count("Note"), 1u);

    LogCapture log;
    EXPECT_FALSE(p.play("bogus"));
    EXPECT_EQ(p.clipLength("bogus"), 0.0f);
    EXPECT_TRUE(log.contains("\"Panel\": the clip player has no clip \"bogus\""));
}

TEST_F(ClipPlayerTest, CrossFadeBlendsFromTheOldPoseAndRunsUnscaledWhilePaused) {
    ClipPlayer& p = makePlayer();
    p.unscaledTime = true;
    world().setTimeScale(0.0f);
    p.play("pop");
    // Plays "pop" to its end, so the fade starts from a held scale of 2.
    runFor(0.5);
    ASSERT_FLOAT_EQ(p.transform().localScale().x, 2.0f);
    ASSERT_TRUE(p.crossFade("shrink", 0.4f));
    runFor(0.2);
    // Halfway through the fade: between the held 2 and the new clip's 1; the child follows its track.
    EXPECT_NEAR(p.transform().localScale().x, 1.5f, 0.05f);
    // The old clip has no track for the child, so its position is not blended: 0.2 s of 10 units a
    // second gives 2, not half of that.
    EXPECT_NEAR(p.object().findChild("Icon")->transform().localPosition().y, 2.0f, 0.2f);
    // Now 0.5 s in, past the 0.4 s fade but within the one-second clip, so the new clip alone sets
    // the scale and is still playing.
    runFor(0.3);
    EXPECT_FLOAT_EQ(p.transform().localScale().x, 1.0f);
    EXPECT_TRUE(p.isPlaying("shrink"));
}

TEST_F(ClipPlayerTest, PlaysItsDefaultClipOnEveryActivationWhenAutomatic) {
    ClipPlayer& p = makePlayer();
    p.clip = p.clips[0];
    p.playAutomatically = true;
    // The object is already active when the clip is set, so it is switched off and on to get an
    // activation with the new settings.
    p.object().setActive(false);
    p.object().setActive(true);
    EXPECT_TRUE(p.isPlaying("pop"));
    EXPECT_EQ(p.transform().localScale(), glm::vec3(0.0f));  // the clip's first frame at once
    runFor(1.0);
    EXPECT_FALSE(p.isPlaying());
    p.object().setActive(false);
    p.object().setActive(true);
    EXPECT_TRUE(p.isPlaying("pop"));
    // A new activation starts the clip from the beginning and does not resume the play that had
    // ended.
    EXPECT_EQ(p.playTime(), 0.0);
}

}  // namespace
}  // namespace sb::test
