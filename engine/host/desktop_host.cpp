/*
 * Opens a GLFW window and runs the frame loop in it. GLFW's callbacks, fired from the poll at the
 * top of each pass of the loop, append keys, mouse touches and focus loss to the host's pending
 * events; the gamepads, which have no callbacks here, are polled right after. The pending events
 * then go through the frame hook to the input handler and are cleared before the World's frame is
 * run, drawn, counted and swapped. A host is made by the factory function, which opens it before
 * anyone can call its other methods, so these use the window without a null check.
 */
#include "engine/host/desktop_host.hpp"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>

#include <GLFW/glfw3.h>

#include "engine/audio/openal_audio_backend.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/host/native_host_services.hpp"
#include "engine/platform/settings.hpp"
#include "engine/render/gl_renderer.hpp"

namespace sb {

namespace {

// Installed before glfwInit, so a failed start is reported here too; a null text is logged as
// empty.
void logGlfwError(int code, const char* text) {
    Log::warning("HOST", "GLFW error " + std::to_string(code) + ": " + (text ? text : ""));
}

}  // namespace

Key keyFromGlfw(int k) {
    // Letters, digits and function keys are mapped by offset, which needs Key to list each of
    // these runs consecutively and in GLFW's order: GLFW_KEY_C is GLFW_KEY_A + 2 and becomes
    // Key::A + 2.
    if (k >= GLFW_KEY_A && k <= GLFW_KEY_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (k - GLFW_KEY_A));
    if (k >= GLFW_KEY_0 && k <= GLFW_KEY_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (k - GLFW_KEY_0));
    if (k >= GLFW_KEY_F1 && k <= GLFW_KEY_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (k - GLFW_KEY_F1));
    switch (k) {
        case GLFW_KEY_SPACE:
            return Key::Space;
        case GLFW_KEY_ENTER:
            return Key::Enter;
        // Both Enter keys become one Key, so bindings cannot tell them apart.
        case GLFW_KEY_KP_ENTER:
            return Key::Enter;
        case GLFW_KEY_ESCAPE:
            return Key::Escape;
        case GLFW_KEY_TAB:
            return Key::Tab;
        case GLFW_KEY_BACKSPACE:
            return Key::Backspace;
        case GLFW_KEY_LEFT:
            return Key::Left;
        case GLFW_KEY_RIGHT:
            return Key::Right;
        case GLFW_KEY_UP:
            return Key::Up;
        case GLFW_KEY_DOWN:
            return Key::Down;
        case GLFW_KEY_LEFT_SHIFT:
            return Key::LeftShift;
        case GLFW_KEY_RIGHT_SHIFT:
            return Key::RightShift;
        case GLFW_KEY_LEFT_CONTROL:
            return Key::LeftControl;
        case GLFW_KEY_RIGHT_CONTROL:
            return Key::RightControl;
        case GLFW_KEY_LEFT_ALT:
            return Key::LeftAlt;
        case GLFW_KEY_RIGHT_ALT:
            return Key::RightAlt;
        default:
            return Key::Unknown;
    }
}

// GLFW calls plain functions; these find the host through the window's user pointer.
struct DesktopCallbacks {
    // The pointer is valid in every callback because open() stores it before registering them and
    // the host destroys the window in its own destructor.
    static DesktopHost& host(GLFWwindow* w) {
        return *static_cast<DesktopHost*>(glfwGetWindowUserPointer(w));
    }

    static glm::vec2 cursor(GLFWwindow* w, double x, double y) {
        // Window coordinates to framebuffer pixels (they differ on high-density screens).
        int ww = 0, wh = 0, fw = 0, fh = 0;
        glfwGetWindowSize(w, &ww, &wh);
        glfwGetFramebufferSize(w, &fw, &fh);
        // With a window 1280 wide and a framebuffer 2560 wide the factor is 2, so x = 100 becomes
        // pixel 200. A window of zero size gets factor 1 instead of a division by zero.
        const float sx = ww > 0 ? static_cast<float>(fw) / static_cast<float>(ww) : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(fh) / static_cast<float>(wh) : 1.0f;
        return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
    }

    static void key(GLFWwindow* w, int glfwKey, int, int action, int) {
        DesktopHost& h = host(w);
        if (glfwKey == GLFW_KEY_F11 && action == GLFW_PRESS) {
            h.setFullscreen(!h.fullscreen());
            return;
        }
        const Key k = keyFromGlfw(glfwKey);
        if (k == Key::Unknown) return;
        // A repeat is recorded as down with the repeat flag set, so a held key can add several
        // entries without a release between them.
        h.events_.keys.push_back({k, action != GLFW_RELEASE, action == GLFW_REPEAT});
    }

