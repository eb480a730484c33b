// Scene-data text for small HUD fixtures: elements placed in screen pixels of the 1280x720 reference
// canvas, and action buttons bound to their UIButton the way the level's HUD binds them.
#pragma once

#include <string>

namespace sb::test {

// A RectTransform entry centred at (x, y) screen pixels, anchored at the bottom-left corner.
inline std::string rect(float x, float y, float w = 100, float h = 100) {
    return R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [)" + std::to_string(w) + ", " +
           std::to_string(h) + "]}";
}

// An action button named `name`, its press and release bound to its UIButton through an
// EventTrigger; the button raises `down` when pressed and `up` when let go (both `name` unless given,
// "" for none).
inline std::string actionButton(const std::string& name, float x, float y, const char* down = nullptr,
                                const char* up = nullptr) {
    auto entry = [&](const char* event, const char* op) {
        return R"({"event": ")" + std::string(event) + R"(", "callback": [{"object": ")" + name +
               R"(", "component": "UIButton", "op": ")" + op + R"("}]})";
    };
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", "components": [)" + rect(x, y) +
           R"(, {"type": "Image"}, {"type": "UIButton", "actionDown": ")" + (down ? down : name) +
           R"(", "actionUp": ")" + (up ? up : name) + R"("}, {"type": "EventTrigger", "entries": [)" +
           entry("PointerDown", "OnPointerDown") + ", " + entry("PointerUp", "OnPointerUp") + "]}]}";
}

}  // namespace sb::test
