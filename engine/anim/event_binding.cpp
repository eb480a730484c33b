/*
 * Decides whether a clip's events can reach the components of an object, and sends the ones that
 * fire. Both checking entry points ask one shared function for the problem text, where an empty
 * string means the event fits, so load time and run time judge alike. Delivery makes no check of
 * its own and relies on the flags made at binding.
 */
#include "engine/anim/event_binding.hpp"

#include "engine/core/log.hpp"
#include "engine/core/read_context.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"

namespace sb {

std::string clipEventProblem(const AnimEvent& ev, const std::vector<const TypeInfo*>& objectTypes) {
    bool found = false;
    std::string components, takes;
    for (const TypeInfo* type : objectTypes) {
        components += (components.empty() ? "" : ", ") + type->name();
        const OpInfo* op = type->op(ev.op.id());
        if (!op) continue;
        found = true;
        // One component that can take the event is enough, even if an earlier one with the same
        // operation could not. An operation without a parameter accepts whatever argument the
        // event carries.
        if (op->parameter == ValueKind::None || ev.arg.convertibleTo(op->parameter)) return "";
        takes = type->name() + "." + op->name + " takes " + std::string(valueKindName(op->parameter));
    }
    if (found) return "the event's argument (" + ev.arg.describe() + ") does not fit: " + takes;
    return "no component has the operation \"" + ev.op.text() +
           "\" (components: " + (components.empty() ? "none" : components) + ")";
}

std::vector<char> bindClipEvents(const SceneObject& object, const AnimClip& clip) {
    std::vector<const TypeInfo*> types;
    for (size_t c = 0; c < object.componentCount(); ++c) types.push_back(&object.component(c).type());
    // Flags start at 0 and share the index of clip.events, so flag 2 belongs to event 2.
    std::vector<char> ok(clip.events.size(), 0);
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const std::string problem = clipEventProblem(clip.events[i], types);
        if (problem.empty())
            ok[i] = 1;
        else
            Log::error("ANIM", clip.file + ": " + clip.events[i].path + ": " + problem + " (object \"" +
                                   object.path() + "\")");
    }
    return ok;
}

void checkClipEvents(const AnimClip& clip, const std::vector<const TypeInfo*>& objectTypes,
                     ReadContext& ctx) {
    for (const AnimEvent& ev : clip.events) {
        const std::string problem = clipEventProblem(ev, objectTypes);
        if (!problem.empty()) ctx.error("clip " + clip.file + " " + ev.path + ": " + problem);
    }
}

void deliverClipEvent(SceneObject& object, const AnimEvent& event) {
    if (Trace::on())
        Trace::write("anim_event", object.name(), event.op.text(), Codec<Value>::write(event.arg));
    World::current().send(object, event.op, event.arg);
}

}  // namespace sb
