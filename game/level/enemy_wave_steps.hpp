// The steps both wave systems take: counting a level's quota, creating an enemy at a spawn point, filling
// the HUD's level bar and giving back the controls a grab took.
#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/scene_data.hpp"

#include "game/level/enemy_wave_system.hpp"

namespace sb::level {

int quotaSum(const std::vector<EnemyWave>& waves);

// A dead enemy gives the player back what a grab took: the joystick and the HUD's action buttons.
void releaseGrabbedControls(SceneObject* joystick, SceneObject* hud);

void fillLevelBar(SceneObject* bar, int total, int left);

// Creates one enemy from a random template at a random spawn point, taking the point's position and
// rotation, then detaches it so it no longer travels with the camera. Null when either list is empty.
SceneObject* spawnAtRandomPoint(World& world, const std::vector<Ref<SceneObject>>& points,
                                const std::vector<Asset<TemplateDef>>& prefabs, const std::string& owner);

}  // namespace sb::level
