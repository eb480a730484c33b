/*
 * Works out on each frame whether a special-move button may be used and shows the answer on its
 * button, image and label. The first frame looks up the player, the camera's parent and the tagged
 * area objects; from then on onFrame() asks the virtual usable() and passes the result to
 * showUsable(). The plain guard and the one-enemy guard both depend on awayFromEdges(), while the
 * grab guard reads only the player's combat state.
 */
#include "game/level/extra_power_button_handler.hpp"

#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"

#include "game/fighters/health_system.hpp"
#include "game/fighters/input_manager.hpp"
#include "game/fighters/model_visibility.hpp"
#include "game/fighters/player_combat.hpp"
#include "game/level/camera_follow.hpp"

namespace sb::level {

namespace {
constexpr const char* kAreaTag = "areaRestrict";
constexpr const char* kStartColliderName = "START COLLIDER";
}  // namespace

void Allow_Power_Punch::describe(TypeBuilder<Allow_Power_Punch>& t) {
    t.field("Text", &Allow_Power_Punch::Text)
        .field("Player", &Allow_Power_Punch::Player)
        .field("cam", &Allow_Power_Punch::cam)
        .field("Start_Collider", &Allow_Power_Punch::Start_Collider)
        .field("Colliders", &Allow_Power_Punch::Colliders);
}

void ExtraPowerButtonHandler::describe(TypeBuilder<ExtraPowerButtonHandler>& t) {
    t.field("mesh", &ExtraPowerButtonHandler::mesh)
        .op("IS_One_Enemy_In_Scene", &ExtraPowerButtonHandler::IS_One_Enemy_In_Scene);
}

void GrabComboButtonHandler::describe(TypeBuilder<GrabComboButtonHandler>& t) {
    t.op("isPlayerHoldingAnEnemy", &GrabComboButtonHandler::isPlayerHoldingAnEnemy);
}

void Allow_Power_Punch::onFirstFrame() {
    Player = world().findWithTag("Player");
    if (Camera* main = Camera::main(world()); main && main->object().parent()) cam = main->object().parent();
    Colliders.clear();
    for (SceneObject* o : world().findAllWithTag(kAreaTag)) {
        Colliders.emplace_back(o);
        // When several tagged objects bear this name, the last one found is kept.
        if (o->name() == kStartColliderName) Start_Collider = o;
    }
}

// Distances are measured along x only, to the positions of the area's and the start collider's
// objects, not to the bounds of their colliders. The limits themselves count as too near: with the
// area at x = 20, a player at 15 is refused and one at 14.9 passes. Without a player the answer is
// no.
bool Allow_Power_Punch::awayFromEdges() const {
    // The player may have been created after this button's first frame.
    SceneObject* player = Player ? Player.get() : world().findWithTag("Player");
    if (!player) return false;
    const float x = player->transform().position().x;
    const CameraFollow* follow = cam ? cam->getComponent<CameraFollow>() : nullptr;
    // Covers a missing main camera or parent, and a parent that carries no CameraFollow.
    if (!follow) follow = world().findObjectOfType<CameraFollow>();
    // Without an area or a start collider there is no edge to keep away from.
    if (follow && follow->CurrentAreaCollider) {
        const float areaX = follow->CurrentAreaCollider->object().transform().position().x;
        if (std::abs(x - areaX) <= kAreaEdgeDistance) return false;
    }
    if (Start_Collider && std::abs(x - Start_Collider->transform().position().x) <= kStartColliderDistance)
        return false;
    return true;
}

bool ExtraPowerButtonHandler::IS_One_Enemy_In_Scene() const {
    const std::vector<SceneObject*> enemies = world().findAllWithTag("Enemy");
    if (enemies.size() != 1) return false;
    const auto* health = enemies.front()->getComponent<fighters::HealthSystem>();
    // An enemy without a HealthSystem counts as living; only a health that reports death rules it
    // out.
    if (health && !health->isAlive()) return false;
    if (!fighters::modelVisible(enemies.front())) return false;
    return awayFromEdges();
}

bool GrabComboButtonHandler::isPlayerHoldingAnEnemy() const {
    // The fighter may arrive after this button's first frame (level 1 opens with a scripted run).
    const fighters::PlayerCombat* combat = Player ? Player->getComponent<fighters::PlayerCombat>() : nullptr;
    // The tag lookup also runs when the stored Player exists but has no PlayerCombat.
    if (!combat)
        if (SceneObject* tagged = world().findWithTag("Player"))
            combat = tagged->getComponent<fighters::PlayerCombat>();
    return combat && combat->holdsAnEnemy();
}

// Runs every frame, so the label's active state is touched only when it changes. The button and
// image are switched as components, which leaves their object active.
void Allow_Power_Punch::showUsable(bool on) {
    if (auto* button = getComponent<fighters::UIButton>()) button->setEnabled(on);
    if (auto* image = getComponent<Image>()) image->setEnabled(on);
    if (Text && Text->activeSelf() != on) Text->setActive(on);
}

void Allow_Power_Punch::onFrame() {
    showUsable(usable());
}

}  // namespace sb::level
