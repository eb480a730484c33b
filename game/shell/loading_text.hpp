// loading_text: the loading panel of the menu and level scenes. "start_loading" with a scene name
// (or "start_loading_loaded" for the scene running now) loads that scene in the background with its
// activation held back, shows the progress on two bars and as a percentage, and lets the new scene in
// after showing "99%" for 15 frames once the load is ready. A scene that does not load leaves the
// running one in place and closes the panel.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/scene_object.hpp"

namespace sb {
class Image;
class Text;
}  // namespace sb

namespace sb::shell {

class loading_text : public Component {
    REFLECT_TYPE(loading_text, Component)
  public:
    // Frames that "99%" stays on screen before the loaded scene takes over.
    static constexpr int kReadyFrames = 15;
    // The progress a background load holds at while its activation is held back.
    static constexpr float kHeldProgress = 0.9f;

    Ref<Text> loading_string;
    std::vector<Ref<SceneObject>> objs;  // switched off whenever the panel opens
    Ref<Text> percentage_loaded;
    Ref<Image> loading_bar;
    Ref<Image> loading_bar_bg;
    int changer = 0;
    int looper = 0;
    bool loaded = false;
    bool next_pressed = false;
    int counter = 0;

    static void describe(TypeBuilder<loading_text>& t);
    void onActivate() override;
    void onFrame() override;

    void start_loading(const std::string& sceneName);
    // Loads the running scene again (a level restart).
    void start_loading_loaded();
    void onlick_next_pressed();

  private:
    Routine loadWithProgress(std::string sceneName);
    void setFills(float fill);
};

}  // namespace sb::shell