    static void mouseButton(GLFWwindow* w, int button, int action, int) {
        if (button != GLFW_MOUSE_BUTTON_LEFT) return;
        double x = 0, y = 0;
        // The button callback carries no position, so the cursor is asked for it.
        glfwGetCursorPos(w, &x, &y);
        DesktopHost& h = host(w);
        if (action == GLFW_PRESS)
            h.mouse_.press(cursor(w, x, y), h.events_);
        else
            h.mouse_.release(cursor(w, x, y), h.events_);
    }

    static void cursorMoved(GLFWwindow* w, double x, double y) {
        DesktopHost& h = host(w);
        h.mouse_.move(cursor(w, x, y), h.events_);
    }

    static void focus(GLFWwindow* w, int focused) {
        DesktopHost& h = host(w);
        // Cancels a touch in progress, since its release may never reach a window without focus.
        // The flag stays set until run() clears the events; gaining focus records nothing.
        if (!focused) {
            h.mouse_.cancel(h.events_);
            h.events_.focusLost = true;
        }
    }
};

DesktopHost::DesktopHost(const DesktopOptions& options) : options_(options) {}

// Tears down in reverse order of open(), and copes with an open() that stopped halfway. GL objects
// can only be deleted while their context is current, so the renderer lets go of them before the
// window, which owns the context, is destroyed; glfwTerminate comes last.
DesktopHost::~DesktopHost() {
    if (renderer_) {
        if (window_) {
            glfwMakeContextCurrent(window_);
            renderer_->release();
        } else {
            renderer_->abandon();
        }
    }
    renderer_.reset();
    if (window_) glfwDestroyWindow(window_);
    if (glfwStarted_) glfwTerminate();
}

// On failure this returns at once with the reason in `error` and leaves what it has made so far to
// the destructor.
bool DesktopHost::open(std::string& error) {
    glfwSetErrorCallback(logGlfwError);
    if (!glfwInit()) {
        error = "no display to open a window on (GLFW could not start)";
        return false;
    }
    // Set before anything else can fail, so that the destructor ends GLFW even when no window was
    // made.
    glfwStarted_ = true;
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    const glm::ivec2 size = glm::max(options_.windowSize, glm::ivec2(64));
    window_ = glfwCreateWindow(size.x, size.y, options_.title.c_str(), nullptr, nullptr);
    if (!window_) {
        error = "cannot open a window with an OpenGL ES 3.0 context";
        return false;
    }
    glfwSetWindowUserPointer(window_, this);
    // The swap interval and the renderer both work on the current context, so this must precede
    // them.
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(options_.vsync ? 1 : 0);
    glfwSetKeyCallback(window_, DesktopCallbacks::key);
    glfwSetMouseButtonCallback(window_, DesktopCallbacks::mouseButton);
    glfwSetCursorPosCallback(window_, DesktopCallbacks::cursorMoved);
    glfwSetWindowFocusCallback(window_, DesktopCallbacks::focus);

    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->ready()) {
        error = "the renderer cannot start: " + renderer_->error();
        return false;
    }
    // Done last because setFullscreen sets the swap interval too. If no monitor is found the
    // window stays as it is and opening still succeeds.
    if (options_.fullscreen) setFullscreen(true);
    return true;
}

// Starts from the native services and replaces three of them. The address opener's program is read
// from the settings once, here.
HostServices desktopHostServices(World& world, DesktopHost* host) {
    HostServices services = nativeHostServices();
    services.audio = openDeviceAudio();
    services.addressOpener =
        std::make_shared<SpawnAddressOpener>(world.system<Settings>().text("address_opener"));
    std::function<void(const std::string&)> setClipboard;
    // Captures the bare host pointer; with a null host the function stays empty.
    if (host) setClipboard = [host](const std::string& text) { host->setClipboard(text); };
    services.shareSheet = std::make_shared<ClipboardShareSheet>(std::move(setClipboard));
    return services;
}

void DesktopHost::setTitle(const std::string& title) {
    glfwSetWindowTitle(window_, title.c_str());
}

void DesktopHost::setClipboard(const std::string& text) {
    glfwSetClipboardString(window_, text.c_str());
}

std::string DesktopHost::clipboard() const {
    const char* text = glfwGetClipboardString(window_);
    return text ? text : "";
}

