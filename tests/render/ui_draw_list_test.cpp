// The interface draw list without a GPU: what is drawn on top of what, where fills stop, how masks
// clip, how group alpha and control state colour the vertices, and how few batches a screen needs.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/font_atlas.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/render/ui_drawer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/touch_driver.hpp"
#include "engine/ui/ui_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {
namespace {

// The tests follow one path: build a canvas with elements, call draw(), then look a graphic up in
// the list and read its vertices or its batch. Positions are in screen units with y pointing up,
// and at the default 1280 by 720 an element's numbers are its screen numbers.
class UiDrawList : public WorldTest {
  protected:
    void SetUp() override {
        registerUiTypes();
        registerRenderTypes();
        // Matches the default size in draw(), so a touch at an element's coordinates hits the
        // place where it is drawn.
        world().system<EventSystem>().setScreenSize({1280.0f, 720.0f});
    }

    SceneObject& canvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        SceneObject& o = world().createObject(name);
        o.addComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }

    // An element whose lower-left corner sits at `min` in its parent's lower-left-anchored space.
    template <class G = Image>
    G& element(SceneObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size) {
        SceneObject& o = world().createObject(name, &parent);
        auto* rt = o.addComponent<RectTransform>();
        // With both anchors on the parent's lower-left corner, sizeDelta is the full size and the
        // anchored position is an offset from that corner. An element at {150, 150} inside one at
        // {100, 100} therefore starts at {250, 250} on the screen.
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
        rt->sizeDelta = size;
        rt->setAnchoredPosition(min);
        return *o.addComponent<G>();
    }

    Asset<Sprite> sprite(const std::string& name) {
        return Asset<Sprite>(name, world().resources().load<Sprite>(name));
    }

    // The list is returned by reference and a later draw() refreshes it, which some tests rely on.
    // Finish reading one result, or copy it, before drawing again.
    const sb::UiDrawList& draw(glm::ivec2 screen = {1280, 720}) {
        return world().system<UiDrawer>().build(screen);
    }

    // The triangles a graphic drew, as fractions of a screen rectangle.
    static std::vector<glm::vec2> trianglesIn(const sb::UiDrawList& list, const Graphic& g, const UiRect& r) {
        std::vector<glm::vec2> out;
        const UiDrawnElement* e = list.find(g);
        // A graphic that drew nothing has no entry, and the caller gets an empty vector instead of
        // a failure.
        if (!e) return out;
        // The vertices are a plain triangle list without indices, so each three in a row form a
        // triangle. Subtracting the corner and dividing by the size maps the rectangle to 0..1 on
        // both axes.
        for (size_t i = e->firstVertex; i < e->firstVertex + e->vertexCount; ++i)
            out.push_back((list.vertices[i].position - r.min) / r.size);
        return out;
    }
    // Adds half the cross product of two edges per triangle. The absolute value makes the winding
    // irrelevant, and overlapping triangles count twice, so a fill that covers a spot twice shows
    // up as too much area.
    static float area(const std::vector<glm::vec2>& t) {
        float a = 0.0f;
        // Comparing i + 2 with the size, rather than i with size - 2, keeps the unsigned
        // arithmetic from wrapping on an empty list.
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const glm::vec2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
            a += 0.5f * std::abs(u.x * v.y - u.y * v.x);
        }
        return a;
    }
    // A point is inside a triangle when it lies on the same side of all three edges, whichever way
    // the triangle winds. Zero passes both tests, so a point exactly on an edge counts as covered;
    // test points belong clear of the fill's edge.
    static bool covers(const std::vector<glm::vec2>& t, glm::vec2 p) {
        auto side = [](glm::vec2 a, glm::vec2 b, glm::vec2 q) {
            return (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        };
        for (size_t i = 0; i + 2 < t.size(); i += 3) {
            const float d1 = side(t[i], t[i + 1], p), d2 = side(t[i + 1], t[i + 2], p),
                        d3 = side(t[i + 2], t[i], p);
            if ((d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0)) return true;
        }
        return false;
    }
};

