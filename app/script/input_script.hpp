// A scripted player: `--input FILE` runs a JSON list of steps in order, after the frames of a run,
// headless or in a window, through the same paths as a person's input (taps, holds and drags are
// fingers on the event system's pointer entry, keys go through the controls file's bindings):
//   {"tap": SEL}                          finger down on the control's centre, up the next frame
//   {"hold": SEL, "seconds": S}           finger down, up after S real seconds
//   {"drag": SEL, "by": [DX, DY]}         finger down, slid by (DX, DY) canvas units (y up), up
//   {"key": NAME}                         the key down, up the next frame (names of settings/controls.json)
//   {"wait": S}                           S game seconds pass
//   {"until": SEL, "timeout": S}          waits until the element shows, S real seconds at most
// SEL is a control selector (control_selector.hpp). A step begins once the frame after the previous
// one's last touch has run, so what a tap opens is there for the next step. A control that is
// missing, hidden, covered or not interactable when its step begins, and an `until` that times out,
// fail the script: the run ends and the message names the step, the file and the controls there.
#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/host/input_events.hpp"

#include "app/bots/touch_hands.hpp"
#include "app/script/control_selector.hpp"

namespace sb {
class World;
}

namespace sb::app {

struct InputStep {
    enum class Kind { Tap, Hold, Drag, Key, Wait, Until };
    Kind kind = Kind::Wait;
    std::optional<ControlSelector> control;  // tap, hold, drag, until
    double seconds = 0.0;                    // hold, wait; the timeout of until
    glm::vec2 by{0.0f};                      // drag, canvas units
    Key key = Key::Unknown;
    std::string written;  // the step as the file has it, for messages
};

struct InputScriptFile {
    std::string file;
    std::vector<InputStep> steps;
};

// Reads and checks a script file; null with "FILE: /JSON/path: what is wrong" in `error`.
std::optional<InputScriptFile> readInputScript(const std::string& file, std::string& error);
// The same for a script's text; `file` names it in the errors.
std::optional<InputScriptFile> parseInputScript(const std::string& text, const std::string& file,
                                                std::string& error);

class InputScript {
  public:
    // Finger ids of the script, above the bots' and below the keys' pointers.
    static constexpr int kFinger = 900;
    // A drag slides its finger over this many frames.
    static constexpr int kDragFrames = 10;

    InputScript(World& world, InputScriptFile script);

    // Runs the steps after each frame of the run (touches reach the next frame's input step).
    void afterFrame();
    // Moves the keys the script pressed or let go since the last call into a frame's input.
    void takeKeys(InputEvents& into);

    bool failed() const { return !failure_.empty(); }
    // "FILE: step N ({...}): what went wrong; controls on the screen: ..."
    const std::string& failure() const { return failure_; }
    bool done() const { return next_ >= script_.steps.size(); }

  private:
    bool begin(const InputStep& step);
    // True when the step is over; may fail the script.
    bool progress(const InputStep& step);
    void fail(const InputStep& step, const std::string& what);
    double gameTime() const;
    double realTime() const;

    World& world_;
    InputScriptFile script_;
    bots::TouchHands hands_;
    std::vector<KeyEvent> keys_;
    size_t next_ = 0;
    bool begun_ = false;
    int framesInStep_ = 0;
    double startGame_ = 0.0, startReal_ = 0.0;
    bool lifted_ = false;
    glm::vec2 dragFrom_{0.0f}, dragBy_{0.0f};  // screen pixels
    std::string failure_;
};

}  // namespace sb::app
