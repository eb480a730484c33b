/*
 * Gives a component access to its object and to the current World, and passes its scheduled calls
 * and routines on to that World's lists. Both lists are keyed by the component and a name id.
 * Scheduling looks the operation up through the virtual type(), so operations of the derived type
 * are found. Stopping, cancelling and querying use Names::find, so asking about an unknown name
 * adds nothing to the name table.
 */
#include "engine/core/component.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"
#include "engine/core/world.hpp"

namespace sb {

Component::~Component() = default;

const TypeInfo& Component::type() const {
    return typeOf<Component>();
}

Transform& Component::transform() const {
    return object_->transform();
}

const std::string& Component::name() const {
    return object_->name();
}

World& Component::world() const {
    return World::current();
}

const Clock& Component::clock() const {
    return World::current().clock();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object, or on an inactive one, only the flag is stored, since such a component
    // cannot be live.
    if (object_ && object_->activeInHierarchy()) object_->refreshLive();
}

void Component::schedule(std::string_view op, float seconds, Value arg) {
    const OpInfo* info = type().op(op);
    if (!info) {
        Log::error("CORE", type().name() + " has no operation \"" + std::string(op) + "\" to schedule");
        return;
    }
    World& w = world();
    // The due time is absolute game time: 2.5 seconds asked for at 10.0 is due at 12.5.
    w.scheduledCalls().add(*this, *info, w.clock().gameTime + seconds, 0.0, std::move(arg));
}

void Component::scheduleRepeating(std::string_view op, float delay, float interval) {
    const OpInfo* info = type().op(op);
    if (!info) {
        Log::error("CORE", type().name() + " has no operation \"" + std::string(op) + "\" to schedule");
        return;
    }
    World& w = world();
    // A zero or negative interval becomes 0.0, the value schedule() passes for a single call.
    w.scheduledCalls().add(*this, *info, w.clock().gameTime + delay, interval > 0.0f ? interval : 0.0, {});
}

void Component::cancelScheduled() {
    world().scheduledCalls().cancel(*this, 0);
}

void Component::cancelScheduled(std::string_view op) {
    const NameId id = Names::find(op);
    // An unknown name gives 0, which the overload without a name passes to cancel everything, so
    // it must not get through.
    if (id != 0) world().scheduledCalls().cancel(*this, id);
}

bool Component::isScheduled(std::string_view op) const {
    const NameId id = Names::find(op);
    return id != 0 && world().scheduledCalls().pending(*this, id);
}

void Component::startRoutine(Routine routine) {
    startRoutine("", std::move(routine));
}

void Component::startRoutine(std::string_view name, Routine routine) {
    if (!object_->activeInHierarchy()) {
        // A deactivated object runs no routines, so one started on it would never run.
        Log::warning("CORE", "routine \"" + std::string(name) + "\" not started: \"" + object_->name() +
                                 "\" is not active");
        return;
    }
    // An unnamed routine gets id 0, so stopRoutine() cannot reach it but stopAllRoutines() can.
    const NameId id = name.empty() ? 0 : Names::intern(name);
    if (Trace::on() && id) Trace::write("routine", object_->name(), name, "start");
    world().routines().start(this, id, std::move(routine));
}

void Component::stopRoutine(std::string_view name) {
    const NameId id = Names::find(name);
    if (id == 0) return;
    // Checked before the stop, so that only a routine still running is traced.
    if (Trace::on() && world().routines().isRunning(this, id))
        Trace::write("routine", object_->name(), name, "stop");
    world().routines().stop(this, id);
}

void Component::stopAllRoutines() {
    world().routines().stop(this, 0);
}

bool Component::isRoutineRunning(std::string_view name) const {
    const NameId id = Names::find(name);
    return id != 0 && world().routines().isRunning(this, id);
}

}  // namespace sb
