/*
 * Provides wave steps that keep no state of their own: the caller passes in lists, counts and
 * objects. Absent HUD objects are skipped quietly, while a spawn that lacks a point or a template
 * is logged under the caller's name.
 */
#include "game/level/enemy_wave_steps.hpp"

#include <numeric>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/image.hpp"

#include "game/fighters/ingame_gui_link.hpp"
#include "game/fighters/sound_effects.hpp"
#include "game/fighters/ui_joystick.hpp"

namespace sb::level {

namespace {

constexpr const char* kModule = "LEVEL";

}  // namespace

// The sum starts at 0, which is also the result for an empty list; quotas of 3, 4 and 5 give 12.
int quotaSum(const std::vector<EnemyWave>& waves) {
    return std::accumulate(waves.begin(), waves.end(), 0,
                           [](int sum, const EnemyWave& w) { return sum + w.NumOfEnemies_In_Wave; });
}

// The two parts are checked separately, so a missing joystick does not keep the buttons from
// coming back.
void releaseGrabbedControls(SceneObject* joystick, SceneObject* hud) {
    if (joystick)
        if (auto* stick = joystick->getComponent<fighters::UIJoystick>()) {
            stick->returnToStartPos = true;
            stick->Stop_JoyStick_During_Grab = false;
        }
    if (hud)
        if (auto* gui = hud->getInterface<fighters::IIngameGui>()) gui->Make_Ui_Buttons_True();
}

void fillLevelBar(SceneObject* bar, int total, int left) {
    // A total of 0 would divide by zero below. With a total of 10 and 7 left the bar fills to 0.3.
    if (!bar || total <= 0) return;
    if (auto* image = bar->getComponent<Image>())
        image->setFillAmount(static_cast<float>(total - left) / static_cast<float>(total));
}

SceneObject* spawnAtRandomPoint(World& world, const std::vector<Ref<SceneObject>>& points,
                                const std::vector<Asset<TemplateDef>>& prefabs, const std::string& owner) {
    // Checked before the draws, since an empty list has no valid index.
    if (points.empty() || prefabs.empty()) {
        Log::error(kModule, owner + " cannot create an enemy: it has " + std::to_string(points.size()) +
                                " spawn points and " + std::to_string(prefabs.size()) + " enemy templates");
        return nullptr;
    }
    const int pointIndex = Random::range(0, static_cast<int>(points.size()));
    const int prefabIndex = Random::range(0, static_cast<int>(prefabs.size()));
    SceneObject* point = points[static_cast<size_t>(pointIndex)].get();
    const Asset<TemplateDef>& prefab = prefabs[static_cast<size_t>(prefabIndex)];
    // A filled list can still hold an empty entry; the draw is not repeated, and the caller gets
    // null.
    if (!point || !prefab) {
        Log::error(kModule, owner + ": spawn point " + std::to_string(pointIndex) + " or enemy template " +
                                std::to_string(prefabIndex) + " is missing");
        return nullptr;
    }
    SceneObject* enemy =
        world.instantiate(*prefab, point->transform().position(), point->transform().rotation(), point);
    if (!enemy) return nullptr;
    // The spawn point is the parent only while the enemy is being created.
    enemy->setParent(nullptr, true);
    return enemy;
}

}  // namespace sb::level