std::unique_ptr<DesktopHost> makeDesktopHost(const DesktopOptions& options) {
    // The constructor is private and open to this friend only, which std::make_unique is not. When
    // open() fails, leaving the scope destroys the half-opened host.
    std::unique_ptr<DesktopHost> host(new DesktopHost(options));
    std::string error;
    if (!host->open(error)) {
        Log::info("HOST", error);
        return nullptr;
    }
    return host;
}

bool DesktopHost::closeRequested() const {
    return glfwWindowShouldClose(window_) == GLFW_TRUE;
}

// Only raises the window's close flag, which run() tests; the window itself lives until the
// destructor.
void DesktopHost::requestClose() {
    glfwSetWindowShouldClose(window_, GLFW_TRUE);
}

glm::ivec2 DesktopHost::framebufferSize() const {
    int w = 0, h = 0;
    glfwGetFramebufferSize(window_, &w, &h);
    return {w, h};
}

void DesktopHost::setWindowSize(glm::ivec2 size) {
    // Leaves fullscreen first, so the size applies to the window and not to the monitor's video
    // mode.
    if (fullscreen_) setFullscreen(false);
    glfwSetWindowSize(window_, std::max(size.x, 64), std::max(size.y, 64));
}

void DesktopHost::setFullscreen(bool on) {
    if (on == fullscreen_) return;
    if (on) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
        if (!mode) {
            Log::warning("HOST", "no monitor to go fullscreen on");
            return;
        }
        // Position and size are saved before the switch, as afterwards GLFW reports the fullscreen
        // ones.
        glfwGetWindowPos(window_, &windowedPos_.x, &windowedPos_.y);
        glfwGetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        const glm::ivec2 size = windowedSize_.x > 0 ? windowedSize_ : options_.windowSize;
        glfwSetWindowMonitor(window_, nullptr, windowedPos_.x, windowedPos_.y, size.x, size.y,
                             GLFW_DONT_CARE);
    }
    fullscreen_ = on;
    glfwSwapInterval(options_.vsync ? 1 : 0);
}

const RenderStats& DesktopHost::lastFrameStats() const {
    return renderer_->stats();
}

// Turns GLFW's button snapshots into press and release events by comparing each pad's bits with
// last frame's. With previous 0b0011 and now 0b0110, button 0 is released, button 2 pressed, and
// button 1, still held, adds nothing. A bit's number is both the index in the table and the
// GamepadButton value, so the two orders must stay alike; the 15 entries fit the 16 bits kept per
// pad.
void DesktopHost::pollGamepads() {
    // The digital buttons in GamepadButton's order; the triggers come as axes in GamepadState.
    static constexpr int kButtons[] = {
        GLFW_GAMEPAD_BUTTON_A,          GLFW_GAMEPAD_BUTTON_B,           GLFW_GAMEPAD_BUTTON_X,
        GLFW_GAMEPAD_BUTTON_Y,          GLFW_GAMEPAD_BUTTON_LEFT_BUMPER, GLFW_GAMEPAD_BUTTON_RIGHT_BUMPER,
        GLFW_GAMEPAD_BUTTON_BACK,       GLFW_GAMEPAD_BUTTON_START,       GLFW_GAMEPAD_BUTTON_GUIDE,
        GLFW_GAMEPAD_BUTTON_LEFT_THUMB, GLFW_GAMEPAD_BUTTON_RIGHT_THUMB, GLFW_GAMEPAD_BUTTON_DPAD_UP,
        GLFW_GAMEPAD_BUTTON_DPAD_RIGHT, GLFW_GAMEPAD_BUTTON_DPAD_DOWN,   GLFW_GAMEPAD_BUTTON_DPAD_LEFT};
    constexpr int kDigitalButtons = static_cast<int>(std::size(kButtons));
    for (int pad = GLFW_JOYSTICK_1; pad <= GLFW_JOYSTICK_LAST; ++pad) {
        uint16_t& previous = padButtons_[pad];
        GLFWgamepadstate state;
        if (!glfwJoystickIsGamepad(pad) || !glfwGetGamepadState(pad, &state)) {
            // A pad unplugged with buttons held releases them.
            for (int b = 0; b < kDigitalButtons; ++b)
                if (previous & (1u << b))
                    events_.gamepadButtons.push_back({pad, static_cast<GamepadButton>(b), false});
            previous = 0;
            continue;
        }
        uint16_t now = 0;
        for (int b = 0; b < kDigitalButtons; ++b)
            if (state.buttons[kButtons[b]] == GLFW_PRESS) now = static_cast<uint16_t>(now | (1u << b));
        for (int b = 0; b < kDigitalButtons; ++b) {
            const bool was = previous & (1u << b), is = now & (1u << b);
            if (was != is) events_.gamepadButtons.push_back({pad, static_cast<GamepadButton>(b), is});
        }
        previous = now;
        const float* a = state.axes;
        // Added every frame for each connected pad, even when nothing moved. GLFW's stick Y grows
        // downwards and is negated so that up is positive; triggers run from -1 at rest to 1 and
        // are mapped to 0 to 1, so a raw 0 is half pulled.
        events_.gamepads.push_back({pad,
                                    {a[GLFW_GAMEPAD_AXIS_LEFT_X], -a[GLFW_GAMEPAD_AXIS_LEFT_Y]},
                                    {a[GLFW_GAMEPAD_AXIS_RIGHT_X], -a[GLFW_GAMEPAD_AXIS_RIGHT_Y]},
                                    (a[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] + 1.0f) * 0.5f,
                                    (a[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] + 1.0f) * 0.5f});
    }
}

