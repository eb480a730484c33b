// A real window under a private Xvfb display: when another window takes the keyboard focus during
// the fight, the window host reports it and the level pauses through its own pause button; closing
// the window ends the run.
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/host/desktop_host.hpp"
#include "engine/host/interface_input.hpp"
#include "engine/host/native_host_services.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"

#include "game/progression/game_data.hpp"
#include "game/register_game_types.hpp"

#include "tests/support/run_program.hpp"
#include "tests/support/xvfb_display.hpp"

// Last: Xlib defines macros (None, Bool, Status) that would clash with names above.
#include <X11/Xlib.h>

// Mesa's software driver keeps some allocations until the process ends; they are not ours to free.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace sb::test {
namespace {

TEST(DesktopWindow, TheFightPausesWhenTheWindowLosesTheFocus) {
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    TempDir dir;
    PrefStore::useFile(dir.file("prefs.json"));
    registerGameTypes();
    World world(WorldOptions{STREETBRAWL_CONTENT_DIR, 1});
    provideHostServices(world, nativeHostServices());
    progression::game_data::Instance()->level_no = 2;  // level 1 opens with its scripted run
    ASSERT_TRUE(world.scenes().loadSceneNow("1"));

    // Fixed 0.1 s frames without pacing: the referee's countdown is over in about 60 frames.
    DesktopOptions options;
    options.vsync = false;
    options.frameRateTarget = 0;
    options.fixedFrameSeconds = 0.1;
    std::unique_ptr<DesktopHost> host = makeDesktopHost(options);
    ASSERT_NE(host, nullptr);
    InterfaceInput input(world);
    host->setInputHandler([&input](const InputEvents& events) { input.deliver(events); });

    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    EventSystem& events = world.system<EventSystem>();
    SceneObject* pausePanel = nullptr;
    uint64_t focusTakenAt = 0;
    RunLimits limits;
    limits.maxFrames = 400;
    limits.perFrame = [&](uint64_t frame) {
        if (frame == 3) {
            // A finger on the start panel.
            SceneObject* start = world.find("StartPanel");
            ASSERT_NE(start, nullptr);
            const glm::vec2 at = start->getComponent<RectTransform>()->screenRect().centre();
            events.pointerDown(0, at);
            events.pointerUp(0, at);
        }
        if (!focusTakenAt && frame > 3 && !world.find("StartPanel") && world.clock().realTime > 7.0) {
            ASSERT_EQ(world.clock().timeScale, 1.0f) << "the fight is on";
            // Another client takes the keyboard focus, as a window the player switches to would.
            XSetInputFocus(x, None, RevertToNone, CurrentTime);
            XFlush(x);
            focusTakenAt = frame;
        }
        pausePanel = world.find("PausePanel");
    };
    limits.finished = [&] { return pausePanel != nullptr; };
    const RunResult run = host->run(world, limits);
    XCloseDisplay(x);
    PrefStore::useFile({});

    ASSERT_GT(focusTakenAt, 0u) << "the fight did not start";
    EXPECT_TRUE(run.finished) << "no pause within " << run.frames - focusTakenAt
                              << " frames of the focus loss";
    EXPECT_EQ(world.clock().timeScale, 0.0f);
}

// Asks every top-level window to close, as a window manager's close button does.
void closeTopLevelWindows(Display* x) {
    const Atom protocols = XInternAtom(x, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(x, "WM_DELETE_WINDOW", False);
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return;
    for (unsigned int i = 0; i < count; ++i) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = children[i];
        event.xclient.message_type = protocols;
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(deleteWindow);
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(x, children[i], False, NoEventMask, &event);
    }
    if (children) XFree(children);
    XFlush(x);
}

TEST(DesktopWindow, ClosingTheWindowEndsTheRun) {
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    World world(WorldOptions{STREETBRAWL_CONTENT_DIR, 1});
    provideHostServices(world, nativeHostServices());
    DesktopOptions options;
    options.vsync = false;
    options.frameRateTarget = 0;
    std::unique_ptr<DesktopHost> host = makeDesktopHost(options);
    ASSERT_NE(host, nullptr);
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    RunLimits limits;
    limits.maxFrames = 600;
    limits.perFrame = [&](uint64_t frame) {
        if (frame == 5) closeTopLevelWindows(x);
    };
    const RunResult run = host->run(world, limits);
    XCloseDisplay(x);
    EXPECT_TRUE(host->closeRequested());
    EXPECT_LT(run.frames, limits.maxFrames) << "the run went on after the close";
    EXPECT_FALSE(run.finished);
}

// The desktop's share sheet puts the text on the window's clipboard and says it did; a quit from the
// game closes the window after its frame.
TEST(DesktopWindow, SharingCopiesToTheClipboardAndAQuitClosesTheWindow) {
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    DesktopOptions options;
    options.vsync = false;
    options.frameRateTarget = 0;
    std::unique_ptr<DesktopHost> host = makeDesktopHost(options);  // outlives the World
    ASSERT_NE(host, nullptr);
    World world(WorldOptions{STREETBRAWL_CONTENT_DIR, 1});
    provideHostServices(world, desktopHostServices(world, host.get()));
    Platform& platform = world.system<Platform>();
    EXPECT_EQ(platform.shareSheet().share({"Street Brawl", "Street Brawl", "Play Street Brawl with me!"}),
              ShareOutcome::Copied);
    EXPECT_EQ(host->clipboard(), "Play Street Brawl with me!");

    RunLimits limits;
    limits.maxFrames = 600;
    limits.perFrame = [&](uint64_t frame) {
        if (frame == 4) platform.quit();
    };
    const RunResult run = host->run(world, limits);
    EXPECT_TRUE(run.quit);
    EXPECT_EQ(run.frames, 4u);
    EXPECT_TRUE(host->closeRequested());
}

}  // namespace
}  // namespace sb::test
