// The named-screen menu manager and its full-screen fader. UIManager shows one screen of its list at
// a time by name, keeps the touch controls screen in step with it and survives scene loads (a level
// reload does not add a second one); UIFader blends its image in or out after a delay. Both run on
// real time, so they work while paused.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/ui/image.hpp"

namespace sb::level {

class UIFader : public Component {
    REFLECT_TYPE(UIFader, Component)
  public:
    // FadeIn clears the screen and hides the image at the end; FadeOut blacks it out and leaves it.
    static constexpr int FadeIn = 0;
    static constexpr int FadeOut = 1;

    Ref<Image> img;

    static void describe(TypeBuilder<UIFader>& t);

    // Waits `StartDelay` real seconds, then blends the image's alpha linearly over `fadeDuration`.
    // A new fade replaces one that is running.
    void Fade(int fadeDir, float fadeDuration, float StartDelay);
    bool isFading() const;

  private:
    Routine fade(int fadeDir, float fadeDuration, float startDelay);
};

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
