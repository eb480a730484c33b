// The desktop host: a GLFW window with an OpenGL ES 3.0 context, running the World's frames at a
// frame-rate target with vsync, drawing them with the GL renderer, and collecting mouse, keyboard
// and gamepad input and the loss of the window's focus into InputEvents for the application. F11 toggles
// fullscreen; closing the window ends the run. A web host (emscripten, WebGL 2) implements the same Host
// interface.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/host/host.hpp"
#include "engine/host/host_services.hpp"
#include "engine/host/input_events.hpp"
#include "engine/host/mouse_touch.hpp"

struct GLFWwindow;

namespace sb {

class GlRenderer;
struct RenderStats;

struct DesktopOptions {
    std::string title = "streetbrawl";
    glm::ivec2 windowSize{1280, 720};  // screen coordinates, for the windowed mode
    bool fullscreen = false;
    bool vsync = true;
    int frameRateTarget = 60;            // frames per second; 0: no pacing beyond vsync
    double fixedFrameSeconds = 0.0;      // > 0: every frame advances the clock by this (recordings, tests)
    std::string screenshotPath;          // not empty: write the frame as a PNG here
    uint64_t screenshotAfterFrames = 0;  // the frame to capture; 0: the last frame of the run
};

class DesktopHost : public Host {
  public:
    static constexpr double kMaxFrameSeconds = 0.1;  // a longer stall (a drag of the window) counts as this

    ~DesktopHost() override;

    // Runs frames until the limits end the run or the window is closed.
    RunResult run(World& world, const RunLimits& limits) override;

    // Receives each frame's input before the frame runs (the application passes it to the interface).
    void setInputHandler(std::function<void(const InputEvents&)> handler) {
        inputHandler_ = std::move(handler);
    }

    bool closeRequested() const;
    void requestClose();
    bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void setWindowSize(glm::ivec2 size);
    glm::ivec2 framebufferSize() const;
    // The window's title bar, where the player sees what the program did outside the game.
    void setTitle(const std::string& title);
    // The system clipboard, through the window.
    void setClipboard(const std::string& text);
    std::string clipboard() const;

    GlRenderer& renderer() { return *renderer_; }
    const RenderStats& lastFrameStats() const;
    // The outcome of the screenshot the options asked for: empty until written, or the error.
    bool screenshotWritten() const { return screenshotWritten_; }
    const std::string& screenshotError() const { return screenshotError_; }

  private:
    friend std::unique_ptr<DesktopHost> makeDesktopHost(const DesktopOptions& options);
    friend struct DesktopCallbacks;
    explicit DesktopHost(const DesktopOptions& options);
    bool open(std::string& error);
    void pollGamepads();
    void takeScreenshot();

    DesktopOptions options_;
    GLFWwindow* window_ = nullptr;
    bool glfwStarted_ = false;
    std::unique_ptr<GlRenderer> renderer_;
    std::function<void(const InputEvents&)> inputHandler_;
    InputEvents events_;
    MouseTouch mouse_;
    bool fullscreen_ = false;
    glm::ivec2 windowedPos_{0}, windowedSize_{0};
    uint16_t padButtons_[16] = {};  // last frame's buttons per gamepad, one bit per GamepadButton
    bool screenshotWritten_ = false;
    std::string screenshotError_;
};

// A desktop host with its window open, or null (with the reason logged) when there is no display or
// no OpenGL ES 3.0 context can be made.
std::unique_ptr<DesktopHost> makeDesktopHost(const DesktopOptions& options);

// The desktop host's services: the native ones (nativeHostServices), sound on the system's default
// device (none when the machine has no sound device, which leaves the mixer recording), addresses
// opened with the program of the setting "address_opener" (xdg-open), shared messages copied to the
// clipboard of `host`'s window (logged only without a host). The host must outlive the World.
HostServices desktopHostServices(World& world, DesktopHost* host);

// The game's key for a GLFW key code (Key::Unknown for keys the game does not bind).
Key keyFromGlfw(int glfwKey);

}  // namespace sb
