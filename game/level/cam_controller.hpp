// CamController holds a slow time scale for as long as it is active (a camera move of a scripted scene).
#pragma once

#include "engine/core/component.hpp"

namespace sb::level {

class CamController : public Component {
    REFLECT_TYPE(CamController, Component)
  public:
    static constexpr float kTimeScale = 0.2f;

    static void describe(TypeBuilder<CamController>& t);

    void onActivate() override;
    void onFrame() override;       // keeps the time scale at 0.2 while active
    void onDeactivate() override;  // back to 1
};

}  // namespace sb::level
