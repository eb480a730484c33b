// A fire effect that burns until told to stop and fades a looping sound in and out.
#pragma once

#include "game/level/fire_base_script.hpp"
#include "game/level/looping_sound.hpp"

namespace sb::level {

class FireConstantBaseScript : public FireBaseScript {
    REFLECT_TYPE(FireConstantBaseScript, FireBaseScript)
  public:
    static constexpr float kNeverEnds = 1000000000.0f;

    LoopingSound LoopingAudioSource;

    static void describe(TypeBuilder<FireConstantBaseScript>& t);
    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void Stop() override;
};

}  // namespace sb::level
