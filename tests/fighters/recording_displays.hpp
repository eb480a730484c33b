// Fighter displays that remember what each control was last told, for tests.
#pragma once

#include <map>
#include <string>

#include "game/fighters/fighter_displays.hpp"

namespace sb::test {

class RecordingDisplays : public fighters::FighterDisplays {
  public:
    // Installed for the running World while this lives.
    RecordingDisplays() { install(this); }
    ~RecordingDisplays() override { install(nullptr); }
    RecordingDisplays(const RecordingDisplays&) = delete;
    RecordingDisplays& operator=(const RecordingDisplays&) = delete;

    void setFill(SceneObject& image, float fill) override;
    void setColour(SceneObject& image, const glm::vec4& colour) override;
    void setSliderValue(SceneObject& slider, float value) override;
    void setText(SceneObject& text, std::string_view value) override;
    void setSprite(SceneObject& image, const std::string& spriteName) override;

    // Keyed by the control's object name.
    std::map<std::string, float> fills;
    std::map<std::string, glm::vec4> colours;
    std::map<std::string, float> sliders;
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> sprites;
    int fillCalls = 0;
};

}  // namespace sb::test