// Elements come out depth first: a parent, then its first child with everything below it, then the
// next sibling. Canvases go by sortingOrder, not by creation, so "Top" is made first here and
// still comes last.
TEST_F(UiDrawList, LaterCanvasesSiblingsAndChildrenDrawOnTop) {
    SceneObject& top = canvas("Top", 5);
    SceneObject& bottom = canvas("Bottom", 0);
    Image& overlay = element(top, "overlay", {0, 0}, {50, 50});
    Image& panel = element(bottom, "panel", {0, 0}, {400, 300});
    Image& first = element(panel.object(), "first", {10, 10}, {50, 50});
    Image& second = element(panel.object(), "second", {20, 20}, {50, 50});
    Image& child = element(first.object(), "child", {0, 0}, {10, 10});
    SceneObject& hidden = world().createObject("hidden", &panel.object());
    hidden.addComponent<RectTransform>();
    hidden.addComponent<Image>();
    // An inactive object must leave no entry at all, so "hidden" is absent from the expected
    // order.
    hidden.setActive(false);

    const sb::UiDrawList& list = draw();
    std::vector<std::string> order;
    for (const UiDrawnElement& e : list.elements) order.push_back(e.graphic->object().name());
    EXPECT_EQ(order, (std::vector<std::string>{"panel", "first", "child", "second", "overlay"}));
    (void)overlay, (void)second, (void)child;
}

TEST_F(UiDrawList, ElementsScaleWithTheScreenAsTheirCanvasDoes) {
    Image& bar = element(canvas(), "bar", {100, 50}, {200, 20});
    const sb::UiDrawList& list = draw({2560, 1440});
    const UiDrawnElement* e = list.find(bar);
    ASSERT_NE(e, nullptr);
    // The bounds start inside out, so the first vertex replaces both corners.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (size_t i = e->firstVertex; i < e->firstVertex + e->vertexCount; ++i) {
        lo = glm::min(lo, list.vertices[i].position);
        hi = glm::max(hi, list.vertices[i].position);
    }
    // The screen is twice 1280 by 720, so everything doubles: x runs from 100 * 2 = 200 to (100 +
    // 200) * 2 = 600, and y from 50 * 2 = 100 to (50 + 20) * 2 = 140.
    EXPECT_NEAR(lo.x, 200.0f, 0.01f);
    EXPECT_NEAR(lo.y, 100.0f, 0.01f);
    EXPECT_NEAR(hi.x, 600.0f, 0.01f);
    EXPECT_NEAR(hi.y, 140.0f, 0.01f);
}

struct FillCase {
    const char* name;
    FillMethod method;
    // The meaning depends on the method. The cases use 0 for left and 1 for right, 0 for bottom
    // and 1 for top, 0 for bottom and 2 for top in a full circle, and 0 for bottom-left and 2 for
    // top-right in a quarter circle.
    int origin;
    bool clockwise;
    float amount;
    float area;  // of the unit square, or < 0 when only the points count
    // Fractions of the rectangle with y up, chosen on either side of the fill's edge. They catch a
    // fill of the right size that grows from the wrong end, which the area alone would miss.
    glm::vec2 inside, outside;
};

