/*
 * Checks each frame whether the player stands clear of the level's edges and switches the button,
 * its image and its label to match. The first frame looks up the player, the camera rig and the
 * restricting colliders. The check reads those references and searches the world again where the
 * player or the follow behaviour is missing. A derived class can replace the condition through
 * usable() and keep the switching.
 */
#include "game/level/allow_power_punch.hpp"

#include <cmath>

#include "engine/core/scene_object.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/image.hpp"

#include "game/fighters/ui_button.hpp"
#include "game/level/camera_follow.hpp"
#include "game/names/tags.hpp"

namespace sb::level {

namespace {

constexpr const char* kStartColliderName = "START COLLIDER";

}  // namespace

void Allow_Power_Punch::describe(TypeBuilder<Allow_Power_Punch>& t) {
    t.field("Text", &Allow_Power_Punch::Text)
        .field("Player", &Allow_Power_Punch::Player)
        .field("cam", &Allow_Power_Punch::cam)
        .field("Start_Collider", &Allow_Power_Punch::Start_Collider)
        .field("Colliders", &Allow_Power_Punch::Colliders);
}

void Allow_Power_Punch::onFirstFrame() {
    Player = world().findWithTag(tags::Player);
    // Without a main camera, or with one that has no parent, cam keeps the value it already had.
    if (Camera* main = Camera::main(world()); main && main->object().parent()) cam = main->object().parent();
    // The field is also registered in describe, so entries may exist before this point; clearing
    // avoids duplicates.
    Colliders.clear();
    for (SceneObject* o : world().findAllWithTag(tags::areaRestrict)) {
        Colliders.emplace_back(o);
        if (o->name() == kStartColliderName) Start_Collider = o;
    }
}

// Being const, it does not store a player found by the fallback search, so the search repeats each
// frame while Player is empty.
bool Allow_Power_Punch::awayFromEdges() const {
    // The player may have been created after this button's first frame.
    SceneObject* player = Player ? Player.get() : world().findWithTag(tags::Player);
    // No player means not usable, whereas a missing area or start collider merely skips its own
    // test.
    if (!player) return false;
    const float x = player->transform().position().x;
    const CameraFollow* follow = cam ? cam->getComponent<CameraFollow>() : nullptr;
    if (!follow) follow = world().findObjectOfType<CameraFollow>();
    // Without an area or a start collider there is no edge to keep away from.
    if (follow && follow->CurrentAreaCollider) {
        // Only world x counts, measured from the area object's position. With the area at x = 20,
        // a player at 15 is refused (distance 5) and one at 14 passes (distance 6).
        const float areaX = follow->CurrentAreaCollider->object().transform().position().x;
        if (std::abs(x - areaX) <= kAreaEdgeDistance) return false;
    }
    if (Start_Collider && std::abs(x - Start_Collider->transform().position().x) <= kStartColliderDistance)
        return false;
    return true;
}

void Allow_Power_Punch::showUsable(bool on) {
    if (auto* button = getComponent<fighters::UIButton>()) button->setEnabled(on);
    if (auto* image = getComponent<Image>()) image->setEnabled(on);
    // The label is a whole object, so it is only switched when its state differs; the two
    // components above are simply set every frame.
    if (Text && Text->activeSelf() != on) Text->setActive(on);
}

void Allow_Power_Punch::onFrame() {
    showUsable(usable());
}

}  // namespace sb::level
