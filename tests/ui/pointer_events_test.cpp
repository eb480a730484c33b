/*
 * Follows pointer input to the element that handles it and checks the order, target and payload of
 * the resulting events. Probe components append a line per event to the journal shared through
 * uiJournal(), so a whole gesture can be compared as one list. Other tests look at the effects
 * instead: scroll position, selection, a joystick's knob and the list of touches. Direct calls on
 * events() are followed by frames(1), so that a frame handles the input before anything is read.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.hpp"
#include "engine/ui/scroll_view.hpp"

#include "tests/ui/ui_fixture.hpp"

namespace sb::test {
namespace {

using Journal = std::vector<std::string>;

class PointerEvents : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas_ = &makeCanvas();
        // Added first, so it lies under the elements of each test. A touch that misses them still
        // lands on an element, but one without handlers, which leaves nothing in the journal.
        makeRect(*canvas_, "Background", {0, 0}, {1280, 720});
    }
    SceneObject& probe(const std::string& name, glm::vec2 min, glm::vec2 size) {
        SceneObject& o = makeRect(*canvas_, name, min, size);
        o.addComponent<PointerProbe>();
        return o;
    }
    SceneObject* canvas_ = nullptr;
};

TEST_F(PointerEvents, AClickNeedsTheReleaseOverThePressedElement) {
    probe("Fire", {100, 100}, {100, 100});
    struct Case {
        glm::vec2 release;
        Journal expected;
    };
    // The second release is about 5.4 pixels from the press and still clicks. The third is 450
    // pixels away: the release alone, with no move before it, starts a drag, delivers the whole
    // distance and drops the click.
    const Case cases[] = {
        {{150, 150}, {"Fire:down#0", "Fire:up#0", "Fire:click#0"}},
        {{155, 152}, {"Fire:down#0", "Fire:up#0", "Fire:click#0"}},  // moved, but less than a drag
        {{600, 150}, {"Fire:down#0", "Fire:begin#0", "Fire:drag#0 450,0", "Fire:up#0", "Fire:end#0"}},
    };
    for (const Case& c : cases) {
        uiJournal().clear();
        events().pointerDown(0, {150, 150});
        frames(1);
        events().pointerUp(0, c.release);
        frames(1);
        EXPECT_EQ(uiJournal(), c.expected) << c.release.x;
    }
}

TEST_F(PointerEvents, AnElementWithoutHandlersPassesTheEventToItsParent) {
    SceneObject& button = probe("Button", {100, 100}, {200, 100});
    makeRect(button, "Label", {10, 10}, {100, 50});  // a touch target without handlers
    TouchDriver touch(world());
    // The press aims at the label and succeeds, although it is the parent that takes the down, up
    // and click.
    EXPECT_TRUE(touch.press("Canvas/Button/Label"));
    EXPECT_EQ(uiJournal(), (Journal{"Button:down#0", "Button:up#0", "Button:click#0"}));
}

TEST_F(PointerEvents, TwoFingersAtOnceEachKeepTheirOwnTarget) {
    probe("Joystick", {0, 0}, {400, 400});
    probe("Punch", {1000, 100}, {150, 150});
    TouchDriver touch(world());

    touch.touchDownAt({200, 200}, /*pointerId=*/3);
    // 60 pixels in two steps make two drag entries of 30 each, and the begin entry comes just
    // before the first.
    touch.dragTo({260, 200}, 2, 3);
    // While the thumb holds the joystick, the other finger presses a button.
    ASSERT_TRUE(touch.touchDown("Canvas/Punch", 7));
    touch.dragTo({300, 200}, 1, 3);
    touch.release(7);
    touch.dragTo({300, 240}, 1, 3);
    touch.release(3);

    EXPECT_EQ(uiJournal(),
              (Journal{"Joystick:down#3", "Joystick:begin#3", "Joystick:drag#3 30,0", "Joystick:drag#3 30,0",
                       "Punch:down#7", "Joystick:drag#3 40,0", "Punch:up#7", "Punch:click#7",
                       "Joystick:drag#3 0,40", "Joystick:up#3",
                       // released over itself: the element that took the drag also gets the click
                       "Joystick:click#3", "Joystick:end#3"}));
    EXPECT_EQ(events().pointersDown(), 0u);
}

TEST_F(PointerEvents, DraggingFromAButtonScrollsItsListInsteadOfClicking) {
    // A list of buttons inside a scroll view: a press that turns into a drag belongs to the list.
    SceneObject& view = makeRect(*canvas_, "View", {100, 100}, {400, 100});
    view.addComponent<RectMask>();
    SceneObject& content = makeRect(view, "Content", {0, 0}, {1200, 100});
    SceneObject& level = makeRect(content, "Level1", {0, 0}, {100, 100});
    // ClickProbe takes clicks but no drags, so a drag finds its handler further up, at the view.
    level.addComponent<ClickProbe>();
    auto* scroll = view.addComponent<ScrollView>();
    scroll->content = content.getComponent<RectTransform>();
    scroll->vertical = false;
    scroll->movementType = ScrollMovement::Clamped;
    // Clamped and without inertia, the content stays where the drag leaves it, which allows exact
    // positions below.
    scroll->inertia = false;

    TouchDriver touch(world());
    ASSERT_TRUE(touch.press("Canvas/View/Content/Level1"));
    EXPECT_EQ(uiJournal(), (Journal{"Level1:click"}));

    uiJournal().clear();
    touch.touchDownAt({150, 150});
    touch.dragTo({50, 150}, 4);  // 100 pixels to the left
    touch.release();
    EXPECT_TRUE(uiJournal().empty());
    EXPECT_FLOAT_EQ(content.getComponent<RectTransform>()->anchoredPosition.x, -100.0f);
    // The content can travel 1200 - 400 = 800 units, and 100 / 800 = 0.125.
    EXPECT_NEAR(scroll->normalizedPosition().x, 0.125f, 1e-4f);

    // Pulled past its end, clamped content stops at the edge.
    touch.touchDownAt({450, 150});
    // The content still stands at -100 from the drag before. Another 1050 pixels would take it to
    // -1150, so it is held at -800.
    touch.dragTo({-600, 150}, 4);
    touch.release();
    EXPECT_FLOAT_EQ(content.getComponent<RectTransform>()->anchoredPosition.x, -800.0f);
    EXPECT_NEAR(scroll->normalizedPosition().x, 1.0f, 1e-4f);
}

