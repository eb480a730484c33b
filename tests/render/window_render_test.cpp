/*
 * Renders small scenes through a real window and checks single pixels of the last frame, the
 * host's frame statistics, resizing, the input handler and how a run ends. A test opens its host,
 * fills the fixture's world with objects, and lets runAndCapture advance that world a few frames
 * and read the picture back. The sampled coordinates belong to the window size of that test, so a
 * change of size, camera or text layout has to move them too. The suite shares one display through
 * the DISPLAY variable, so a test that alters the variable must restore it.
 */
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/host/desktop_host.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/gl_renderer.hpp"
#include "engine/render/particle_emitter.hpp"
#include "engine/render/register_render_types.hpp"
#include "engine/render/render_scene.hpp"
#include "engine/render/shape_renderer.hpp"

#include "tests/render/language_words.hpp"
#include "tests/render/street_scene.hpp"
#include "tests/render/window_fixture.hpp"
#include "tests/support/screenshot.hpp"
#include "tests/support/world_fixture.hpp"
#include "tests/support/xvfb_display.hpp"

// Mesa's software driver keeps some allocations until the process ends; they are not ours to free.
extern "C" const char* __asan_default_options() {
    // The AddressSanitizer runtime calls this hook at startup and reads its options from the
    // string. Only the leak check at exit is turned off; other errors, such as a use after free,
    // are still reported. Without the sanitizer the function simply goes uncalled.
    return "detect_leaks=0";
}

namespace sb::test {
namespace {

// Pixels in a rectangle brighter than `level` on every channel.
int brightIn(const Screenshot& image, glm::ivec2 lo, glm::ivec2 hi, int level) {
    // The comparison is strict and needs all three channels, so strong colours do not count as
    // bright. At level 200 a pixel of (201, 201, 201) counts, while the pure green of the
    // rectangle fails on red and blue.
    return image.count(lo, hi,
                       [level](glm::ivec3 c) { return glm::all(glm::greaterThan(c, glm::ivec3(level))); });
}

// Draws a word of every language down the left side and a green square, every frame.
class WordDrawer : public Component {
    REFLECT_TYPE(WordDrawer, Component)
  public:
    // The words have to be added again on every frame, because the screen list is emptied when the
    // next one begins.
    void onAfterFrame() override {
        RenderScene& s = world().system<RenderScene>();
        FontAtlas& fonts = s.fonts();
        // Baselines step down by 90 pixels: 80, 170, 260 and so on. The test below repeats this
        // formula, the left edge of 40 and the size of 56 to find the words again, so the two must
        // change together.
        int line = 0;
        for (const auto& word : kLanguageWords)
            s.screen().addText(fonts, word.text, {40.0f, 80.0f + 90.0f * static_cast<float>(line++)}, 56,
                               {1, 1, 1, 1});
        // It starts at x 900, right of the 880 where the search for overlong words ends, and the
        // test samples its colour at (950, 150).
        s.screen().addRect({900, 100}, {1000, 200}, {0, 1, 0, 1}, fonts);
    }
};

class Window : public WindowTest {
  protected:
    Window() : WindowTest("render_") {}

    // A camera ten units in front of the origin looking at it, over a plain background.
    Camera& plainCamera(const glm::vec4& background) {
        SceneObject& o = world().createObject("Main Camera");
        o.transform().setPosition({0, 0, 10});
        // glm takes w first, so this is half a turn about the y axis (w = cos 90° = 0, y = sin 90°
        // = 1). An unrotated camera looks along +z and would have the origin behind it from z =
        // 10.
        o.transform().setRotation(glm::quat(0.0f, 0.0f, 1.0f, 0.0f));
        auto* camera = o.addComponent<Camera>();
        // A solid clear colour without fog keeps the empty background at one known value, which
        // the pixel thresholds depend on.
        camera->clear = CameraClear::SolidColor;
        camera->backgroundColor = background;
        camera->fog = false;
        return *camera;
    }

