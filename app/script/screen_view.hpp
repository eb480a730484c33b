// What a player sees of the interface, read from the live canvases: the shown elements, the
// controls a finger could press now (shown, interactable, on top at their centre), the texts in
// reading order, and the report's "screen" made of them. Input scripts find their controls here, so
// a script can press exactly what a player could press.
#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sb {
class World;
class SceneObject;
}  // namespace sb

namespace sb::app {

// The objects of the live root canvases, in drawing order (lowest first).
std::vector<SceneObject*> canvasRoots(World& world);
// Calls `fn` on the object and everything below it, switched on or not, depth first in tree order.
void visitTree(SceneObject& root, const std::function<void(SceneObject&)>& fn);

// Whether the object could take a touch at all: a selectable, an event trigger with entries, or a
// component that answers presses, clicks or drags.
bool isControl(const SceneObject& object);

// Whether a finger could press the control now, and if not, why.
struct PressCheck {
    enum class Blocked { No, Hidden, OffScreen, NotInteractable, Covered, Untouchable };
    Blocked blocked = Blocked::No;
    std::string why;  // "hidden", "not interactable", "covered by \"PausePanel\"", ...; empty when pressable
    bool pressable() const { return blocked == Blocked::No; }
    // On the screen for a player to see (pressable or not), not under something else.
    bool visible() const {
        return blocked == Blocked::No || blocked == Blocked::NotInteractable ||
               blocked == Blocked::Untouchable;
    }
    // Switched on and on the screen, covered or not.
    bool shown() const { return blocked != Blocked::Hidden && blocked != Blocked::OffScreen; }
};
PressCheck checkPress(World& world, SceneObject& control);

// The shown controls a finger could press now, in the order of the canvases and their trees.
std::vector<SceneObject*> pressableControls(World& world);

// A control as a script names it: `@Type.operation(arg)` when a click binding calls an operation.
std::string clickSelectorOf(const SceneObject& control);

// Whether a click binding of the control calls `type`'s operation `op` (with `arg`, when given).
bool clickCalls(const SceneObject& control, std::string_view type, std::string_view op,
                const nlohmann::json* arg);

// The report's "screen": {"scene", "panels", "texts", "controls"}.
nlohmann::json describeScreen(World& world);

// The pressable controls' names, quoted and separated by commas, for messages ("none" when empty).
std::string listPressable(World& world);

}  // namespace sb::app
