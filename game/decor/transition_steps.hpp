// The steps the interface transitions share: the frame's advance towards a goal (a fixed step while time
// is nearly stopped), clamped blends, slides along an object's own axes, follow-up objects and effects.
#pragma once

#include <algorithm>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/anim/curve.hpp"
#include "engine/core/clock.hpp"
#include "engine/core/ref.hpp"

namespace sb {
class SceneObject;
class Transform;
class World;
}  // namespace sb

namespace sb::decor {

// At or below these time scales the transitions also advance by a fixed step each frame.
inline constexpr float kLowTimeLimit = 0.1f;
// The fixed steps of a slide and of a fade or pop-up.
inline constexpr float kSlideFixedStep = 0.025f;
inline constexpr float kFadeAndPopupFixedStep = 0.03f;
// Where a sound-driven pop-up plays its sound again and spawns its effect.
inline constexpr float kSoundEndAt = 0.3f;

template <class V>
V lerpClamped(const V& from, const V& to, float t) {
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

// One frame of a transition towards `goal`: the fixed step while time is (nearly) stopped, then the
// curve's blend, then the timed step.
template <class V>
void advance(V& value, const V& goal, float& progress, const Curve& curve, const Clock& clock,
             float lowTimeLimit, float fixedStep, float timedStep) {
    if (clock.timeScale <= lowTimeLimit) {
        progress += fixedStep;
        value = lerpClamped(value, goal, progress);
    }
    value = lerpClamped(value, goal, curve.evaluate(progress));
    progress += timedStep;
}

void setAllActive(const std::vector<Ref<SceneObject>>& objects, bool active);

// Moves by a distance measured along the object's own axes.
void slideBy(Transform& t, const glm::vec3& ownAxesOffset);

void spawnEffect(World& world, const std::string& templateName, const glm::vec3& at);

}  // namespace sb::decor
