// Shared pieces of the input and movement tests: a recorder of everything the input relay raises,
// a sound-effect player that writes down what it was asked to play, and a probe for the named
// messages a player's model receives.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"

#include "game/fighters/input_manager.hpp"
#include "game/fighters/sound_effects.hpp"

namespace sb::test {

// Subscribes to both relay events while live, as the fighters do.
class InputRecorder : public Component {
    REFLECT_TYPE(InputRecorder, Component)
  public:
    std::vector<std::string> actions;  // "Punch PRESS"
    std::vector<glm::vec2> directions;

    void onActivate() override {
        fighters::InputManager::onInputEvent.subscribe(*this, &InputRecorder::onAction);
        fighters::InputManager::onDirectionInputEvent.subscribe(*this, &InputRecorder::onDirection);
    }
    void onDeactivate() override {
        fighters::InputManager::onInputEvent.unsubscribe(*this);
        fighters::InputManager::onDirectionInputEvent.unsubscribe(*this);
    }
    void onAction(fighters::InputAction action, fighters::BUTTONSTATE state) {
        actions.push_back(std::string(enumName(action)) + " " + std::string(enumName(state)));
    }
    void onDirection(glm::vec2 dir, bool doubleTap) {
        EXPECT_FALSE(doubleTap);
        directions.push_back(dir);
    }
};

// "name" or "name@x,z" per request.
class SoundRecorder : public Component, public fighters::ISoundEffectPlayer {
    REFLECT_TYPE(SoundRecorder, Component)
  public:
    std::vector<std::string> played;
    static void describe(TypeBuilder<SoundRecorder>& t) { t.implements<fighters::ISoundEffectPlayer>(); }
    void onActivate() override { fighters::SoundEffects::setPlayer(*this, *this); }
    void PlaySFX(std::string_view name) override { played.emplace_back(name); }
    void PlaySFXAtPosition(std::string_view name, const glm::vec3&) override {
        played.push_back(std::string(name) + "@");
    }
};

// Stands where the unit's animation bridge will be: notes the named messages the model receives.
class ModelProbe : public Component {
    REFLECT_TYPE(ModelProbe, Component)
  public:
    std::vector<std::string> heard;
    static void describe(TypeBuilder<ModelProbe>& t) {
        t.op("ShowDustEffectJump", &ModelProbe::jumpDust)
            .op("ShowDustEffectLand", &ModelProbe::landDust)
            .op("SetDirection", &ModelProbe::direction);
    }
    void jumpDust() { heard.emplace_back("jump dust"); }
    void landDust() { heard.emplace_back("land dust"); }
    void direction(int d) { heard.push_back("direction " + std::to_string(d)); }
};

inline void registerInputTestTypes() {
    typeOf<InputRecorder>();
    typeOf<SoundRecorder>();
    typeOf<ModelProbe>();
}

}  // namespace sb::test
