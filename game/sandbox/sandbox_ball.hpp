// The sandbox scene's ball: it falls, expires by a scheduled call and reports back with a named message.
#pragma once

#include "engine/core/component.hpp"

namespace sb::sandbox {

class SandboxBall : public Component {
    REFLECT_TYPE(SandboxBall, Component)
  public:
    float lifetime = 2.0f;
    float fallSpeed = 1.0f;

    static void describe(TypeBuilder<SandboxBall>& t);
    void onCreate() override;
    void onFrame() override;
    void Expire();
};

}  // namespace sb::sandbox
