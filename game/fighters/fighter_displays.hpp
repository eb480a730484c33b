// What the fighters ask of the interface controls that show them: the fill and tint of a filled
// image (health bars), a slider's value, a text and an image's sprite (the HUD's health display).
// Controls are named by their scene objects. The interface module installs the implementation for
// a World; until one is installed the calls change nothing, and the first one says so in the log.
#pragma once

#include <glm/vec4.hpp>
#include <string>
#include <string_view>

namespace sb {

class SceneObject;

namespace fighters {

class FighterDisplays {
  public:
    virtual ~FighterDisplays() = default;

    virtual void setFill(SceneObject& image, float fill) = 0;  // fill 0..1
    virtual void setColour(SceneObject& image, const glm::vec4& colour) = 0;
    virtual void setSliderValue(SceneObject& slider, float value) = 0;  // value 0..1
    virtual void setText(SceneObject& text, std::string_view value) = 0;
    virtual void setSprite(SceneObject& image, const std::string& spriteName) = 0;

    // Installs the displays for the running World (null removes them); the caller keeps them alive.
    // Every new World starts without.
    static void install(FighterDisplays* displays);
    // The installed displays, or ones that only log that none are installed.
    static FighterDisplays& get();

  protected:
    FighterDisplays() = default;
    FighterDisplays(const FighterDisplays&) = default;
    FighterDisplays& operator=(const FighterDisplays&) = default;
};

}  // namespace fighters
}  // namespace sb
