// Shared set-up of the decor tests: a World with the decor, animation, sound and interface types,
// objects made in code, and frame counting until something holds.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/mixer.hpp"
#include "engine/audio/recording_audio_backend.hpp"
#include "engine/audio/sound_source.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/ui_types.hpp"

#include "game/decor/register_decor_types.hpp"

#include "tests/support/world_fixture.hpp"

namespace sb::test {

class DecorTest : public WorldTest {
  protected:
    void SetUp() override {
        registerAnimTypes();
        registerAudioTypes();
        registerUiTypes();
        decor::registerDecorTypes();
    }

    SceneObject& object(const std::string& name, SceneObject* parent = nullptr) {
        return world().createObject(name, parent);
    }

    // The number of the frame (from 1) in which `holds` first became true; 0 if not within `limit`.
    int framesUntil(const std::function<bool()>& holds, int limit = 400, double realSeconds = kFrame) {
        for (int i = 1; i <= limit; ++i) {
            world().frame(realSeconds);
            if (holds()) return i;
        }
        return 0;
    }

    // A silent clip of `seconds` at 1000 samples per second.
    static Asset<AudioClip> clip(const std::string& name, float seconds) {
        auto c = std::make_shared<AudioClip>();
        c->name = name;
        c->sampleRate = 1000;
        c->channels = 1;
        c->samples.assign(static_cast<size_t>(seconds * 1000.0f), 0);
        return Asset<AudioClip>(name, c);
    }

    size_t timesPlayed(const std::string& clipName) {
        return world().system<Mixer>().recording()->starts(clipName).size();
    }
};

}  // namespace sb::test