TEST_F(UiDrawList, FillsStopWhereTheirAmountSays) {
    // Radial cases turn about a pivot: the centre for 360, the middle of an edge for 180, a corner
    // for 90. An eighth clockwise from the bottom sweeps 45 degrees towards the left, so {0.3,
    // 0.1} at about 27 degrees is in and {0.1, 0.3} at about 63 is out. The last case has no area
    // because a third of 90 degrees is 30, and such a wedge takes about 0.29 of the square, not a
    // third.
    const FillCase cases[] = {
        {"horizontal from the left",
         FillMethod::Horizontal,
         0,
         true,
         0.5f,
         0.5f,
         {0.45f, 0.5f},
         {0.55f, 0.5f}},
        {"horizontal from the right",
         FillMethod::Horizontal,
         1,
         true,
         0.3f,
         0.3f,
         {0.75f, 0.5f},
         {0.65f, 0.5f}},
        {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.25f, 0.25f, {0.5f, 0.2f}, {0.5f, 0.3f}},
        {"vertical from the top", FillMethod::Vertical, 1, true, 0.6f, 0.6f, {0.5f, 0.45f}, {0.5f, 0.35f}},
        // A cooldown from the top, clockwise: the first quarter is the upper-right quadrant.
        {"radial 360 top clockwise",
         FillMethod::Radial360,
         2,
         true,
         0.25f,
         0.25f,
         {0.7f, 0.7f},
         {0.3f, 0.7f}},
        {"radial 360 top counter-clockwise",
         FillMethod::Radial360,
         2,
         false,
         0.25f,
         0.25f,
         {0.3f, 0.7f},
         {0.7f, 0.7f}},
        {"radial 360 bottom, an eighth",
         FillMethod::Radial360,
         0,
         true,
         0.125f,
         0.125f,
         {0.3f, 0.1f},
         {0.1f, 0.3f}},
        {"radial 360 three quarters",
         FillMethod::Radial360,
         2,
         true,
         0.75f,
         0.75f,
         {0.3f, 0.3f},
         {0.3f, 0.7f}},
        {"radial 180 bottom clockwise",
         FillMethod::Radial180,
         0,
         true,
         0.5f,
         0.5f,
         {0.2f, 0.6f},
         {0.8f, 0.6f}},
        {"radial 90 bottom-left clockwise",
         FillMethod::Radial90,
         0,
         true,
         0.5f,
         0.5f,
         {0.2f, 0.8f},
         {0.8f, 0.2f}},
        {"radial 90 top-right counter-clockwise",
         FillMethod::Radial90,
         2,
         false,
         1.0f / 3.0f,
         -1.0f,
         {0.1f, 0.95f},
         {0.95f, 0.1f}},
    };
    SceneObject& root = canvas();
    std::vector<Image*> images;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // A step of 110 leaves gaps of 10 between the images, and the eleventh ends at 1210, still
        // on the 1280 wide screen.
        Image& image = element(root, cases[i].name, {10.0f + 110.0f * static_cast<float>(i), 10}, {100, 100});
        image.imageType = ImageType::Filled;
        image.fillMethod = cases[i].method;
        image.fillOrigin = cases[i].origin;
        image.fillClockwise = cases[i].clockwise;
        image.setFillAmount(cases[i].amount);
        images.push_back(&image);
    }
    const sb::UiDrawList& list = draw();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        // Must repeat the placement used when the image was created, because the triangles are
        // measured as fractions of this rectangle.
        const UiRect r{{10.0f + 110.0f * static_cast<float>(i), 10}, {100, 100}};
        const auto t = trianglesIn(list, *images[i], r);
        ASSERT_FALSE(t.empty());
        if (cases[i].area >= 0.0f) {
            EXPECT_NEAR(area(t), cases[i].area, 1e-3f);
        }
        EXPECT_TRUE(covers(t, cases[i].inside));
        EXPECT_FALSE(covers(t, cases[i].outside));
        // No vertex may leave the rectangle, even where a radial edge is cut at the border; the
        // margin allows for rounding.
        for (const glm::vec2 p : t) {
            EXPECT_GE(p.x, -1e-4f);
            EXPECT_LE(p.x, 1.0001f);
            EXPECT_GE(p.y, -1e-4f);
            EXPECT_LE(p.y, 1.0001f);
        }
    }
}

// Amounts beyond 0..1 act like the nearest end: -0.5 behaves as empty and 2.0 as full. Empty means
// no entry in the list, not an entry without vertices.
TEST_F(UiDrawList, EmptyFillsDrawNothingAndFullRadialFillsTheRectangle) {
    SceneObject& root = canvas();
    Image& empty = element(root, "empty", {0, 0}, {100, 100});
    empty.imageType = ImageType::Filled;
    empty.setFillAmount(-0.5f);
    Image& full = element(root, "full", {200, 0}, {100, 100});
    full.imageType = ImageType::Filled;
    full.setFillAmount(2.0f);
    const sb::UiDrawList& list = draw();
    EXPECT_EQ(list.find(empty), nullptr);
    EXPECT_NEAR(area(trianglesIn(list, full, {{200, 0}, {100, 100}})), 1.0f, 1e-4f);
}

