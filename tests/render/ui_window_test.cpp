// The interface in a real window (Xvfb, Mesa's software GL): a panel, a half-filled bar, a radial
// cooldown, a disabled button with an icon, texts in two scripts and a masked strip, checked the
// way a person looks at a screenshot: colours in the right places, fills stopping where they should.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"
#include "engine/host/desktop_host.hpp"
#include "engine/net/image_data.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/render/ui_drawer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_types.hpp"

#include "tests/render/window_fixture.hpp"
#include "tests/support/screenshot.hpp"
#include "tests/support/world_fixture.hpp"
#include "tests/support/xvfb_display.hpp"

// Mesa's software driver keeps some allocations until the process ends; they are not ours to free.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace sb::test {
namespace {

constexpr int kWidth = 1280, kHeight = 720;

// The screenshot in canvas coordinates (origin bottom-left, y up).
struct Shot {
    Screenshot image;
    glm::ivec3 at(int x, int y) const { return image.atFromBottom(x, y); }
    // Pixels in [lo, hi) that pass a test; canvas rows [lo.y, hi.y) are the picture's rows
    // [height - hi.y, height - lo.y).
    template <class Pred>
    int count(glm::ivec2 lo, glm::ivec2 hi, Pred pred) const {
        return image.count({lo.x, image.height - hi.y}, {hi.x, image.height - lo.y}, pred);
    }
};

bool reddish(glm::ivec3 c) {
    return c.r > 180 && c.g < 60 && c.b < 60;
}
bool greenish(glm::ivec3 c) {
    return c.g > 180 && c.r < 60 && c.b < 60;
}
bool bright(glm::ivec3 c) {
    return c.r > 200 && c.g > 200 && c.b > 200;
}
bool yellowish(glm::ivec3 c) {
    return c.r > 200 && c.g > 200 && c.b < 60;
}

class InterfaceWindow : public WindowTest {
  protected:
    InterfaceWindow() : WindowTest("interface_") {}

    void SetUp() override {
        WindowTest::SetUp();
        if (HasFatalFailure()) return;
        registerUiTypes();
        world().system<EventSystem>().setScreenSize({kWidth, kHeight});
        canvas_ = &world().createObject("Canvas");
        canvas_->addComponent<Canvas>();
    }

    Shot runAndCapture(DesktopHost& host, uint64_t frameCount) {
        return Shot{WindowTest::runAndCapture(host, frameCount)};
    }

    template <class G = Image>
    G& element(SceneObject& parent, const std::string& name, glm::vec2 min, glm::vec2 size, glm::vec4 color) {
        SceneObject& o = world().createObject(name, &parent);
        auto* rt = o.addComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
        rt->sizeDelta = size;
        rt->setAnchoredPosition(min);
        G& g = *o.addComponent<G>();
        g.color = color;
        return g;
    }
    Asset<Sprite> sprite(const std::string& name) {
        return Asset<Sprite>(name, world().resources().load<Sprite>(name));
    }

