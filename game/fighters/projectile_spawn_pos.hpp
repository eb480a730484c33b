// The marker of the point a weapon fires from.
#pragma once

#include "engine/core/component.hpp"

namespace sb::fighters {

// Marks the point under a weapon model from which its projectiles leave.
class ProjectileSpawnPos : public Component {
    REFLECT_TYPE(ProjectileSpawnPos, Component)
  public:
    static void describe(TypeBuilder<ProjectileSpawnPos>&) {}
};

}  // namespace sb::fighters