TEST_F(UiDrawList, MasksClipTheirSubtreeAndNestedMasksIntersect) {
    SceneObject& root = canvas();
    Image& before = element(root, "before", {0, 0}, {10, 10});
    Image& outer = element(root, "outer", {100, 100}, {200, 200});
    outer.object().addComponent<RectMask>();
    // Wider than its 200 unit mask on purpose. The expected clip is the mask's rectangle, whatever
    // the size of the element.
    Image& inside = element(outer.object(), "inside", {0, 0}, {300, 50});
    // On the screen this mask spans 250 to 350 on both axes while the outer one ends at 300, so
    // their intersection is the 50 by 50 square at {250, 250} expected for "deepest".
    Image& inner = element(outer.object(), "inner", {150, 150}, {100, 100});
    inner.object().addComponent<RectMask>();
    Image& deepest = element(inner.object(), "deepest", {0, 0}, {100, 100});
    Image& after = element(root, "after", {500, 0}, {10, 10});

    const sb::UiDrawList& list = draw();
    // Clipping is stored on batches, not on elements, so this finds the batch whose vertex range
    // holds the graphic's first vertex. The end of a range is exclusive, as that vertex already
    // belongs to the next batch.
    auto batchOf = [&](const Graphic& g) -> const UiBatch& {
        const UiDrawnElement* e = list.find(g);
        for (const UiBatch& b : list.batches)
            if (e && e->firstVertex >= b.firstVertex && e->firstVertex < b.firstVertex + b.vertexCount)
                return b;
        // ADD_FAILURE records the failure without leaving the lambda, so some batch still has to
        // be returned.
        ADD_FAILURE() << g.object().name() << " is in no batch";
        return list.batches.front();
    };
    EXPECT_FALSE(batchOf(before).clipped);
    EXPECT_FALSE(batchOf(outer).clipped) << "a mask clips what is below it";
    ASSERT_TRUE(batchOf(inside).clipped);
    EXPECT_EQ(batchOf(inside).clip, (UiRect{{100, 100}, {200, 200}}));
    ASSERT_TRUE(batchOf(deepest).clipped);
    EXPECT_EQ(batchOf(deepest).clip, (UiRect{{250, 250}, {50, 50}}));
    EXPECT_FALSE(batchOf(after).clipped) << "clipping ends with the masked subtree";
}

