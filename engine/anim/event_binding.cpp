#include "engine/anim/event_binding.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"

namespace sb {

std::vector<char> bindClipEvents(const SceneObject& object, const AnimClip& clip) {
    std::vector<char> ok(clip.events.size(), 0);
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const AnimEvent& ev = clip.events[i];
        bool found = false, fits = false;
        std::string components, takes;
        for (size_t c = 0; c < object.componentCount(); ++c) {
            const TypeInfo& type = object.component(c).type();
            components += (components.empty() ? "" : ", ") + type.name();
            const OpInfo* op = type.op(ev.op.id());
            if (!op) continue;
            found = true;
            if (op->parameter == ValueKind::None || ev.arg.convertibleTo(op->parameter)) {
                fits = true;
            } else {
                takes = type.name() + "." + op->name + " takes " + std::string(valueKindName(op->parameter));
            }
        }
        if (fits) {
            ok[i] = 1;
        } else if (found) {
            Log::error("ANIM", clip.file + ": " + ev.path + ": the event's argument (" + ev.arg.describe() +
                                   ") does not fit: " + takes + " (object \"" + object.path() + "\")");
        } else {
            Log::error("ANIM", clip.file + ": " + ev.path + ": no component of \"" + object.path() +
                                   "\" has the operation \"" + ev.op.text() +
                                   "\" (components: " + (components.empty() ? "none" : components) + ")");
        }
    }
    return ok;
}

void deliverClipEvent(SceneObject& object, const AnimEvent& event) {
    if (Trace::on())
        Trace::write("anim_event", object.name(), event.op.text(), Codec<Value>::write(event.arg));
    World::current().send(object, event.op, event.arg);
}

}  // namespace sb
