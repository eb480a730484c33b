// Switching a referenced object on or off, when the reference still points at one.
#pragma once

#include "engine/core/ref.hpp"

namespace sb {
class SceneObject;
}

namespace sb::level {

void setActive(const Ref<SceneObject>& o, bool on);

}  // namespace sb::level