TEST_F(UiDrawList, GroupAlphaAndControlStateColourTheVertices) {
    SceneObject& root = canvas();
    Image& panel = element(root, "panel", {0, 0}, {400, 400});
    panel.color = {0.2f, 0.4f, 0.6f, 0.8f};
    panel.object().addComponent<CanvasGroup>()->alpha = 0.5f;
    Image& inner = element(panel.object(), "inner", {10, 10}, {50, 50});
    auto* own = inner.object().addComponent<CanvasGroup>();
    own->alpha = 0.9f;
    // Without this flag the alpha would be multiplied by the panel's group, 0.9 * 0.5 = 0.45,
    // instead of staying at 0.9.
    own->ignoreParentGroups = true;
    Image& faded = element(root, "faded", {500, 0}, {50, 50});
    // A group at zero alpha removes its whole subtree from the list, so the child must be missing
    // as well.
    faded.object().addComponent<CanvasGroup>()->alpha = 0.0f;
    Image& child = element(faded.object(), "child of faded", {0, 0}, {10, 10});

    Image& pressed = element(root, "pressed", {600, 0}, {100, 100});
    pressed.object().addComponent<Button>();
    Image& disabled = element(root, "disabled", {800, 0}, {100, 100});
    disabled.object().addComponent<Button>()->interactable = false;

    TouchDriver touch(world());
    // The centre of "pressed". The finger stays down during the first draw, since the tint belongs
    // to the held state.
    touch.touchDownAt({650, 50});
    const sb::UiDrawList& list = draw();
    // Reads `list` at the time of the call, so after a second draw() it sees the new colours. It
    // does not check find(), so ask only for graphics that were drawn.
    auto colourOf = [&](const Graphic& g) { return list.vertices[list.find(g)->firstVertex].color; };
    const glm::vec4 panelColour = colourOf(panel);
    // The image's own 0.8 times the group's 0.5.
    EXPECT_NEAR(panelColour.a, 0.4f, 1e-5f);
    EXPECT_NEAR(panelColour.b, 0.6f, 1e-5f) << "group alpha leaves the colour alone";
    EXPECT_NEAR(colourOf(inner).a, 0.9f, 1e-5f);
    EXPECT_EQ(list.find(faded), nullptr);
    EXPECT_EQ(list.find(child), nullptr);
    // The image keeps its default white, and white times the tint is the tint itself, which allows
    // an exact comparison.
    EXPECT_EQ(colourOf(pressed), UiDrawer::kPressedTint);
    EXPECT_EQ(colourOf(disabled), UiDrawer::kDisabledTint);
    touch.release();
    draw();
    EXPECT_EQ(colourOf(pressed), glm::vec4(1.0f)) << "released, the button shows its own colour";
}

// A thumb on an action button (an event trigger, no control of its own) or on a button: the held
// element darkens and shrinks around its centre with its icon and badge; a second finger on the
// joystick (a drag target) leaves the joystick as it is.
TEST_F(UiDrawList, HeldButtonsDarkenAndShrinkWithWhatIsOnThem) {
    SceneObject& root = canvas();
    Image& action = element(root, "action", {100, 100}, {100, 100});
    // The callback can stay empty: having a PointerDown entry is enough for the element to react
    // to being held.
    action.object().addComponent<EventTrigger>()->entries.push_back({UiEventKind::PointerDown, {}});
    Image& badge = element(action.object(), "badge", {80, 80}, {30, 30});
    badge.raycastTarget = false;
    Image& button = element(root, "button", {400, 100}, {100, 100});
    button.object().addComponent<Button>();
    Image& stick = element(root, "stick", {800, 100}, {200, 200});
    auto* drag = stick.object().addComponent<EventTrigger>();
    drag->entries.push_back({UiEventKind::PointerDown, {}});
    // The Drag entry is the difference between the stick and the action button, and it is what
    // keeps the stick at its size and colour.
    drag->entries.push_back({UiEventKind::Drag, {}});

    auto bounds = [](const sb::UiDrawList& list, const Graphic& g) {
        const UiDrawnElement* e = list.find(g);
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (size_t i = e->firstVertex; i < e->firstVertex + e->vertexCount; ++i) {
            lo = glm::min(lo, list.vertices[i].position);
            hi = glm::max(hi, list.vertices[i].position);
        }
        return UiRect{lo, hi - lo};
    };
    const float s = UiDrawer::kPressedScale;
    struct Held {
        const char* what;
        Image* image;
        glm::vec2 centre;
    };
    for (const Held& h : {Held{"action button", &action, {150, 150}}, Held{"button", &button, {450, 150}}}) {
        SCOPED_TRACE(h.what);
        // A new driver for each button; both fingers are lifted at the end of the round, so the
        // second button starts without a leftover press.
        TouchDriver touch(world());
        touch.touchDownAt(h.centre);
        // Finger 1 goes down on the stick's centre while the first finger still holds the button,
        // so one draw shows both behaviours.
        touch.touchDownAt({900, 200}, 1);
        touch.dragTo({950, 200}, 5, 1);
        const sb::UiDrawList& list = draw();
        EXPECT_EQ(list.vertices[list.find(*h.image)->firstVertex].color, UiDrawer::kPressedTint);
        const UiRect held = bounds(list, *h.image);
        EXPECT_NEAR(held.size.x, 100.0f * s, 1e-3f);
        EXPECT_NEAR(held.min.x + 0.5f * held.size.x, h.centre.x, 1e-3f) << "it shrinks about its centre";
        const UiRect dragged = bounds(list, stick);
        EXPECT_EQ(dragged.size, glm::vec2(200.0f)) << "a drag target is not squeezed";
        EXPECT_EQ(list.vertices[list.find(stick)->firstVertex].color, glm::vec4(1.0f));
        if (h.image == &action) {
            const UiRect b = bounds(list, badge);
            EXPECT_NEAR(b.size.x, 30.0f * s, 1e-3f) << "the badge shrinks with its button";
            // The badge is scaled about the button's centre, not its own. Its left edge is at 180,
            // 30 to the right of the centre at 150, and that distance shrinks too, giving 150 + 30
            // * s.
            EXPECT_NEAR(b.min.x, 150.0f + (180.0f - 150.0f) * s, 1e-3f);
            EXPECT_EQ(list.vertices[list.find(badge)->firstVertex].color, glm::vec4(1.0f))
                << "only the button's own picture darkens";
        }
        touch.release();
        touch.release(1);
        const sb::UiDrawList& after = draw();
        // Drawing must not change the element itself: once released it returns to exactly 100 by
        // 100.
        EXPECT_EQ(bounds(after, *h.image).size, glm::vec2(100.0f)) << "released, it is its own size again";
        EXPECT_EQ(after.vertices[after.find(*h.image)->firstVertex].color, glm::vec4(1.0f));
    }
}

