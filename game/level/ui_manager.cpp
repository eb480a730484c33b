/*
 * Switches named screens on and off and keeps one manager alive across scene loads. ShowMenu turns
 * all screens off, turns the wanted one on, lets the touch controls follow that screen's flag and
 * last starts the fade that uncovers it. onCreate first settles whether this manager stays at all;
 * only then does it touch its screens.
 */
#include "game/level/ui_manager.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"

#include "game/fighters/input_manager.hpp"
#include "game/level/ui_fader.hpp"

namespace sb::level {

namespace {

constexpr const char* kModule = "UI";

}  // namespace

void UI_Screen::describe(TypeBuilder<UI_Screen>& t) {
    t.field("UI_Name", &UI_Screen::UI_Name)
        .field("UI_Gameobject", &UI_Screen::UI_Gameobject)
        .field("showTouchControls", &UI_Screen::showTouchControls);
}

void UIManager::describe(TypeBuilder<UIManager>& t) {
    t.field("UI_fader", &UIManager::UI_fader)
        .field("UIMenus", &UIManager::UIMenus)
        .op("ShowMenu", &UIManager::ShowMenu)
        .op("CloseMenu", &UIManager::CloseMenu)
        .op("DisableAllScreens", &UIManager::DisableAllScreens);
}

void UIManager::onCreate() {
    // Reloading the level brings its menu manager again: the one already kept stays the only one.
    for (UIManager* other : world().findObjectsOfType<UIManager>()) {
        // Only a manager already in the persistent scene counts as the kept one. The return below
        // stops the newcomer before it switches screens or asks to be kept.
        if (other == this || &other->object().scene() != &world().persistentScene()) continue;
        world().destroy(object());
        return;
    }
    DisableAllScreens();
    // Only a root object can move to the persistent scene; its screens are its children.
    if (object().parent())
        Log::warning(kModule, "UIManager on \"" + object().name() +
                                  "\" is not on a root object and ends with its scene");
    else
        world().keepAcrossLoads(object());
}

// The first match wins when names repeat. The pointer leads into UIMenus, so it must not be held
// across a change to that list.
UI_Screen* UIManager::screenNamed(std::string_view name) {
    auto it =
        std::find_if(UIMenus.begin(), UIMenus.end(), [&](const UI_Screen& s) { return s.UI_Name == name; });
    return it == UIMenus.end() ? nullptr : &*it;
}

void UIManager::ShowMenu(std::string name) {
    // This comes before the lookup, so an unknown name leaves no screen showing.
    DisableAllScreens();
    UI_Screen* screen = screenNamed(name);
    if (!screen || !screen->UI_Gameobject) {
        Log::warning(kModule, "no menu found with name: " + name);
        return;
    }
    screen->UI_Gameobject->setActive(true);
    SetTouchScreenControls(*screen);
    if (UI_fader && UI_fader->img) {
        UI_fader->object().setActive(true);
        UI_fader->Fade(UIFader::FadeIn, kShowFadeSeconds, kShowFadeDelay);
    }
}

void UIManager::CloseMenu(std::string name) {
    UI_Screen* screen = screenNamed(name);
    if (screen && screen->UI_Gameobject) screen->UI_Gameobject->setActive(false);
}

void UIManager::DisableAllScreens() {
    for (UI_Screen& screen : UIMenus) {
        if (screen.UI_Gameobject)
            screen.UI_Gameobject->setActive(false);
        else
            Log::warning(kModule, "Null ref found in UI with name: " + screen.UI_Name);
    }
}

void UIManager::SetTouchScreenControls(const UI_Screen& screen) {
    // When the touch controls are themselves the screen shown, their own flag must not switch them
    // off again.
    if (screen.UI_Name == kTouchScreenControls) return;
    auto* input = world().findObjectOfType<fighters::InputManager>();
    // With another input type the controls stay off, as DisableAllScreens left them.
    if (!input || input->inputType != fighters::INPUTTYPE::TOUCHSCREEN) return;
    UI_Screen* controls = screenNamed(kTouchScreenControls);
    if (controls && controls->UI_Gameobject) controls->UI_Gameobject->setActive(screen.showTouchControls);
}

}  // namespace sb::level
