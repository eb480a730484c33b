// Checks a clip's events against the components of the object they will be sent to, once, when a
// controller or clip player binds to its object: an operation no component has, or an argument it
// cannot take, is logged with the clip's file and the event's JSON path, and that event is skipped.
#pragma once

#include <vector>

#include "engine/anim/anim_clip.hpp"

namespace sb {

class SceneObject;

// One flag per event of the clip: 1 when it can be delivered.
std::vector<char> bindClipEvents(const SceneObject& object, const AnimClip& clip);

// Sends the event to the object as a named message.
void deliverClipEvent(SceneObject& object, const AnimEvent& event);

}  // namespace sb
