// Removes an effect or dropped object on its own, LifeTime seconds of game time after its first frame.
#pragma once

#include "engine/core/component.hpp"

namespace sb::fighters {

class TimeToLive : public Component {
    REFLECT_TYPE(TimeToLive, Component)
  public:
    float LifeTime = 1.0f;  // seconds

    static void describe(TypeBuilder<TimeToLive>& t);
    void onFirstFrame() override;
};

}  // namespace sb::fighters
