// The fire's blow: it empties any enemy's health.
#pragma once

namespace sb {
class SceneObject;
}

namespace sb::level {

// Damage that empties any enemy's health.
inline constexpr int kFireDamage = 600000;

void strikeEnemy(SceneObject& enemy);

}  // namespace sb::level
