/*
 * Drives the decor transitions frame by frame and checks their progress, the position, scale or
 * alpha they produce, and the follow-up objects they hide and show. Tests build objects in code or
 * load them from scene data, then run frames; the first frame sets a run up and already takes a
 * step. From there incrementStep climbs towards 1 by a fixed step, by scaled time or by both,
 * depending on the world's time scale. Slides and pop-ups check their follow-ups before the step,
 * so these react one frame after the progress that triggers them.
 */
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/image.hpp"

#include "game/decor/curve_fadeout.hpp"
#include "game/decor/curve_fadeout_image.hpp"
#include "game/decor/curve_move.hpp"
#include "game/decor/curve_move_disable.hpp"
#include "game/decor/popup_scaling.hpp"
#include "game/decor/popup_scaling_disable.hpp"

#include "tests/decor/decor_test_support.hpp"

namespace sb::test {
namespace {

using decor::curve_fadeout;
using decor::curve_fadeout_image;
using decor::curve_move_disable;
using decor::curveMove;
using decor::popup_scaling;
using decor::popup_scaling_disable;

// With this curve the blend factor equals the progress, for example 0.25 at progress 0.25, which
// keeps expected values easy to work out.
const Curve kStraight = Curve::linear(0.0f, 0.0f, 1.0f, 1.0f);

class Transitions : public DecorTest {
  protected:
    // Returns an object that is switched on, so that a later inactive state can only come from the
    // transition under test or from the test itself.
    SceneObject& followUp(const std::string& name) {
        SceneObject& o = object(name);
        o.setActive(true);
        return o;
    }
    // Switches an object off and on again over two frames, as a menu does when it reopens a panel.
    void reopen(SceneObject& o) {
        o.setActive(false);
        frames(1);
        o.setActive(true);
    }
};

// ---- while paused: the fixed step, whatever the frame rate ----------------------------------------

class PausedTransitions : public Transitions, public ::testing::WithParamInterface<double> {};

// With the time scale at 0 the scaled time adds nothing and only the fixed step moves the slide,
// which makes the frame numbers independent of the frame length passed as the parameter.
TEST_P(PausedTransitions, SlideArrivesOnThe41stFrameAndShowsItsFollowUpsOnceProgressReaches40Percent) {
    world().setTimeScale(0.0f);
    SceneObject& panel = object("Panel");
    panel.transform().setPosition({10.0f, 20.0f, 0.0f});
    SceneObject& extra = followUp("Extra");
    auto* slide = panel.addComponent<curveMove>();
    slide->next_obj = {&extra};  // no curve: only the fixed step moves it

    world().frame(GetParam());
    EXPECT_FALSE(extra.activeSelf()) << "set-up hides the follow-up objects";
    EXPECT_LT(panel.transform().position().x, 10.0f) << "the slide starts 200 units to the left";

    // Sixteen steps of 0.025 bring the progress to 0.4; the next frame's check shows the follow-ups.
    int shownOn = 0, doneOn = 0;
    for (int frame = 2; frame <= 60; ++frame) {
        world().frame(GetParam());
        // The zero start values act as latches: only the first frame in which a condition holds is
        // stored, and 0 at the end means it never held.
        if (!shownOn && extra.activeSelf()) shownOn = frame;
        if (!doneOn && slide->incrementStep >= 1.0f) {
            doneOn = frame;
            EXPECT_EQ(panel.transform().position(), glm::vec3(10.0f, 20.0f, 0.0f));
        }
    }
    EXPECT_EQ(shownOn, 17);
    EXPECT_EQ(doneOn, 41) << "forty steps of 0.025 sum to just under 1";
}

// These four advance by 0.03 a frame while paused: 33 steps give 0.99 and the 34th gives 1.02,
// past the end.
TEST_P(PausedTransitions, FadesAndPopUpsArriveOnThe34thFrame) {
    world().setTimeScale(0.0f);
    SceneObject& fading = object("Fading");
    auto* raw = fading.addComponent<RawImage>();
    raw->color = {0.2f, 0.4f, 0.6f, 1.0f};
    auto* fade = fading.addComponent<curve_fadeout>();
    SceneObject& sprite = object("Sprite");
    auto* image = sprite.addComponent<Image>();
    auto* spriteFade = sprite.addComponent<curve_fadeout_image>();
    SceneObject& pop = object("Pop");
    auto* first = pop.addComponent<popup_scaling>();
    SceneObject& popOff = object("PopOff");
    auto* second = popOff.addComponent<popup_scaling_disable>();
    second->final_scale_factor = 2.0f;

    const std::vector<const float*> progress = {&fade->incrementStep, &spriteFade->incrementStep,
                                                &first->incrementStep, &second->incrementStep};
    const auto doneCount = [&] {
        return std::count_if(progress.begin(), progress.end(), [](const float* p) { return *p >= 1.0f; });
    };
    frames(33, GetParam());
    EXPECT_EQ(doneCount(), 0);
    frames(1, GetParam());
    EXPECT_EQ(doneCount(), 4);
    EXPECT_EQ(raw->color, glm::vec4(0.2f, 0.4f, 0.6f, 1.0f)) << "only alpha fades, from 0.5 to 1";
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(pop.transform().localScale(), glm::vec3(1.0f));
    EXPECT_EQ(popOff.transform().localScale(), glm::vec3(2.0f));
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, PausedTransitions, ::testing::Values(1.0 / 60.0, 1.0 / 20.0, 0.5));

// ---- slow motion and normal time ------------------------------------------------------------------

struct StepCase {
    const char* transition;
    float timeScale;
    float expectedProgress;  // after the first frame of 0.1 real seconds at speed 2
};

class TransitionSteps : public Transitions, public ::testing::WithParamInterface<StepCase> {};

// The timed step is speed times scaled time; the fixed step comes on top only while the time scale
// is low. At time scale 0.05 a frame of 0.1 seconds lasts 0.005 scaled seconds, so a slide gains
// 0.025 + 2 * 0.005 = 0.035.
TEST_P(TransitionSteps, OneFrameAddsTheFixedStepBelowTheLowTimeLimitAndTheTimedStepAlways) {
    const StepCase& c = GetParam();
    world().setTimeScale(c.timeScale);
    SceneObject& o = object("Panel");
    const std::string kind = c.transition;
    float* progress = nullptr;
    if (kind == "slide") {
        auto* t = o.addComponent<curveMove>();
        t->speed = 2.0f;
        progress = &t->incrementStep;
    } else if (kind == "sprite fade") {
        o.addComponent<Image>();
        auto* t = o.addComponent<curve_fadeout_image>();
        t->speed = 2.0f;
        progress = &t->incrementStep;
    } else {
        auto* t = o.addComponent<popup_scaling>();
        t->speed = 2.0f;
        progress = &t->incrementStep;
    }
    world().frame(0.1);
    EXPECT_NEAR(*progress, c.expectedProgress, 1e-5f);
}

// The rows bracket the limit of each kind. A slide still gets its fixed step at 0.1 but not at
// 0.5, while a sprite fade still gets it at 0.9 but not at 1.0. For the pop-up the change lies
// between 0.05 and 0.5.
INSTANTIATE_TEST_SUITE_P(TimeScales, TransitionSteps,
                         ::testing::Values(StepCase{"slide", 0.05f, 0.025f + 2.0f * 0.005f},
                                           StepCase{"slide", 0.1f, 0.025f + 2.0f * 0.01f},
                                           StepCase{"slide", 0.5f, 2.0f * 0.05f},
                                           StepCase{"pop-up", 0.05f, 0.03f + 2.0f * 0.005f},
                                           StepCase{"pop-up", 0.5f, 2.0f * 0.05f},
                                           StepCase{"sprite fade", 0.5f, 0.03f + 2.0f * 0.05f},
                                           StepCase{"sprite fade", 0.9f, 0.03f + 2.0f * 0.09f},
                                           StepCase{"sprite fade", 1.0f, 2.0f * 0.1f}));

// The blend starts from the current scale, not from the initial one, so the way left shrinks by
// the curve's value each frame: from 0 to 0.5, then half of the remaining 0.5 to 0.75. Blending
// from the fixed start would give 0.5 twice.
TEST_F(Transitions, EachFrameCoversTheCurvesFractionOfTheRemainingWay) {
    SceneObject& o = object("Pop");
    auto* pop = o.addComponent<popup_scaling>();
    pop->curve = Curve::linear(0.0f, 0.5f, 1.0f, 0.5f);  // always half way
    pop->speed = 0.5f;
    world().frame(0.1);  // normal time: no fixed step
    EXPECT_NEAR(o.transform().localScale().x, 0.5f, 1e-6f);
    world().frame(0.1);
    EXPECT_NEAR(o.transform().localScale().x, 0.75f, 1e-6f);
    EXPECT_NEAR(pop->incrementStep, 0.1f, 1e-6f);
}

// ---- slides ---------------------------------------------------------------------------------------

TEST_F(Transitions, SlideStartsAlongItsOwnAxesAndAlwaysReturnsToWhereItWasCreated) {
    SceneObject& panel = object("Panel");
    panel.transform().setPosition({5.0f, 0.0f, 0.0f});
    // A quarter turn about z maps the object's x axis to world y, so the default offset of -200
    // along x puts the start at (5, -200, 0).
    panel.transform().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 0.0f, 1.0f)));
    auto* slide = panel.addComponent<curveMove>();
    slide->curve = Curve::linear(0.0f, 0.0f, 1.0f, 0.0f);  // holds the start, to read it
    // Speed 0 in normal time adds no progress, so the value read after the frame is still the
    // start.
    slide->speed = 0.0f;
    frames(1);
    const glm::vec3 start = panel.transform().position();
    EXPECT_NEAR(start.x, 5.0f, 1e-4f);
    EXPECT_NEAR(start.y, -200.0f, 1e-4f) << "the object's x axis points up the screen";

    // In normal time the blend uses the progress before this frame's step, so the slide stops a
    // hair short of its goal; over a second of frames that hair is far below a unit.
    slide->curve = kStraight;
    slide->speed = 1.0f;
    runFor(1.1);
    EXPECT_NEAR(panel.transform().position().y, 0.0f, 1e-3f);

    // Moved elsewhere while shown, the panel still slides back to its first place when reopened.
    panel.transform().setPosition({50.0f, 50.0f, 0.0f});
    reopen(panel);
    frames(1);
    EXPECT_GT(glm::length(panel.transform().position() - glm::vec3(5.0f, 0.0f, 0.0f)), 1.0f);
    runFor(1.1);
    EXPECT_NEAR(glm::length(panel.transform().position() - glm::vec3(5.0f, 0.0f, 0.0f)), 0.0f, 1e-3f);
}