TEST_F(UiDrawList, TheControlTheKeysSelectedGrowsAndATouchPlayerSeesNoSelection) {
    SceneObject& root = canvas();
    Image& play = element(root, "play", {100, 400}, {100, 100});
    play.object().addComponent<Button>();
    Image& quit = element(root, "quit", {100, 100}, {100, 100});
    quit.object().addComponent<Button>();
    auto width = [](const sb::UiDrawList& list, const Graphic& g) {
        const UiDrawnElement* e = list.find(g);
        float lo = 1e9f, hi = -1e9f;
        for (size_t i = e->firstVertex; i < e->firstVertex + e->vertexCount; ++i) {
            lo = std::min(lo, list.vertices[i].position.x);
            hi = std::max(hi, list.vertices[i].position.x);
        }
        return hi - lo;
    };
    world().system<EventSystem>().queueKey(UiKey::Down);  // selects the first control, "play"
    // The key is only queued; a frame has to run before the selection exists and draw() can show
    // it.
    frames(1);
    EXPECT_NEAR(width(draw(), play), 100.0f * UiDrawer::kSelectedScale, 1e-3f);
    EXPECT_NEAR(width(draw(), quit), 100.0f, 1e-3f);

    // A touch selects what it presses too, but a finger needs no marker of where Enter would press.
    TouchDriver touch(world());
    // This point lies on "quit". The two checks after it show that the touched control does not
    // grow and that "play" has lost the growth the key gave it.
    touch.touchDownAt({150, 150});
    touch.release();
    EXPECT_NEAR(width(draw(), quit), 100.0f, 1e-3f);
    EXPECT_NEAR(width(draw(), play), 100.0f, 1e-3f);
}