    ShapeRenderer& shapeAt(DrawShape shape, const glm::vec3& at, const glm::vec3& scale,
                           const glm::vec4& color) {
        // The scale multiplies the shape's own size: the capsule scaled by {1, 2, 1} further down
        // is four units tall and one wide, so an unscaled one is two units tall.
        SceneObject& o = world().createObject("shape");
        o.transform().setPosition(at);
        o.transform().setLocalScale(scale);
        auto* r = o.addComponent<ShapeRenderer>();
        r->shape = shape;
        r->color = color;
        return *r;
    }
};

// With 100 passed to buildStreet the frame must draw more than 500 shapes in at most 12 draw
// calls, so drawing shapes one by one would fail at once.
TEST_F(Window, AStreetWithACrowdOfFightersLooksLikeAStreetInAFewDrawCalls) {
    auto host = open();
    ASSERT_TRUE(host) << "no window on " << display_->name();
    const StreetScene street = buildStreet(world(), 100);
    // A red marker where the middle of the view meets the street, in front of the crowd.
    shapeAt(DrawShape::Box, {0, 2.23f, 6}, glm::vec3(0.5f), {1, 0, 0, 1});

    const Screenshot image = runAndCapture(*host, 3);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    // Three samples down the centre column, with y counted from the top of the picture: 4 is near
    // the upper edge and 700 near the lower one.
    const glm::ivec3 sky = image.at(640, 4), middle = image.at(640, 360), road = image.at(640, 700);
    EXPECT_GT(sky.b, sky.r + 60) << "the top of the view is blue sky";
    EXPECT_GT(sky.b, 150);
    EXPECT_GT(middle.r, 120) << "the red marker is in the middle";
    EXPECT_LT(middle.g, 60);
    EXPECT_LT(middle.b, 60);
    // Grey is tested as red and blue lying close together; the two limits on green then rule out
    // both black and a bright surface.
    EXPECT_LT(std::abs(road.r - road.b), 30) << "the bottom of the view is grey road";
    EXPECT_LT(road.g, 130);
    EXPECT_GT(road.g, 25);

    const RenderStats& stats = host->lastFrameStats();
    EXPECT_LE(stats.drawCalls, 12) << "instancing keeps a crowd to a few draw calls";
    EXPECT_GT(stats.shapesCulled, 0) << "the street's far ends are out of view";
    EXPECT_GT(stats.shapesDrawn, 500);
    // Staying below the street's own total shows that the culled shapes were really left out of
    // the drawing.
    EXPECT_LT(stats.shapesDrawn, street.shapes);
    EXPECT_GT(stats.shadows, 50) << "every visible fighter has a blob shadow";
    EXPECT_FLOAT_EQ(street.camera->aspect(), 1280.0f / 720.0f);
}

TEST_F(Window, AWordOfEveryLanguageShowsOverTheFadeAndRectanglesKeepTheirColour) {
    auto host = open();
    ASSERT_TRUE(host);
    plainCamera({0.1f, 0.1f, 0.1f, 1});
    shapeAt(DrawShape::Sphere, {0, 0, 0}, glm::vec3(3.0f), {1, 1, 1, 1});  // hidden by the fade below
    RenderScene& scene = world().system<RenderScene>();
    // An opaque black fade. The white sphere behind it would make the centre pixel bright if the
    // fade were missing, and the words and the rectangle must be drawn after it to stay visible.
    scene.setFade({0, 0, 0, 1});

    // The interface draws every frame; the list empties when the next frame begins.
    typeOf<WordDrawer>();
    world().createObject("Interface").addComponent<WordDrawer>();

    const Screenshot image = runAndCapture(*host, 2);
    ASSERT_EQ(image.width, 1280);
    EXPECT_LT(image.at(640, 360).r, 10) << "the fade covers the 3D view";
    const glm::ivec3 rect = image.at(950, 150);
    EXPECT_GT(rect.g, 240);
    EXPECT_LT(rect.r, 10);
    int line = 0;
    for (const auto& word : kLanguageWords) {
        // The search box reaches 56 pixels above the baseline and 16 below it. For the first word
        // that is y 24 to 96 and for the second 114 to 186, so a word cannot be counted for its
        // neighbour.
        const int baseline = 80 + 90 * line++;
        // Measured with the same atlas and the same size as the drawing, otherwise the width would
        // say nothing about the pixels.
        const glm::vec2 size = scene.fonts().measureText(word.text, 56);
        const int ink =
            brightIn(image, {40, baseline - 56}, {40 + static_cast<int>(size.x), baseline + 16}, 200);
        EXPECT_GT(ink, 150) << word.language << " is not on the screen";
        // The strip starts 8 pixels past the measured width, to leave room for soft edges. A word
        // measured at 200 pixels is searched for ink from x 40 to 240 and must leave 248 to 880
        // dark.
        EXPECT_EQ(
            brightIn(image, {40 + static_cast<int>(size.x) + 8, baseline - 56}, {880, baseline + 16}, 200), 0)
            << word.language << " is wider than it measures";
    }
    // The list can still be counted after the run because it is emptied only when another frame
    // begins.
    EXPECT_EQ(host->lastFrameStats().screenQuads, static_cast<int>(scene.screen().quadCount()));
}

TEST_F(Window, SparksGlowOverTheBackgroundAndDieOut) {
    auto host = open();
    ASSERT_TRUE(host);
    plainCamera({0.05f, 0.05f, 0.1f, 1});
    SceneObject& o = world().createObject("Sparks");
    auto* sparks = o.addComponent<ParticleEmitter>();
    // Equal sizes and colours at start and end make the picture independent of a spark's age, and
    // at speed 0.3 for 0.5 seconds a spark moves only about 0.15 units, so the burst stays in the
    // middle.
    sparks->burstCount = 200;
    sparks->speed = 0.3f;
    sparks->lifetime = 0.5f;
    sparks->startSize = 0.6f;
    sparks->endSize = 0.6f;
    sparks->startColor = {1, 0.9f, 0.6f, 1};
    sparks->endColor = {1, 0.9f, 0.6f, 1};
    sparks->additive = true;

    Screenshot image = runAndCapture(*host, 2);
    EXPECT_GT(image.at(640, 360).r, 200) << "the sparks light the middle";
    EXPECT_LT(image.at(40, 40).r, 40);
    EXPECT_EQ(host->lastFrameStats().particles, 200);

    // At a fixed 1/60 second per frame a life of 0.5 seconds lasts 30 frames, so 40 more frames
    // outlive the whole burst. The count of zero also shows that the burst is not repeated.
    RunLimits later;
    later.maxFrames = 40;
    host->run(world(), later);
    EXPECT_EQ(host->lastFrameStats().particles, 0);
}

TEST_F(Window, ResizingAndFullscreenResizeTheFrameAndTheCameraAspect) {
    auto host = open();
    ASSERT_TRUE(host);
    Camera& camera = plainCamera({0.2f, 0.2f, 0.2f, 1});
    shapeAt(DrawShape::Capsule, {0, 0, 0}, {1, 2, 1}, {0.2f, 0.4f, 1, 1});
    host->setWindowSize({800, 400});
    const Screenshot image = runAndCapture(*host, 3);
    EXPECT_EQ(host->framebufferSize(), glm::ivec2(800, 400));
    EXPECT_EQ(image.width, 800);
    EXPECT_EQ(image.height, 400);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    const glm::ivec3 middle = image.at(400, 200);
    EXPECT_GT(middle.b, middle.r + 80) << "the blue capsule is in the middle";
    // The capsule is four units tall and one wide: from y 131 to 269 and x 383 to 417 in the picture.
    EXPECT_GT(image.at(400, 145).b, 150);
    // This sample lies 16 pixels above the capsule's top and the next one 13 pixels right of its
    // edge. Both must show the background, whose 0.2 is about 51 of 255.
    EXPECT_LT(image.at(400, 115).b, 100);
    EXPECT_LT(image.at(430, 200).b, 100);

    // F11's fullscreen fills the screen (Xvfb's is 1920×1080) and comes back to the window's size.
    host->setFullscreen(true);
    RunLimits twoFrames;
    // The limit counts the frames of one run, not those of the world's clock, so the same limits
    // serve both runs below. The camera's aspect needs these frames to follow the new size.
    twoFrames.maxFrames = 2;
    host->run(world(), twoFrames);
    EXPECT_EQ(host->framebufferSize(), glm::ivec2(1920, 1080));
    EXPECT_FLOAT_EQ(camera.aspect(), 1920.0f / 1080.0f);
    // The size to come back to is the 800×400 set above, not the 1280×720 the window was opened
    // with.
    host->setFullscreen(false);
    host->run(world(), twoFrames);
    EXPECT_EQ(host->framebufferSize(), glm::ivec2(800, 400));
}

TEST_F(Window, TheInputHandlerHearsEachFrameBeforeItRuns) {
    auto host = open({640, 360});
    ASSERT_TRUE(host);
    std::vector<uint64_t> framesSeen;
    glm::ivec2 screen{0};
    // The handler holds references to the locals above and stays installed for the later runs,
    // where it goes on appending to framesSeen. That is why the list is compared before the second
    // run.
    host->setInputHandler([&](const InputEvents& events) {
        framesSeen.push_back(world().clock().frameCount);
        screen = events.screenSize;
    });
    RunLimits limits;
    limits.maxFrames = 3;
    const RunResult result = host->run(world(), limits);
    EXPECT_EQ(result.frames, 3u);
    // The first call sees a frame count of 0, so the clock advances only after the handler has
    // been called.
    EXPECT_EQ(framesSeen, (std::vector<uint64_t>{0, 1, 2}));
    EXPECT_EQ(screen, glm::ivec2(640, 360));

    // A run also ends when the finished predicate says so, or when the window is asked to close.
    limits.maxFrames = 0;
    // A maxFrames of 0 sets no frame limit, so the predicate alone ends this run. The clock stands
    // at 3 from the run before, and two more frames bring it to 5.
    limits.finished = [&] { return world().clock().frameCount >= 5; };
    EXPECT_TRUE(host->run(world(), limits).finished);
    EXPECT_EQ(world().clock().frameCount, 5u);
    host->requestClose();
    EXPECT_EQ(host->run(world(), limits).frames, 0u);
}

TEST_F(Window, WithoutADisplayThereIsNoHostAndTheLogSaysWhy) {
    // The value is copied at once, because the pointer from getenv may go stale when the
    // environment changes. The variable is set here: SetUp stops a test whose display is not
    // running.
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    LogCapture log;
    EXPECT_EQ(open(), nullptr);
    // Restored before the remaining checks, since the last one and the other tests of the suite
    // need the display.
    setenv("DISPLAY", display.c_str(), 1);
    EXPECT_TRUE(log.containsFragment("no display")) << "the reason is logged";
    EXPECT_NE(open(), nullptr) << "GLFW starts again once a display is there";
}

}  // namespace
}  // namespace sb::test
