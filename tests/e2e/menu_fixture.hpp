// A small menu scene for runs of the whole program with scripted input, and a content folder that
// holds it beside the project's own content.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/hud_scene_data.hpp"
#include "tests/support/run_program.hpp"

namespace sb::test::menu_fixture {

// The one word serves as both id and name, so callbacks and menu entries can refer to the object
// by it. `extra` is pasted in front of "components" and has to bring its own trailing comma, as in
// `"active": false, `; left empty it adds nothing. Nothing is escaped, so a quote or backslash in
// an argument would break the JSON.
inline std::string object(const std::string& name, const std::string& components,
                          const std::string& extra = "") {
    return R"({"id": ")" + name + R"(", "name": ")" + name + R"(", )" + extra + R"("components": [)" +
           components + "]}";
}

inline std::string text(const std::string& name, const std::string& words, float x, float y) {
    return object(name, rect(x, y, 300, 40) + R"(, {"type": "Text", "text": ")" + words + R"("})");
}

// One callback entry without list brackets, ready to go inside a button's onClick. The screen has
// to be a UI_Name that menuScene() gives the UIManager: Main or Settings.
inline std::string showMenu(const std::string& screen) {
    return R"({"object": "Menu", "component": "UIManager", "op": "ShowMenu", "arg": ")" + screen + R"("})";
}

// `onClick` is the inside of the list: one entry, or several joined by commas. `extra` goes to the
// object and `buttonFields` to the Button component, each with its own trailing comma; that is how
// Hidden is inactive as a whole object while Locked stays active and only its Button is not
// interactable.
inline std::string button(const std::string& name, float x, float y, const std::string& onClick,
                          const std::string& extra = "", const std::string& buttonFields = "") {
    return object(name,
                  rect(x, y, 160, 60) + R"(, {"type": "Image"}, {"type": "Button", )" + buttonFields +
                      R"("onClick": [)" + onClick + "]}",
                  extra);
}

// Anchors on opposite corners with no size added make a panel as large as its parent, whatever the
// screen size.
inline const std::string kPanelRect =
    R"({"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";

// A menu canvas: a title and an "Open" button always there; the Main and Settings screens switched
// by the canvas's menu manager (both off at the start); a splash over everything for the first
// second; a button under a lid; a switched-off button.
inline std::string menuScene() {
    // Hold writes 0.25 to the HoldEcho slider on press and 0.75 on release, so the value tells
    // which of the two events came last. The children list ends in `],` because object() writes
    // "components" straight after it.
    const std::string main = object(
        "Main", kPanelRect,
        R"("children": [)" + text("MainTitle", "MAIN", 640, 520) + ", " +
            button("Play", 400, 300, showMenu("Settings")) + ", " +
            button("Quit", 880, 300, R"({"object": "Menu", "component": "QuitButton", "op": "quit"})") +
            ", " + button("Locked", 640, 300, showMenu("Settings"), "", R"("interactable": false, )") + ", " +
            button("Kick", 1100, 300, showMenu("Settings")) + ", " +
            object("Hold",
                   rect(200, 200, 120, 60) + R"(, {"type": "Image"}, {"type": "EventTrigger", "entries": [
                       {"event": "PointerDown", "callback": [{"object": "HoldEcho", "component": "Slider", "op": "setValue", "arg": 0.25}]},
                       {"event": "PointerUp", "callback": [{"object": "HoldEcho", "component": "Slider", "op": "setValue", "arg": 0.75}]}]})") +
            ", " +
            object(
                "Volume",
                rect(640, 100, 400, 40) +
                    R"(, {"type": "Image"}, {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 1, "onValueChanged": [
                       {"object": "Volume", "component": "sound_senstivity_value", "op": "on_slider_change"}]},
                       {"type": "sound_senstivity_value", "sen_slider": "Volume"})") +
            ", " +
            object("HoldEcho",
                   rect(1200, 40, 100, 20) +
                       R"(, {"type": "Slider", "interactable": false, "minValue": 0, "maxValue": 1})") +
            "],");
    // LEFT and RIGHT stand at heights 400 and 405: nearly one row, but not by an exact comparison.
    const std::string settings =
        object("Settings", kPanelRect,
               R"("children": [)" + text("SettingsTitle", "SETTINGS", 640, 520) + ", " +
                   text("SettingsLeft", "LEFT", 300, 400) + ", " + text("SettingsRight", "RIGHT", 980, 405) +
                   ", " + button("Back", 640, 300, showMenu("Main")) + "],");
    // The order of the children matters, as later ones lie on top: Lid has to follow Covered,
    // whose 160 by 60 button it hides with its 200 by 100 image at the same point, and Splash has
    // to come last.
    return R"({"objects": [{"id": "Menu", "name": "Menu", "components": [{"type": "Canvas"},
        {"type": "QuitButton"},
        {"type": "UIManager", "UIMenus": [{"UI_Name": "Main", "UI_Gameobject": "Main"},
                                          {"UI_Name": "Settings", "UI_Gameobject": "Settings"}]}],
        "children": [)" +
           text("Title", "STREET MENU", 640, 680) + ", " + button("Open", 150, 620, showMenu("Main")) + ", " +
           main + ", " + settings + ", " +
           button("Hidden", 640, 620, showMenu("Main"), R"("active": false, )") + ", " +
           button("Covered", 1100, 620, showMenu("Main")) + ", " +
           object("Lid", rect(1100, 620, 200, 100) + R"(, {"type": "Image"})") + ", " +
           object("Splash",
                  kPanelRect + R"(, {"type": "Image"}, {"type": "diable_after", "disable_after": 1.0})") +
           "]}]}";
}

// The project's content with the menu scene added: everything but the scenes is linked.
class MenuContent {
  public:
    MenuContent() {
        namespace fs = std::filesystem;
        // A link to the scenes folder would send menu.json into the project's own content, so that
        // folder is left out here and made new below.
        for (const auto& entry : fs::directory_iterator(STREETBRAWL_CONTENT_DIR))
            if (entry.path().filename() != "scenes")
                fs::create_directory_symlink(entry.path(), fs::path(dir_.path()) / entry.path().filename());
        fs::create_directory(fs::path(dir_.path()) / "scenes");
        // The stream is a temporary and closes at the end of the statement, so the scene is
        // complete on disk before a run can read it.
        std::ofstream(dir_.file("scenes/menu.json")) << menuScene();
    }
    // The reference, and the folder for a run that was given it, are to be used only while this
    // object lives.
    const std::string& root() const { return dir_.path(); }

  private:
    TempDir dir_;
};

}  // namespace sb::test::menu_fixture
