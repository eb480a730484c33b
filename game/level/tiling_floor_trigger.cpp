/*
 * Shifts the referenced object along x on each trigger entry, whichever collider caused it, so
 * repeated entries add up.
 */
#include "game/level/tiling_floor_trigger.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/core/transform.hpp"

namespace sb::level {

void TilingFloorTrigger::describe(TypeBuilder<TilingFloorTrigger>& t) {
    t.field("MoveOffset", &TilingFloorTrigger::MoveOffset)
        .field("MoveDirection", &TilingFloorTrigger::MoveDirection)
        .field("ObjectToMove", &TilingFloorTrigger::ObjectToMove);
}

void TilingFloorTrigger::onTriggerEnter(Collider&) {
    // Up and Down have no x component: only Left and Right move the strip.
    if (!ObjectToMove) return;
    // With MoveOffset 20, a strip at x = 5 goes to -15 for Right and to 25 for Left; y and z stay
    // as they are.
    const float sign = MoveDirection == fighters::DIRECTION::Right  ? -1.0f
                       : MoveDirection == fighters::DIRECTION::Left ? 1.0f
                                                                    : 0.0f;
    Transform& t = ObjectToMove->transform();
    t.setPosition(t.position() + glm::vec3(MoveOffset * sign, 0.0f, 0.0f));
}

}  // namespace sb::level
