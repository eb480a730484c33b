/*
 * Each setter keeps the latest value under the control's object name, so a repeated call
 * overwrites the earlier one and controls sharing a name share an entry; setFill alone also counts
 * its calls.
 */
#include "tests/fighters/recording_displays.hpp"

#include "engine/core/scene_object.hpp"

namespace sb::test {

void RecordingDisplays::setFill(SceneObject& image, float fill) {
    fills[image.name()] = fill;
    ++fillCalls;
}
void RecordingDisplays::setColour(SceneObject& image, const glm::vec4& colour) {
    colours[image.name()] = colour;
}
void RecordingDisplays::setSliderValue(SceneObject& slider, float value) {
    sliders[slider.name()] = value;
}
void RecordingDisplays::setText(SceneObject& text, std::string_view value) {
    texts[text.name()] = std::string(value);
}
void RecordingDisplays::setSprite(SceneObject& image, const std::string& spriteName) {
    sprites[image.name()] = spriteName;
}

}  // namespace sb::test
