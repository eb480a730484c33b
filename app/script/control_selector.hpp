// How an input script names a control: by object name ("Play"), by a path from a canvas root
// ("PausePanel/PausePanelBox/Resume", the root's own name may lead), or by what its click does
// ("@main_menu_1.level_btn_pressed(3)": the control whose click binding calls that operation with
// that argument; without the argument, any argument).
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace sb {
class World;
class SceneObject;
}  // namespace sb

namespace sb::app {

struct ControlSelector {
    enum class Kind { Name, Path, Operation };
    Kind kind = Kind::Name;
    std::string text;  // as written
    std::string type, operation;
    std::optional<nlohmann::json> argument;

    // Null with the reason in `error` when the text is no selector.
    static std::optional<ControlSelector> parse(const std::string& text, std::string& error);
};

struct ControlMatch {
    SceneObject* control = nullptr;  // a control a finger could press now, when found
    SceneObject* seen = nullptr;     // the best candidate when none can be pressed (null: none exists)
    std::string problem;             // why `seen` cannot be pressed, or "missing"
};

// The first matching control a finger could press now; else the most visible candidate and why.
ControlMatch findControl(World& world, const ControlSelector& selector);

// Whether the selector names a visible element (shown and not covered, pressable or not): what
// `until` waits for.
bool selectorVisible(World& world, const ControlSelector& selector);

}  // namespace sb::app
