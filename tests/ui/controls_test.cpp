/*
 * Drives sliders, toggles, canvas groups and a scroll view with simulated touches, then checks
 * what the controls hold and what their listeners hear. Each test builds a small canvas, attaches
 * the control and lets a TouchDriver press, drag and release on the fixture's world. The listeners
 * capture local variables by reference, so those locals have to outlive the touches. Expected
 * numbers follow from the rectangles given to makeRect, where a screen pixel and a canvas unit are
 * the same length.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"

#include "tests/ui/ui_fixture.hpp"

namespace sb::test {
namespace {

class Controls : public UiTest {};

TEST_F(Controls, SliderFollowsTheFingerAndStretchesItsFill) {
    SceneObject& canvas = makeCanvas();
    SceneObject& track = makeRect(canvas, "Track", {200, 100}, {400, 40});
    SceneObject& fill = makeRect(track, "Fill", {0, 0}, {0, 0}, false);
    auto* slider = track.addComponent<Slider>();
    slider->minValue = 10.0f;
    slider->maxValue = 20.0f;
    slider->fillRect = fill.getComponent<RectTransform>();
    std::vector<float> heard;
    slider->onValueChanged.addListener([&](const Value& v) { heard.push_back(v.asFloat()); });

    struct Case {
        SliderDirection direction;
        bool wholeNumbers;
        float x;  // screen x of the touch
        float expected;
    };
    // The track spans x 200 to 600, so a touch at 300 is a quarter of the way: 10 + 0.25 * 10 =
    // 12.5, or 17.5 with the direction reversed. At 599 the share is 399 / 400, which gives
    // 19.975.
    const Case cases[] = {
        {SliderDirection::LeftToRight, false, 300, 12.5f},
        {SliderDirection::LeftToRight, false, 599, 19.975f},
        {SliderDirection::RightToLeft, false, 300, 17.5f},
        {SliderDirection::LeftToRight, true, 330, 13.0f},  // 13.25 rounds to a whole number
    };
    TouchDriver touch(world());
    for (const Case& c : cases) {
        slider->direction = c.direction;
        slider->wholeNumbers = c.wholeNumbers;
        // Starting each case from 15, which none of them expects, makes sure the touch changes the
        // value and so must be heard.
        slider->setValueWithoutNotify(15.0f);
        heard.clear();
        touch.touchDownAt({c.x, 120});
        touch.release();
        EXPECT_EQ(slider->value(), c.expected) << c.x;
        // Press and release at the same spot together report the value once.
        EXPECT_EQ(heard, (std::vector<float>{c.expected})) << c.x;
    }

    // Dragging keeps following, from the first pixel (no drag threshold on a slider); the fill
    // covers the track from its start to the value.
    slider->direction = SliderDirection::LeftToRight;
    // The last case leaves whole numbers on, and 17.5 would then be rounded away.
    slider->wholeNumbers = false;
    touch.touchDownAt({400, 120});
    touch.dragTo({405, 120}, 1);
    touch.dragTo({500, 120}, 1);
    EXPECT_FLOAT_EQ(slider->value(), 17.5f);
    touch.dragTo({900, 300}, 1);  // past the end, and off the track: the maximum
    EXPECT_FLOAT_EQ(slider->value(), 20.0f);
    touch.dragTo({500, 120}, 1);
    touch.release();
    EXPECT_FLOAT_EQ(slider->value(), 17.5f);
    const UiRect f = fill.getComponent<RectTransform>()->screenRect();
    EXPECT_FLOAT_EQ(f.min.x, 200.0f);
    // The finger ends at 500, three quarters along the track, so the fill is 0.75 * 400 = 300
    // wide.
    EXPECT_FLOAT_EQ(f.size.x, 300.0f);
}

TEST_F(Controls, ToggleFlipsAndShowsItsMark) {
    SceneObject& canvas = makeCanvas();
    SceneObject& box = makeRect(canvas, "Sound", {100, 100}, {60, 60});
    SceneObject& mark = makeRect(box, "Mark", {0, 0}, {60, 60}, false);
    auto* toggle = box.addComponent<Toggle>();
    toggle->graphic = &mark;
    std::vector<bool> heard;
    toggle->onValueChanged.addListener([&](const Value& v) { heard.push_back(v.asBool()); });
    TouchDriver touch(world());

    ASSERT_TRUE(touch.press("Canvas/Sound"));
    ASSERT_TRUE(touch.press("Canvas/Sound"));
    ASSERT_TRUE(touch.press("Canvas/Sound"));
    // The toggle starts switched on, so the first press reports false, and three presses leave it
    // off with its mark inactive.
    EXPECT_EQ(heard, (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(mark.activeSelf());
    toggle->setIsOn(false);  // unchanged: nobody is told
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(Controls, ACanvasGroupSwitchesOffTheControlsUnderIt) {
    SceneObject& canvas = makeCanvas();
    SceneObject& panel = makeRect(canvas, "Pause", {0, 0}, {640, 720});
    auto* group = panel.addComponent<CanvasGroup>();
    group->alpha = 0.5f;
    SceneObject& inner = makeRect(panel, "Inner", {0, 0}, {640, 720});
    inner.addComponent<CanvasGroup>()->alpha = 0.5f;
    auto* resume = makeRect(inner, "Resume", {100, 100}, {200, 100}).addComponent<Button>();
    int clicks = 0;
    resume->onClick.addListener([&](const Value&) { ++clicks; });
    TouchDriver touch(world());

    // Nested groups multiply their alpha: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(CanvasGroup::alphaOf(resume->object()), 0.25f);
    ASSERT_TRUE(touch.press("Canvas/Pause/Inner/Resume"));
    EXPECT_EQ(clicks, 1);
    group->interactable = false;  // still touched, but not usable
    // The press still returns true because the button is hit; only the click is withheld, although
    // the switched-off group sits two levels above.
    ASSERT_TRUE(touch.press("Canvas/Pause/Inner/Resume"));
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(resume->isInteractable());
}

TEST_F(Controls, AScrollViewSpringsBackAndCoastsOnRealTime) {
    SceneObject& canvas = makeCanvas();
    SceneObject& view = makeRect(canvas, "View", {100, 100}, {400, 100});
    SceneObject& content = makeRect(view, "Content", {0, 0}, {1200, 100});
    auto* scroll = view.addComponent<ScrollView>();
    // The content is 1200 wide in a view of 400, so its resting positions run from 0 down to 400 -
    // 1200 = -800.
    scroll->content = content.getComponent<RectTransform>();
    scroll->vertical = false;
    auto* rt = content.getComponent<RectTransform>();
    TouchDriver touch(world());
    world().setTimeScale(0.0f);  // a menu over a paused level

    // Pulled past its start, the content shows less than the pull and springs back once let go.
    touch.touchDownAt({150, 150});
    touch.dragTo({350, 150}, 4);
    EXPECT_GT(rt->anchoredPosition.x, 0.0f);
    EXPECT_LT(rt->anchoredPosition.x, 200.0f);
    touch.release();
    // Scaled time stands still, so the spring can only finish within these 60 frames if it runs on
    // unscaled time.
    touch.frames(60);
    EXPECT_NEAR(rt->anchoredPosition.x, 0.0f, 0.5f);

    // A flick keeps the content moving after the finger lifts, slowing down, within the ends.
    touch.touchDownAt({450, 150});
    touch.dragTo({350, 150}, 2);
    const float atRelease = rt->anchoredPosition.x;
    touch.release();
    EXPECT_LT(scroll->velocity().x, 0.0f);
    touch.frames(10);
    const float coasted = rt->anchoredPosition.x;
    EXPECT_LT(coasted, atRelease);
    // Long enough for the coasting to die out: the velocity must end at exactly zero, and the
    // content may not rest more than half a unit beyond its far end at -800.
    touch.frames(600);
    EXPECT_GE(rt->anchoredPosition.x, -800.5f);
    EXPECT_EQ(scroll->velocity(), glm::vec2(0.0f));
}

}  // namespace
}  // namespace sb::test