// Without the quick slide the start offset and the reset of the progress are both left out: the
// panel stays at the origin and 0.7 grows on from where it was.
TEST_F(Transitions, SlideWithoutQuickSlideNeitherJumpsNorRestarts) {
    SceneObject& panel = object("Panel");
    auto* slide = panel.addComponent<curveMove>();
    slide->QuickSlideOnEnable = false;
    slide->curve = kStraight;
    slide->incrementStep = 0.7f;  // half-run state kept from before
    frames(1);
    EXPECT_EQ(panel.transform().position(), glm::vec3(0.0f));
    EXPECT_GT(slide->incrementStep, 0.7f);
}

TEST_F(Transitions, DisablingSlideSwitchesOffAtOnceWithoutQuickSlideAsItIsAlreadyThere) {
    SceneObject& panel = object("Panel");
    panel.transform().setPosition({3.0f, 4.0f, 0.0f});
    auto* slide = panel.addComponent<curve_move_disable>();
    slide->QuickSlideOnEnable = false;
    frames(1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(slide->targetToReach, glm::vec3(3.0f, 4.0f, 0.0f));
}

// The switch-off depends on the distance to the goal, not on the progress. Each blend cuts the
// remaining way, so the cuts multiply: two frames at factors 0.4 and 0.5 leave 0.6 * 0.5 = 0.3 of
// it.
TEST_F(Transitions, DisablingSlideTakesEachActivationsPlaceAsGoalThenSwitchesOff) {
    world().setTimeScale(0.0f);
    SceneObject& panel = object("Panel");
    panel.transform().setPosition({1.0f, 0.0f, 0.0f});
    auto* slide = panel.addComponent<curve_move_disable>();
    slide->curve = kStraight;
    // The curve's blend brings it within reach of the goal well before the progress ends.
    const int offOn = framesUntil([&] { return !panel.activeSelf(); });
    EXPECT_GT(offOn, 1);
    EXPECT_LT(offOn, 42);
    EXPECT_LT(slide->incrementStep, 1.0f);
    EXPECT_NEAR(panel.transform().position().x, 1.0f, 1e-5f);

    panel.transform().setPosition({7.0f, 7.0f, 0.0f});
    // The new place is set while the panel is off; the run that starts here takes it as its goal,
    // unlike curveMove, which returns to its first place.
    panel.setActive(true);
    frames(1);
    EXPECT_EQ(slide->targetToReach, glm::vec3(7.0f, 7.0f, 0.0f));
    EXPECT_LT(panel.transform().position().x, 7.0f);
    EXPECT_TRUE(panel.activeSelf());
}

// ---- fades ----------------------------------------------------------------------------------------

TEST_F(Transitions, RawImageFadeGoesFromHalfToOpaqueFirstAndOvershootsTo255Later) {
    world().setTimeScale(0.0f);
    SceneObject& o = object("Fade");
    auto* image = o.addComponent<RawImage>();
    // An alpha other than 0.5 shows that the fade starts from 0.5 and not from the image's own
    // value, which it only keeps in initial_color.
    image->color = {1.0f, 0.5f, 0.0f, 0.8f};
    auto* fade = o.addComponent<curve_fadeout>();
    fade->curve = kStraight;
    frames(1);
    EXPECT_EQ(fade->target_color, glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(fade->initial_color, glm::vec4(1.0f, 0.5f, 0.0f, 0.8f));
    EXPECT_GT(image->color.a, 0.5f);
    EXPECT_LT(image->color.a, 0.6f) << "two small blends from 0.5";
    frames(40);
    EXPECT_EQ(image->color.a, 1.0f);

    reopen(o);
    frames(1);
    // The second run aims at alpha 255 rather than 1, so the values no longer stay in the range
    // from 0 to 1.
    EXPECT_EQ(fade->target_color.a, 255.0f);
    EXPECT_GT(image->color.a, 1.0f) << "a blend factor above 1/255 already passes full opacity";
    const float held = [&] {
        frames(40);
        return image->color.a;
    }();
    EXPECT_GE(fade->incrementStep, 1.0f);
    frames(5);
    EXPECT_EQ(image->color.a, held) << "once done the colour stays where it is";
}

// Each object carries the other kind of image, so the test also fails if a fade picks up the wrong
// type.
TEST_F(Transitions, FadesWithoutTheirImageDoNothing) {
    SceneObject& a = object("NoRaw");
    a.addComponent<Image>()->color = {1.0f, 1.0f, 1.0f, 0.25f};
    a.addComponent<curve_fadeout>()->curve = kStraight;  // wants a raw image
    SceneObject& b = object("NoSprite");
    b.addComponent<RawImage>()->color = {1.0f, 1.0f, 1.0f, 0.25f};
    b.addComponent<curve_fadeout_image>()->curve = kStraight;  // wants a sprite image
    frames(60);
    EXPECT_EQ(a.getComponent<Image>()->color.a, 0.25f);
    EXPECT_EQ(b.getComponent<RawImage>()->color.a, 0.25f);
    EXPECT_TRUE(a.activeSelf() && b.activeSelf());
}

TEST_F(Transitions, SpriteFadeEndsBySwitchingOffAndShowingFollowUpsInTheSameFrame) {
    SceneObject& o = object("Banner");
    auto* image = o.addComponent<Image>();
    SceneObject& extra = followUp("Extra");
    extra.setActive(false);
    auto* fade = o.addComponent<curve_fadeout_image>();
    fade->curve = kStraight;
    fade->initial_offset = 0.2f;
    fade->final_offset = 0.6f;
    fade->should_disable = true;
    fade->next_obj = {&extra};
    fade->speed = 4.0f;
    frames(1);
    EXPECT_EQ(image->color.a, 0.2f) << "the first blend uses progress 0";
    frames(1);
    // The second frame blends with the progress left by the first: 0.2 + 0.4 * 0.067 gives about
    // 0.227.
    EXPECT_NEAR(image->color.a, 0.2f + (0.6f - 0.2f) * (4.0f / 60.0f), 1e-4f);
    const int offOn = framesUntil([&] { return !o.activeSelf(); });
    ASSERT_GT(offOn, 0);
    EXPECT_TRUE(extra.activeSelf());
    EXPECT_NEAR(image->color.a, 0.6f, 1e-4f);

    // A later activation hides the follow-ups again until its own end.
    o.setActive(true);
    frames(1);
    EXPECT_FALSE(extra.activeSelf());
    EXPECT_FALSE(fade->once);
}

// Slides and pop-ups hide their follow-ups in the first frame; the first run of a sprite fade does
// not, so an object that the scene shows stays visible.
TEST_F(Transitions, SpriteFadeFirstRunLeavesFollowUpsAsTheSceneHasThem) {
    SceneObject& o = object("Banner");
    o.addComponent<Image>();
    SceneObject& extra = followUp("Extra");
    auto* fade = o.addComponent<curve_fadeout_image>();
    fade->next_obj = {&extra};
    frames(1);
    EXPECT_TRUE(extra.activeSelf());
}

// ---- pop-ups --------------------------------------------------------------------------------------

TEST_F(Transitions, PopUpsShowFollowUpsAtTheirEndOrHalfWay) {
    world().setTimeScale(0.0f);
    SceneObject& full = object("Full");
    SceneObject& half = object("Half");
    SceneObject& a = followUp("A");
    SceneObject& b = followUp("B");
    auto* pop = full.addComponent<popup_scaling>();
    pop->next_obj = {&a};
    pop->initial_scale_factor = 0.25f;
    auto* popOff = half.addComponent<popup_scaling_disable>();
    popOff->next_obj = {&b};
    frames(1);
    EXPECT_FALSE(a.activeSelf());
    EXPECT_FALSE(b.activeSelf());
    // framesUntil counts from its own call, and one frame has already run, so 17 means frame 18
    // overall. After frame 17 the progress is 0.51, and the check in the next frame sees it.
    EXPECT_EQ(framesUntil([&] { return b.activeSelf(); }), 17) << "17 steps of 0.03 pass half way";
    // Frame 18 has passed, so 17 more lead to frame 35, the one after the progress reaches 1.02.
    EXPECT_EQ(framesUntil([&] { return a.activeSelf(); }), 34 - 18 + 1) << "the frame after the 34th";
    EXPECT_TRUE(full.activeSelf() && half.activeSelf()) << "pop-ups never switch themselves off";
}

TEST_F(Transitions, FollowUpsAppearEvenWhenProgressJumpsPastTheThresholdAndTheEnd) {
    SceneObject& o = object("Panel");
    SceneObject& extra = followUp("Extra");
    auto* slide = o.addComponent<curveMove>();
    slide->next_obj = {&extra};
    // One frame adds 100 / 60, about 1.67, so the progress skips both 0.4 and 1 in a single step.
    // The check for follow-ups comes before the step and must still run in the next frame,
    // although the slide is already done.
    slide->speed = 100.0f;
    frames(1);
    EXPECT_GE(slide->incrementStep, 1.0f);
    EXPECT_FALSE(extra.activeSelf());
    frames(1);
    EXPECT_TRUE(extra.activeSelf());
}

class SoundDrivenPopUps : public Transitions {
  protected:
    void SetUp() override {
        Transitions::SetUp();
        world().resources().addSource("templates/Sparkle.json", R"({"name": "Sparkle"})");
    }
    // Builds either pop-up type with the same settings. The clip lasts 1 second while speed 5
    // would finish in 0.2, which lets a test tell from the progress which of the two is in charge.
    template <class T>
    T& popUp(SceneObject& o, SceneObject& extra) {
        o.addComponent<SoundSource>();
        auto* p = o.addComponent<T>();
        p->curve = kStraight;
        p->is_sound_depended = true;
        p->hit_sound = clip("hit", 1.0f);
        p->sound_end_effect = "Sparkle";
        p->next_obj = {&extra};
        p->speed = 5.0f;
        return *p;
    }
    std::vector<SceneObject*> sparkles() {
        std::vector<SceneObject*> out;
        Scene& scene = world().activeScene();
        for (size_t i = 0; i < scene.rootCount(); ++i)
            if (scene.root(i).name() == "Sparkle") out.push_back(&scene.root(i));
        return out;
    }
};

// The clip drives the first run up to 0.3; by then the sound has played twice and the effect is
// there. The pop-up then clears is_sound_depended and speed takes over.
TEST_F(SoundDrivenPopUps, PopUpPlaysTwiceInItsFirstRunThenIsSilentAndTimedBySpeed) {
    SceneObject& o = object("Pop");
    o.transform().setPosition({3.0f, 4.0f, 5.0f});
    SceneObject& extra = followUp("Extra");
    auto& pop = popUp<popup_scaling>(o, extra);
    frames(1);
    EXPECT_EQ(timesPlayed("hit"), 1u);
    EXPECT_FLOAT_EQ(pop.sound_time, 1.0f);
    EXPECT_NEAR(pop.incrementStep, 1.0f / 60.0f, 1e-5f) << "timed by the clip, not by speed";

    ASSERT_GT(framesUntil([&] { return !pop.is_sound_depended; }), 0);
    EXPECT_GE(pop.incrementStep, 0.3f);
    EXPECT_LT(pop.incrementStep, 0.3f + 2.0f / 60.0f);
    EXPECT_EQ(timesPlayed("hit"), 2u);
    SceneObject* sparkle = world().find("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    // x and y come from the pop-up, while z is -22 in spite of the object's 5.
    EXPECT_EQ(sparkle->transform().position(), glm::vec3(3.0f, 4.0f, -22.0f));

    // From about 0.3 speed 5 needs roughly 9 frames; at the clip's pace it would be about 42,
    // beyond the limit of 20.
    EXPECT_GT(framesUntil([&] { return extra.activeSelf(); }, 20), 0) << "the rest of the run goes by speed";

    EXPECT_GE(pop.incrementStep, 1.0f);
    reopen(o);
    frames(1);
    EXPECT_NEAR(pop.incrementStep, 5.0f / 60.0f, 1e-5f);
    frames(30);
    EXPECT_EQ(timesPlayed("hit"), 2u) << "later runs are silent";
}

TEST_F(SoundDrivenPopUps, DisablingPopUpSpawnsAtItsFixedPlaceAndNeverShowsFollowUps) {
    SceneObject& o = object("Pop");
    SceneObject& extra = followUp("Extra");
    auto& pop = popUp<popup_scaling_disable>(o, extra);
    pop.instantiate_x_pos = 1.0f;
    pop.instantiate_y_pos = 2.0f;
    for (int run = 0; run < 2; ++run) {
        if (run) reopen(o);
        frames(90);
        EXPECT_GE(pop.incrementStep, 1.0f);
        EXPECT_FALSE(extra.activeSelf()) << "run " << run;
        EXPECT_TRUE(pop.is_sound_depended);
    }
    EXPECT_EQ(timesPlayed("hit"), 2u) << "one sound per run";
    const std::vector<SceneObject*> spawned = sparkles();
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0]->transform().position(), glm::vec3(1.0f, 2.0f, -22.0f));
}

TEST_F(SoundDrivenPopUps, WithoutAnEffectOrSoundSourceItStillRunsToTheEnd) {
    SceneObject& o = object("Pop");
    SceneObject& extra = followUp("Extra");
    // This one is added without the popUp helper, so it has a clip but no SoundSource, no effect
    // name and no curve. The limit of 120 frames is 2 seconds, four times the clip.
    auto* pop = o.addComponent<popup_scaling>();
    pop->is_sound_depended = true;
    pop->hit_sound = clip("hit", 0.5f);
    pop->next_obj = {&extra};
    EXPECT_GT(framesUntil([&] { return extra.activeSelf(); }, 120), 0);
    EXPECT_EQ(timesPlayed("hit"), 0u);
    EXPECT_EQ(world().find("Sparkle"), nullptr);
}

TEST_F(SoundDrivenPopUps, AMissingSoundIsReportedAndThePopUpFallsBackToSpeed) {
    LogCapture log;
    SceneObject& o = object("Pop");
    auto* pop = o.addComponent<popup_scaling>();
    pop->is_sound_depended = true;
    pop->speed = 2.0f;
    world().frame(0.1);
    EXPECT_NEAR(pop->incrementStep, 0.2f, 1e-5f);
    EXPECT_TRUE(log.containsFragment("\"Pop\": hit_sound is missing or empty"));
}

TEST_F(Transitions, ATransitionWithoutACurveIsReported) {
    LogCapture log;
    object("Panel").addComponent<popup_scaling>();
    frames(1);
    EXPECT_TRUE(log.contains("popup_scaling of \"Panel\": no curve; it moves only while the game is paused"));
}

// ---- scene data -----------------------------------------------------------------------------------

TEST_F(Transitions, SlideReadsItsFieldsFromSceneData) {
    world().setTimeScale(0.0f);
    // next_obj refers to the other object by its id, "extra", not by its name, and the offset
    // along y replaces the default along x.
    world().resources().addSource("scenes/menu.json", R"({"objects": [
        {"id": "extra", "name": "Extra"},
        {"name": "Panel", "components": [{"type": "curveMove", "curve": [[0, 0], [1, 1]],
            "quickSlideDistance": [0, 50, 0], "next_obj": ["extra"]}]}]})");
    ASSERT_TRUE(world().scenes().loadSceneNow("menu"));
    frames(1);
    SceneObject* panel = world().find("Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->transform().position().y, 40.0f);
    // find passes over inactive objects, so a null result here means hidden, not absent.
    EXPECT_EQ(world().find("Extra"), nullptr) << "hidden until 40 %";
    frames(40);
    EXPECT_EQ(panel->transform().position(), glm::vec3(0.0f));
    EXPECT_NE(world().find("Extra"), nullptr);
}

}  // namespace
}  // namespace sb::test