void DesktopHost::takeScreenshot() {
    screenshotError_.clear();
    screenshotWritten_ = renderer_->saveScreenshot(options_.screenshotPath, screenshotError_);
    if (screenshotWritten_)
        Log::info("HOST", "wrote the screenshot \"" + options_.screenshotPath + "\"");
    else
        Log::error("HOST", screenshotError_);
}

RunResult DesktopHost::run(World& world, const RunLimits& limits) {
    using clock = std::chrono::steady_clock;
    RunResult result;
    glfwMakeContextCurrent(window_);
    const auto start = clock::now();
    auto last = start;
    // A target of 60 gives about 16.7 ms; zero turns the pacing at the end of the loop off.
    const auto period = options_.frameRateTarget > 0
                            ? std::chrono::duration_cast<clock::duration>(
                                  std::chrono::duration<double>(1.0 / options_.frameRateTarget))
                            : clock::duration::zero();
    auto nextFrame = start + period;
    // The first frame has no predecessor to measure from, so it is given one nominal step.
    const double firstFrame = options_.frameRateTarget > 0 ? 1.0 / options_.frameRateTarget : 1.0 / 60.0;

    while (!closeRequested() && (limits.maxFrames == 0 || result.frames < limits.maxFrames)) {
        glfwPollEvents();
        pollGamepads();
        events_.screenSize = framebufferSize();
        const auto now = clock::now();
        double seconds = result.frames == 0 ? firstFrame : std::chrono::duration<double>(now - last).count();
        last = now;
        if (options_.fixedFrameSeconds > 0.0) seconds = options_.fixedFrameSeconds;
        // The limit holds for a fixed step as well: 0.25 would become 0.1. The frame hook comes
        // later, so a step it puts in is used unclamped.
        seconds = std::clamp(seconds, 0.0, kMaxFrameSeconds);
        // Ends the run before the frame, which is then neither run nor counted.
        if (limits.frameInput && !limits.frameInput(seconds, events_)) break;
        // Comes after the hook, so the handler sees the events the hook may have replaced.
        if (inputHandler_) inputHandler_(events_);
        events_.clear();
        world.frame(seconds);
        renderer_->draw(world, framebufferSize());

        const FrameEnd end = finishFrame(world, limits, result);
        const bool quit = end == FrameEnd::Quit;
        const bool finished = end == FrameEnd::Finished;
        // Worked out before the swap, so that the last frame can still be captured. finishFrame
        // has already counted this frame, hence a limit of 3 is met here on the third one.
        const bool lastFrame =
            quit || finished || closeRequested() || (limits.maxFrames && result.frames >= limits.maxFrames);
        // The picture is taken between drawing and swapping, because the back buffer's content is
        // undefined after a swap.
        if (!options_.screenshotPath.empty() && !screenshotWritten_ &&
            (options_.screenshotAfterFrames ? result.frames == options_.screenshotAfterFrames : lastFrame))
            takeScreenshot();
        glfwSwapBuffers(window_);
        if (quit) {
            // The window closes as when the player closes it; the host's owner destroys it.
            requestClose();
            break;
        }
        if (finished) break;
        if (period > clock::duration::zero()) {
            // Hold the target rate; after a stall start counting again rather than rushing to catch up.
            const auto t = clock::now();
            if (t < nextFrame)
                std::this_thread::sleep_until(nextFrame);
            else if (t - nextFrame > period)
                nextFrame = t;
            nextFrame += period;
        }
    }
    result.wallSeconds = std::chrono::duration<double>(clock::now() - start).count();
    return result;
}

}  // namespace sb