TEST_F(PointerEvents, PressingAControlSelectsItAndPressingElsewhereDeselects) {
    SceneObject& play = makeRect(*canvas_, "Play", {100, 100}, {100, 100});
    play.addComponent<Button>();
    SceneObject& quiet = makeRect(*canvas_, "Quiet", {300, 100}, {100, 100});
    quiet.addComponent<Button>()->navigation = NavigationMode::None;
    TouchDriver touch(world());

    ASSERT_TRUE(touch.press("Canvas/Play"));
    EXPECT_EQ(events().selected(), &play);
    EXPECT_TRUE(play.getComponent<Button>()->isSelected());
    // A control that takes no part in navigation is pressed without being selected.
    ASSERT_TRUE(touch.press("Canvas/Quiet"));
    // The selection does not stay with Play either: pressing Quiet clears it.
    EXPECT_EQ(events().selected(), nullptr);
    EXPECT_FALSE(play.getComponent<Button>()->isSelected());
}

TEST_F(PointerEvents, AJoystickBuiltFromPointerHandlersFollowsTheThumb) {
    events().setScreenSize({2560, 1440});  // two screen pixels per canvas unit
    SceneObject& area = world().createObject("Joystick", canvas_);
    auto* rt = area.addComponent<RectTransform>();
    // With both anchors at the canvas's lower left corner, the anchored position below counts from
    // there.
    rt->anchorMin = rt->anchorMax = glm::vec2(0.0f);
    rt->sizeDelta = {300, 300};
    rt->setAnchoredPosition({250, 250});  // its centre, the pivot, at (500, 500) on the screen
    area.addComponent<Image>();
    SceneObject& knob = world().createObject("Knob", &area);
    knob.addComponent<RectTransform>()->sizeDelta = {80, 80};
    auto* stick = area.addComponent<ThumbStick>();
    stick->knob = &knob;
    TouchDriver touch(world());

    touch.touchDownAt({540, 500});  // 20 units right of the centre
    touch.dragTo({900, 800}, 1);    // (200, 150) units away: held back to the radius
    // One entry comes from the press and one from the single drag step.
    ASSERT_EQ(stick->directions.size(), 2u);
    EXPECT_NEAR(stick->directions[0].x, 1.0f, 1e-5f);
    // The finger is (400, 300) pixels from the centre, which is (200, 150) units with a length of
    // 250, so the direction is (0.8, 0.6). Held at 70 units, the knob sits at (56, 42), drawn
    // (112, 84) pixels from the centre.
    EXPECT_NEAR(stick->directions[1].x, 0.8f, 1e-5f);
    EXPECT_NEAR(stick->directions[1].y, 0.6f, 1e-5f);
    const UiRect shown = knob.getComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(shown.centre().x, 500.0f + 2.0f * 56.0f, 1e-3f);
    EXPECT_NEAR(shown.centre().y, 500.0f + 2.0f * 42.0f, 1e-3f);
    touch.release();
    // Letting go has to add a zero direction, or whoever reads the stick would go on seeing the
    // last push.
    EXPECT_EQ(stick->directions.back(), glm::vec2(0.0f));
}

TEST_F(PointerEvents, TouchesReportEachFingersPhaseForTheFrame) {
    // Writes each touch as id:phase in list order, so one string checks which fingers are listed,
    // their order and their phases.
    const auto phases = [&] {
        std::string out;
        for (const Touch& t : events().touches())
            out += std::to_string(t.pointerId) + ":" + std::to_string(static_cast<int>(t.phase)) + " ";
        return out;
    };
    events().pointerDown(1, {100, 100});
    frames(1);
    EXPECT_EQ(phases(), "1:0 ");  // began
    events().pointerDown(2, {900, 100});
    events().pointerMove(1, {120, 100});
    frames(1);
    EXPECT_EQ(phases(), "1:1 2:0 ");  // moved, began
    EXPECT_EQ(events().touches().front().delta, glm::vec2(20, 0));
    events().pointerUp(2, {900, 100});
    frames(1);
    EXPECT_EQ(phases(), "1:2 2:3 ");  // stationary, ended
    // An ended touch is listed for one frame and gone in the next, while the resting finger stays.
    frames(1);
    EXPECT_EQ(phases(), "1:2 ");
    // A tap within one frame still shows that it began.
    events().pointerDown(3, {500, 500});
    events().pointerUp(3, {500, 500});
    frames(1);
    // Finger 1 is still down, hence two touches. The tap shows only its final phase, so
    // beganThisFrame is what keeps its start from being lost.
    ASSERT_EQ(events().touches().size(), 2u);
    EXPECT_EQ(events().touches().back().phase, TouchPhase::Ended);
    EXPECT_TRUE(events().touches().back().beganThisFrame);
}

}  // namespace
}  // namespace sb::test