// Panels and labels alternate in the tree, so a single batch is possible only if plain rectangles
// and glyphs use the same texture. Drawing order is kept, which makes a change of texture in the
// middle cost another batch.
TEST_F(UiDrawList, PlainRectanglesAndTextsShareOneBatchAndSpritesOneMore) {
    SceneObject& root = canvas();
    for (int i = 0; i < 20; ++i) {
        element(root, "panel", {10.0f * static_cast<float>(i), 0}, {8, 8});
        Text& t = element<Text>(root, "label", {10.0f * static_cast<float>(i), 100}, {200, 40});
        t.text = "Round " + std::to_string(i);
    }
    const sb::UiDrawList& list = draw();
    // Check this before adding the icons and drawing again, because the next draw() refreshes the
    // same list.
    EXPECT_EQ(list.batches.size(), 1u);

    // Icons from the one sprite sheet drawn back to back share a batch, and so does a plain
    // rectangle after them (it takes its white from the sheet).
    Image& fist = element(root, "fist", {500, 500}, {64, 64});
    fist.sprite = sprite("fist");
    Image& shield = element(root, "shield", {600, 500}, {64, 64});
    shield.sprite = sprite("shield");
    Image& plate = element(root, "plate", {700, 500}, {64, 64});
    ASSERT_TRUE(fist.sprite && shield.sprite);
    const sb::UiDrawList& withIcons = draw();
    ASSERT_EQ(withIcons.batches.size(), 2u);
    EXPECT_NE(withIcons.batches[1].texture, UiBatch::kFontAtlas);
    // Three rectangles, fist, shield and plate, of two triangles each: 3 * 6 = 18.
    EXPECT_EQ(withIcons.batches[1].vertexCount, 18u);
    // For anything but the font atlas, a batch's texture is an index into the drawer's texture
    // list.
    const UiTexture& sheet =
        world().system<UiDrawer>().textures()[static_cast<size_t>(withIcons.batches[1].texture)];
    ASSERT_TRUE(sheet.image);
    // The fist's corners take the texture coordinates of its rectangle on the sheet (rows from the top).
    const glm::vec4 r = fist.sprite->rect;
    const glm::vec2 picture(static_cast<float>(sheet.image->width), static_cast<float>(sheet.image->height));
    // A plain image's first vertex is its lower-left corner.
    const ScreenVertex& lowerLeft = withIcons.vertices[withIcons.find(fist)->firstVertex];
    EXPECT_NEAR(lowerLeft.uv.x, r.x / picture.x, 1e-6f);
    // The rect holds x, y, width and height in pixels with y counted down from the top, so the
    // lower edge of the picture is at y + height.
    EXPECT_NEAR(lowerLeft.uv.y, (r.y + r.w) / picture.y, 1e-6f);
    // The plate's texel is opaque white on the sheet.
    const glm::vec2 white = withIcons.vertices[withIcons.find(plate)->firstVertex].uv * picture;
    const size_t texel =
        static_cast<size_t>(white.y) * static_cast<size_t>(sheet.image->width) + static_cast<size_t>(white.x);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(sheet.image->rgba[texel * 4 + static_cast<size_t>(c)], 255);
}

// The left rectangle spans x 100 to 400 and y 100 to 500. The right one ends at x = 1000, and its
// middle is at y = 150.
TEST_F(UiDrawList, TextsWrapInsideTheirRectangleAndAlign) {
    SceneObject& root = canvas();
    Text& left = element<Text>(root, "left", {100, 100}, {300, 400});
    left.text = "Punch kick block jump grab and throw the enemies off the street";
    left.fontSize = 32;
    Text& right = element<Text>(root, "right", {600, 100}, {400, 100});
    right.text = "Coins";
    right.alignment = TextAnchor::MiddleRight;

    const sb::UiDrawList& list = draw();
    auto bounds = [&](const Graphic& g) {
        const UiDrawnElement* e = list.find(g);
        UiRect r{glm::vec2(1e9f), glm::vec2(0.0f)};
        glm::vec2 hi(-1e9f);
        for (size_t i = e->firstVertex; i < e->firstVertex + e->vertexCount; ++i) {
            r.min = glm::min(r.min, list.vertices[i].position);
            hi = glm::max(hi, list.vertices[i].position);
        }
        r.size = hi - r.min;
        return r;
    };
    const UiRect wrapped = bounds(left);
    EXPECT_GE(wrapped.min.x, 100.0f);
    EXPECT_LE(wrapped.max().x, 400.0f) << "lines break before the right edge";
    // More than 96 units, the height of three lines at font size 32, so text left on one line
    // fails.
    EXPECT_GT(wrapped.size.y, 3 * 32.0f) << "the sentence takes several lines";
    EXPECT_LE(wrapped.max().y, 500.0f) << "the first line starts under the top";
    // Together with the check above, this puts the highest glyph within 20 units of the
    // rectangle's top.
    EXPECT_GT(wrapped.max().y, 500.0f - 20.0f);

    const UiRect coins = bounds(right);
    // The tolerances leave room for the space between a glyph's ink and its nominal box.
    EXPECT_NEAR(coins.max().x, 1000.0f, 4.0f) << "right-aligned text ends at the right edge";
    EXPECT_NEAR(coins.centre().y, 150.0f, 8.0f) << "and sits in the middle";
}

