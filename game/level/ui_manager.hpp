// The named-screen menu manager. UIManager shows one screen of its list at a time by name, keeps the touch
// controls screen in step with it and survives scene loads (a level reload does not add a second one). It
// runs on real time, so it works while paused.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

#include "game/level/ui_fader.hpp"

namespace sb::level {

struct UI_Screen {
    REFLECT_RECORD(UI_Screen)
  public:
    std::string UI_Name;
    Ref<SceneObject> UI_Gameobject;
    bool showTouchControls = false;

    static void describe(TypeBuilder<UI_Screen>& t);
};

class UIManager : public Component {
    REFLECT_TYPE(UIManager, Component)
  public:
    static constexpr const char* kTouchScreenControls = "TouchScreenControls";
    static constexpr float kShowFadeSeconds = 0.5f;
    static constexpr float kShowFadeDelay = 0.3f;

    Ref<UIFader> UI_fader;
    std::vector<UI_Screen> UIMenus;

    static void describe(TypeBuilder<UIManager>& t);
    void onCreate() override;

    void ShowMenu(std::string name);
    void CloseMenu(std::string name);
    void DisableAllScreens();
    void SetTouchScreenControls(const UI_Screen& screen);

  private:
    UI_Screen* screenNamed(std::string_view name);
};

}  // namespace sb::level
