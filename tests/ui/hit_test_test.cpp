#include <gtest/gtest.h>

#include "engine/ui/canvas.hpp"

#include "tests/ui/ui_fixture.hpp"

namespace sb::test {
namespace {

class HitTesting : public UiTest {};

TEST_F(HitTesting, TheTopmostTouchTargetIsHit) {
    SceneObject& canvas = makeCanvas();
    makeRect(canvas, "Background", {0, 0}, {1280, 720});
    SceneObject& a = makeRect(canvas, "A", {100, 100}, {200, 200});
    makeRect(a, "AChild", {150, 0}, {100, 50});     // pokes out of A to the right, over B's left edge
    makeRect(canvas, "B", {200, 100}, {200, 200});  // a later sibling: drawn over A, under nothing of A
    makeRect(canvas, "Glass", {100, 100}, {300, 50}, /*touchTarget=*/false);
    makeRect(canvas, "Hidden", {0, 0}, {1280, 720}).setActive(false);
    SceneObject& group = makeRect(canvas, "Group", {500, 100}, {100, 100});
    group.addComponent<CanvasGroup>()->blocksRaycasts = false;
    makeRect(group, "InGroup", {0, 0}, {100, 100});
    SceneObject& mask = makeRect(canvas, "Mask", {700, 100}, {100, 100});
    mask.addComponent<RectMask>();
    makeRect(mask, "Masked", {50, 0}, {200, 100});  // half of it sticks out of the mask

    struct Case {
        glm::vec2 at;
        const char* expected;
    };
    const Case cases[] = {
        {{150, 250}, "A"},           // A alone
        {{250, 250}, "B"},           // A and B overlap: the later sibling
        {{260, 120}, "B"},           // A's child lies under B, which comes later in A's parent
        {{120, 120}, "A"},           // under the glass, which is no touch target
        {{50, 50}, "Background"},    // the hidden panel covers everything but is inactive
        {{550, 150}, "Background"},  // the group lets touches through its whole subtree
        {{780, 150}, "Masked"},      // inside the mask
        {{850, 150}, "Background"},  // the masked child, outside its mask
        {{-5, 50}, "nothing"},       // off the canvas
    };
    for (const Case& c : cases) EXPECT_EQ(hitName(c.at), c.expected) << c.at.x << "," << c.at.y;

    // Children of an element draw over it.
    SceneObject& b = *world().find("Canvas/B");
    makeRect(b, "BChild", {0, 0}, {50, 50});
    EXPECT_EQ(hitName({210, 110}), "BChild");

    // Switching the flag off at run time lets the touch through to what lies below.
    b.getComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(hitName({250, 250}), "A");
}

TEST_F(HitTesting, CanvasesStackByModeAndSortingOrder) {
    struct Case {
        CanvasRenderMode firstMode;
        int firstOrder;
        CanvasRenderMode secondMode;
        int secondOrder;
        const char* expected;
    };
    const auto overlay = CanvasRenderMode::ScreenSpaceOverlay;
    const auto camera = CanvasRenderMode::ScreenSpaceCamera;
    const Case cases[] = {
        {overlay, 0, overlay, 0, "second"},  // equal: the later canvas is on top
        {overlay, 5, overlay, 0, "first"},  {overlay, 0, overlay, 5, "second"},
        {overlay, 0, camera, 9, "first"},  // overlays cover camera canvases whatever the order
        {camera, 0, camera, -1, "first"},
    };
    for (const Case& c : cases) {
        SceneObject& first = makeCanvas("First", c.firstOrder, c.firstMode);
        makeRect(first, "first", {0, 0}, {100, 100});
        SceneObject& second = makeCanvas("Second", c.secondOrder, c.secondMode);
        makeRect(second, "second", {0, 0}, {100, 100});
        EXPECT_EQ(hitName({50, 50}), c.expected) << c.firstOrder << " vs " << c.secondOrder;
        world().destroy(first);
        world().destroy(second);
        frames(1);
    }
}

}  // namespace
}  // namespace sb::test