TEST_F(UiDrawList, RightToLeftTextsAreDrawnShapedIntoTheirJoinedForms) {
    const std::string word = "\u0645\u0631\u062D\u0628\u0627";  // marhaban, in reading order
    // The expected width comes from the platform's own shaper and the same atlas, so the test does
    // not depend on the metrics of one font.
    const std::string shaped = world().system<Platform>().textShaper().shapeForDisplay(word);
    FontAtlas& atlas = world().system<RenderScene>().fonts();
    const float shapedWidth = atlas.measureText(shaped, 48).x, logicalWidth = atlas.measureText(word, 48).x;
    // If both widths were alike, the width check at the end could not tell shaped text from raw
    // text, so the test stops here.
    ASSERT_GT(std::abs(shapedWidth - logicalWidth), 4.0f) << "joined forms differ from isolated letters";

    SceneObject& root = canvas();
    Text& arabic = element<Text>(root, "arabic", {100, 100}, {600, 100});
    arabic.text = word;
    arabic.fontSize = 48;
    arabic.rightToLeft = true;
    arabic.alignment = TextAnchor::UpperRight;
    const sb::UiDrawList& list = draw();
    const UiDrawnElement* e = list.find(arabic);
    ASSERT_NE(e, nullptr);
    // Five letters with six vertices each. This word has no pair of letters that merges into one
    // glyph.
    EXPECT_EQ(e->vertexCount, 5u * 6u) << "a glyph per letter";
    float lo = 1e9f, hi = -1e9f;
    for (size_t i = e->firstVertex; i < e->firstVertex + e->vertexCount; ++i) {
        lo = std::min(lo, list.vertices[i].position.x);
        hi = std::max(hi, list.vertices[i].position.x);
    }
    EXPECT_NEAR(hi - lo, shapedWidth, 6.0f);
    // The rectangle runs from 100 to 700, and UpperRight puts the end of the line at its right
    // edge.
    EXPECT_NEAR(hi, 700.0f, 6.0f);
}

// Covers two ways to fail: a record whose picture does not exist, and one whose file exists but
// cannot be decoded.
TEST_F(UiDrawList, AMissingPictureIsReportedByNameAndShowsAsItsColour) {
    world().resources().addSource("sprites/broken.json",
                                  R"({"texture": "sprites/nowhere.png", "size": [8, 8]})");
    world().resources().addSource("sprites/garbage.json",
                                  R"({"texture": "sprites/garbage.png", "size": [8, 8]})");
    world().resources().addSource("sprites/garbage.png", "not a picture at all");
    SceneObject& root = canvas();
    Image& missing = element(root, "missing", {0, 0}, {50, 50});
    missing.sprite = sprite("broken");
    Image& bad = element(root, "bad", {100, 0}, {50, 50});
    bad.sprite = sprite("garbage");
    // Starts after the records are loaded and before the draw, because the picture files are
    // opened while drawing and the messages appear then.
    LogCapture log;
    const sb::UiDrawList& list = draw();
    EXPECT_TRUE(log.containsFragment("sprites/nowhere.png"));
    EXPECT_TRUE(log.containsFragment("sprites/garbage.png"));
    ASSERT_NE(list.find(missing), nullptr);
    ASSERT_NE(list.find(bad), nullptr);
    // Falling back to the plain white texel also keeps both images in one batch.
    EXPECT_EQ(list.batches.size(), 1u) << "both fall back to plain rectangles";
}

}  // namespace
}  // namespace sb::test
