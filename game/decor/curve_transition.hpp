// Interface transitions that need no code in the screens they decorate: put one on a panel and each
// activation slides it in, fades it in or pops it up along a curve, then reveals follow-up objects or
// switches the panel off. While time is (nearly) stopped they advance by a fixed step per frame, so panels
// shown over a paused or slowed level still animate. CurveTransition is what every transition shares.
#pragma once

#include <glm/glm.hpp>

#include "engine/anim/curve.hpp"
#include "engine/core/component.hpp"

namespace sb::decor {

// What every transition shares: the curve and speed it runs by, its progress, and the set-up that
// runs on its first frame and again on every later activation.
class CurveTransition : public Component {
    REFLECT_TYPE(CurveTransition, Component)
  public:
    static void describe(TypeBuilder<CurveTransition>& t);

    Curve curve;
    float speed = 1.0f;
    glm::vec3 targetToReach{0.0f};
    glm::vec3 currentPosition{0.0f};  // kept for scene data; never read
    float incrementStep = 0.0f;
    Transform* thisTransform = nullptr;
    bool QuickSlideOnEnable = true;
    glm::vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};
    bool first_time = true;

  protected:
    void onActivate() override;
    void onFirstFrame() override;
    // Puts the transition back at its start; `firstRun` on its first frame.
    virtual void setUp(bool firstRun) = 0;
};

}  // namespace sb::decor
