// Checks a clip's events against the components of the object they will be sent to: when scene data
// that puts an animator on an object loads (the load fails), and again when a controller or clip player
// binds to its object at run time: an operation no component has, or an argument it cannot take, is
// logged with the clip's file and the event's JSON path, and that event is skipped.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/anim_clip.hpp"

namespace sb {

class ReadContext;
class SceneObject;
class TypeInfo;

// Why the event cannot reach an object with these component types ("" when it can).
std::string clipEventProblem(const AnimEvent& event, const std::vector<const TypeInfo*>& objectTypes);

// One flag per event of the clip: 1 when it can be delivered.
std::vector<char> bindClipEvents(const SceneObject& object, const AnimClip& clip);

// The load-time form: every event of the clip checked against the object's types, errors to ctx.
void checkClipEvents(const AnimClip& clip, const std::vector<const TypeInfo*>& objectTypes, ReadContext& ctx);

// Sends the event to the object as a named message.
void deliverClipEvent(SceneObject& object, const AnimEvent& event);

}  // namespace sb
