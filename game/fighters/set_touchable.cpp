/*
 * Passes the flag to the graphic's raycast target and changes nothing else on the button.
 */
#include "game/fighters/set_touchable.hpp"

#include "engine/core/scene_object.hpp"
#include "engine/ui/graphic.hpp"

namespace sb::fighters {

void setTouchable(SceneObject* button, bool touchable) {
    if (!button) return;
    if (auto* g = button->getComponent<Graphic>()) g->setRaycastTarget(touchable);
}

}  // namespace sb::fighters
