/*
 * Checks where elements land on the screen and how images take their size, fill and sprite data.
 * Elements come from scene JSON, from a JSON template or from makeRect, and the tests read the
 * result back through RectTransform and Image. The canvas is laid out for 1280 by 720 units, and a
 * screen of another size multiplies lengths by a single scale, on which the expected rectangles
 * rest. JSON sources are added to the world's resources before the scene, template or sprite that
 * they describe is loaded.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/sprite.hpp"

#include "tests/ui/ui_fixture.hpp"

namespace sb::test {
namespace {

class Layout : public UiTest {};

// Compares to within 0.01 pixel, since some scales involve square roots. The checks are non-fatal,
// so a wrong rectangle reports each bad number, and the label tells which case it belongs to.
void expectRect(const UiRect& r, glm::vec2 min, glm::vec2 size, const std::string& what) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f) << what;
    EXPECT_NEAR(r.min.y, min.y, 0.01f) << what;
    EXPECT_NEAR(r.size.x, size.x, 0.01f) << what;
    EXPECT_NEAR(r.size.y, size.y, 0.01f) << what;
}

TEST_F(Layout, AnchorsKeepElementsInPlaceOnEveryScreen) {
    world().resources().addSource("scenes/hud.json", R"({"objects": [
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
            {"name": "Pause", "components": [{"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1],
                "pivot": [1, 1], "anchoredPosition": [-50, -50], "sizeDelta": [100, 100]}]},
            {"name": "Panel", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "sizeDelta": [-20, -20]}], "children": [
                {"name": "Bar", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 0],
                    "pivot": [0, 0], "anchoredPosition": [0, 10], "sizeDelta": [0, 40]}]}]}]}]})");
    ASSERT_TRUE(world().scenes().loadSceneNow("hud"));

    struct Case {
        glm::vec2 screen;
        float scale;  // screen pixels per canvas unit: the blend of width and height ratios
    };
    // The scale is the geometric mean of the two ratios. For 2400x1080 that is sqrt(1.875 * 1.5),
    // about 1.68, and for 1024x768 it is sqrt(0.8 * 1.067), about 0.92.
    const Case cases[] = {
        {{1280, 720}, 1.0f},
        {{2560, 1440}, 2.0f},
        {{640, 360}, 0.5f},
        {{2400, 1080}, std::sqrt(2400.0f / 1280.0f * 1080.0f / 720.0f)},  // a wide phone
        {{1024, 768}, std::sqrt(1024.0f / 1280.0f * 768.0f / 720.0f)},    // a tablet
    };
    for (const Case& c : cases) {
        events().setScreenSize(c.screen);
        frames(1);
        const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        const float s = c.scale;
        auto rectOf = [&](const char* path) {
            return world().find(path)->getComponent<RectTransform>()->screenRect();
        };
        // Anchor and pivot are both the top right corner, so that corner of the element lies 50
        // units in and its lower left 50 + 100 = 150 units in. At 2560x1440 this puts min at
        // (2260, 1140).
        expectRect(rectOf("Canvas/Pause"), c.screen - glm::vec2(150.0f * s), glm::vec2(100.0f * s),
                   what + " corner");
        // The anchors span the whole canvas and the negative sizeDelta takes 20 units off each
        // dimension, 10 at either side.
        expectRect(rectOf("Canvas/Panel"), glm::vec2(10.0f * s), c.screen - glm::vec2(20.0f * s),
                   what + " stretch");
        const float panelWidth = c.screen.x - 20.0f * s;
        // The bar is anchored to the panel, not to the screen. It starts 10 units above the
        // panel's bottom edge, which itself lies 10 units up, hence 20. At scale 2 its width is
        // (2560 - 40) / 2 = 1260 pixels.
        expectRect(rectOf("Canvas/Panel/Bar"), glm::vec2(10.0f * s, 20.0f * s),
                   {panelWidth * 0.5f, 40.0f * s}, what + " nested");
    }
}

TEST_F(Layout, CodeThatMovesTheTransformMovesTheElement) {
    SceneObject& canvas = makeCanvas();
    SceneObject& knob = makeRect(canvas, "Knob", {100, 100}, {50, 50});
    auto* rt = knob.getComponent<RectTransform>();

    // A transform moved by code (a knob following a finger) is where the element now is ...
    knob.transform().setPosition({400.0f, 300.0f, 0.0f});
    // The anchored position is read after a frame has run, whereas the rescaled rectangle below is
    // expected without one.
    frames(1);
    EXPECT_EQ(rt->anchoredPosition, glm::vec2(400.0f, 300.0f));
    expectRect(rt->screenRect(), {400, 300}, {50, 50}, "moved");

    // ... and it keeps that offset from its anchor when the screen changes.
    events().setScreenSize({2560, 1440});
    expectRect(rt->screenRect(), {800, 600}, {100, 100}, "rescaled");

    // Setting the anchored position moves the transform at once.
    rt->setAnchoredPosition({10.0f, 20.0f});
    // The screen is still at two pixels per unit, so (10, 20) in canvas units becomes (20, 40).
    EXPECT_FLOAT_EQ(knob.transform().position().x, 20.0f);
    EXPECT_FLOAT_EQ(knob.transform().position().y, 40.0f);
}

TEST_F(Layout, ScreenPointsMapOntoAScaledElement) {
    SceneObject& canvas = makeCanvas();
    SceneObject& pad = makeRect(canvas, "Pad", {200, 100}, {200, 200});
    pad.transform().setLocalScale({2.0f, 2.0f, 1.0f});
    auto* rt = pad.getComponent<RectTransform>();
    glm::vec2 local;
    // The scale grows the pad from its lower left corner to cover (200, 100) to (600, 500). The
    // point lies (100, 80) pixels into it, which is (50, 40) in the pad's own unscaled units.
    ASSERT_TRUE(rt->screenToLocalPoint({300, 180}, local));
    EXPECT_NEAR(local.x, 50.0f, 1e-3f);
    EXPECT_NEAR(local.y, 40.0f, 1e-3f);
    // On a screen canvas the world point under a finger is the screen point (a knob placed there shows
    // there).
    glm::vec3 world;
    ASSERT_TRUE(rt->screenToWorldPoint({300, 180}, world));
    EXPECT_NEAR(world.x, 300.0f, 1e-3f);
    EXPECT_NEAR(world.y, 180.0f, 1e-3f);
    // Inside only because of the scale: without it the pad would end at (400, 300).
    EXPECT_TRUE(rt->containsScreenPoint({590, 490}));
    EXPECT_FALSE(rt->containsScreenPoint({610, 300}));
}

TEST_F(Layout, FillAmountStaysWithinZeroAndOne) {
    SceneObject& canvas = makeCanvas();
    auto* bar = makeRect(canvas, "Cooldown", {0, 0}, {10, 10}).getComponent<Image>();
    bar->setFillAmount(1.0f);
    // A cooldown sweeping down by steps that do not divide 1 still ends at exactly 0.
    for (int i = 0; i < 4; ++i) bar->setFillAmount(bar->fillAmount() - 0.3f);
    // The steps give about 0.7, 0.4, 0.1 and then -0.2, which is clamped. The comparison is exact,
    // so a small remainder would fail it.
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    bar->setFillAmount(7.0f);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
}

TEST_F(Layout, AFilledImageIsDescribedInSceneData) {
    world().resources().addSource("templates/Bar.json", R"({"name": "Bar", "components": [
        {"type": "RectTransform"},
        {"type": "Image", "imageType": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.25}]})");
    SceneObject& canvas = makeCanvas();
    // The glm constructor takes w first, so this quaternion means no rotation.
    SceneObject* bar = world().instantiate("Bar", {0, 0, 0}, glm::quat(1, 0, 0, 0), &canvas);
    ASSERT_NE(bar, nullptr);
    auto* image = bar->getComponent<Image>();
    EXPECT_EQ(image->imageType, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
}

TEST_F(Layout, NativeSizeComesFromTheSprite) {
    world().resources().addSource("sprites/icon.json", R"({"texture": "ui/icons.png", "size": [64, 32]})");
    SceneObject& canvas = makeCanvas();
    auto* image = makeRect(canvas, "Icon", {0, 0}, {10, 10}).getComponent<Image>();
    // The name "icon" resolves to sprites/icon.json, whose size field supplies the 64 by 32
    // expected below.
    image->sprite = Asset<Sprite>("icon", world().resources().load<Sprite>("icon"));
    ASSERT_TRUE(image->sprite);
    image->setNativeSize();
    expectRect(image->getComponent<RectTransform>()->screenRect(), {0, 0}, {64, 32}, "native");
}

TEST_F(Layout, BadSpritesAreReportedWithFileAndPath) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"texture": "a.png"})",
         "sprites/bad.json: /size: expected a size of two positive numbers of pixels"},
        {R"({"texture": "a.png", "size": [10]})", "sprites/bad.json: /size: expected an array of 2 numbers"},
        {R"({"texture": 3, "size": [1, 1]})", "sprites/bad.json: /texture: expected a string"},
        {R"({"size": [1, 1], "colour": 1})", "sprites/bad.json: /colour: Sprite has no field \"colour\""},
        {R"({"size": [1, 1], "pixelsPerUnit": 0})",
         "sprites/bad.json: /pixelsPerUnit: expected a positive number"},
    };
    for (const Case& c : cases) {
        // Each round puts new text under the same path, so the load has to work from the latest
        // source and not from an earlier result.
        world().resources().addSource("sprites/bad.json", c.text);
        std::vector<LoadError> errors;
        EXPECT_EQ(world().resources().load<Sprite>("bad", errors), nullptr) << c.text;
        // Fatal, because calling front() on an empty vector is undefined.
        ASSERT_FALSE(errors.empty()) << c.text;
        // Only the start of the first message is compared, which leaves room for further detail
        // behind it.
        EXPECT_EQ(errors.front().text().substr(0, std::string(c.expected).size()), c.expected) << c.text;
    }
}

}  // namespace
}  // namespace sb::test