    SceneObject* canvas_ = nullptr;
};

TEST_F(InterfaceWindow, AHudShowsItsPanelBarCooldownButtonAndTexts) {
    auto host = open();
    ASSERT_TRUE(host) << "no window on " << display_->name();
    SceneObject& root = *canvas_;

    // A blue rounded panel with a half-filled red bar on a dark track.
    Image& panel = element(root, "panel", {40, 360}, {560, 320}, {0.15f, 0.25f, 0.85f, 1});
    panel.sprite = sprite("rounded_rect");
    panel.imageType = ImageType::Sliced;
    element(panel.object(), "track", {40, 40}, {400, 40}, {0.1f, 0.1f, 0.1f, 1});
    Image& bar = element(panel.object(), "bar", {40, 40}, {400, 40}, {1, 0, 0, 1});
    bar.imageType = ImageType::Filled;
    bar.fillMethod = FillMethod::Horizontal;
    bar.setFillAmount(0.5f);
    Text& latin = element<Text>(panel.object(), "latin", {40, 220}, {480, 60}, {1, 1, 1, 1});
    latin.text = "Health";
    latin.fontSize = 48;
    Text& arabic = element<Text>(panel.object(), "arabic", {40, 120}, {480, 60}, {1, 1, 1, 1});
    arabic.text = "\u0627\u0644\u0635\u062D\u0629";  // health, in Arabic
    arabic.fontSize = 48;
    arabic.rightToLeft = true;
    arabic.alignment = TextAnchor::UpperRight;

    // A cooldown a quarter through its sweep from the top, clockwise.
    Image& cooldown = element(root, "cooldown", {800, 400}, {200, 200}, {0, 1, 0, 1});
    cooldown.imageType = ImageType::Filled;
    cooldown.fillMethod = FillMethod::Radial360;
    cooldown.fillOrigin = 2;
    cooldown.setFillAmount(0.25f);

    // A button that cannot be pressed, with a fist on it.
    Image& button = element(root, "button", {800, 80}, {200, 200}, {1, 1, 1, 1});
    button.sprite = sprite("circle");
    button.object().addComponent<Button>()->interactable = false;
    Image& fist = element(button.object(), "fist", {40, 40}, {120, 120}, {1, 1, 1, 1});
    fist.sprite = sprite("fist");
    fist.raycastTarget = false;

    // A yellow strip three times wider than the mask it sits in.
    Image& window = element(root, "window", {100, 60}, {200, 100}, {0, 0, 0, 0});
    window.object().addComponent<RectMask>();
    element(window.object(), "strip", {-200, 20}, {600, 60}, {1, 1, 0, 1});

    const Shot shot = runAndCapture(*host, 2);
    ASSERT_EQ(shot.image.width, kWidth);
    ASSERT_EQ(shot.image.height, kHeight);

    const glm::ivec3 inPanel = shot.at(300, 660);
    EXPECT_GT(inPanel.b, 180) << "the panel is blue";
    EXPECT_LT(inPanel.r, 70);
    EXPECT_LT(shot.at(41, 679).b, 60) << "the panel's corners are rounded off";

    // The bar runs from x 80 to 480; half of it is red, the rest is the track.
    EXPECT_GT(shot.count({85, 405}, {275, 435}, reddish), 190 * 30 * 95 / 100);
    EXPECT_EQ(shot.count({285, 405}, {475, 435}, reddish), 0) << "the fill stops half way";
    EXPECT_LT(shot.at(400, 420).r, 50);

    // The cooldown: the upper-right quarter of its square is green, the rest is not.
    EXPECT_GT(shot.count({905, 505}, {995, 595}, greenish), 90 * 90 * 95 / 100);
    for (const glm::ivec2 lo : {glm::ivec2(805, 505), glm::ivec2(805, 405), glm::ivec2(905, 405)})
        EXPECT_EQ(shot.count(lo, lo + glm::ivec2(90), greenish), 0) << "at " << lo.x << "," << lo.y;

    // The disabled button is dimmed (its tint halves it over the black background); its fist is drawn.
    const glm::ivec3 buttonEdge = shot.at(815, 180);
    EXPECT_GT(buttonEdge.r, 60);
    EXPECT_LT(buttonEdge.r, 140);
    EXPECT_EQ(shot.at(810, 90), glm::ivec3(0)) << "the circle leaves its square's corner clear";
    EXPECT_GT(shot.count({840, 120}, {960, 240}, [](glm::ivec3 c) { return c.r > 150; }), 1500)
        << "the fist shows over the button";

    // Texts in both scripts have ink inside their rectangles and none past their width.
    EXPECT_GT(shot.count({80, 580}, {560, 640}, bright), 300) << "the Latin text is there";
    EXPECT_GT(shot.count({80, 480}, {560, 540}, bright), 300) << "the Arabic text is there";
    const int arabicRight = shot.count({400, 480}, {560, 540}, bright),
              arabicLeft = shot.count({80, 480}, {240, 540}, bright);
    EXPECT_GT(arabicRight, arabicLeft) << "the right-aligned Arabic text sits to the right";

    // The mask: yellow between x 100 and 300 only.
    EXPECT_GT(shot.count({102, 82}, {298, 138}, yellowish), 196 * 56 * 95 / 100);
    EXPECT_EQ(shot.count({20, 82}, {98, 138}, yellowish), 0);
    EXPECT_EQ(shot.count({302, 82}, {380, 138}, yellowish), 0);

    const RenderStats& stats = host->lastFrameStats();
    EXPECT_GT(stats.interfaceDrawCalls, 0);
    EXPECT_LE(stats.interfaceDrawCalls, 8) << "batches stay few";
}

TEST_F(InterfaceWindow, EveryIconShowsInItsCellAndARunTimePictureShowsItsPixels) {
    auto host = open();
    ASSERT_TRUE(host) << "no window on " << display_->name();
    const char* icons[] = {"rounded_rect", "rounded_outline", "pill",       "circle", "ring",   "fist",
                           "foot",         "shield",          "jump_arrow", "pause",  "medkit", "fire"};
    for (size_t i = 0; i < std::size(icons); ++i) {
        Image& icon = element(*canvas_, icons[i], {20.0f + 100.0f * static_cast<float>(i), 500}, {90, 90},
                              {1, 1, 1, 1});
        icon.sprite = sprite(icons[i]);
        icon.preserveAspect = true;
    }
    // A picture made at run time (as a download would be): red left half, blue right half.
    auto picture = std::make_shared<ImageData>();
    picture->width = 4;
    picture->height = 2;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool left = x < 2;
            picture->rgba.insert(picture->rgba.end(), {uint8_t(left ? 255 : 0), uint8_t(0),
                                                       uint8_t(left ? 0 : 255), uint8_t(255)});
        }
    world().system<UiDrawer>().setTexture("downloaded/banner", picture);
    RawImage& banner = element<RawImage>(*canvas_, "banner", {100, 100}, {400, 200}, {1, 1, 1, 1});
    banner.texture = "downloaded/banner";

    const Shot shot = runAndCapture(*host, 2);
    ASSERT_EQ(shot.image.width, kWidth);
    for (size_t i = 0; i < std::size(icons); ++i) {
        const int x = 20 + 100 * static_cast<int>(i);
        const int ink = shot.count({x, 500}, {x + 90, 590}, bright);
        EXPECT_GT(ink, 90 * 90 / 8) << icons[i] << " shows";
        EXPECT_LT(ink, 90 * 90) << icons[i] << " is a shape, not a filled square";
    }
    const glm::ivec3 left = shot.at(150, 200), right = shot.at(450, 200);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 60);
}

}  // namespace
}  // namespace sb::test
