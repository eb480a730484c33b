/*
 * Holds pending calls of component operations in one vector sorted by due time and then by order
 * number, and invokes them once game time reaches them. Order numbers only grow, so calls due at
 * the same moment run in the order they were added. The target is held through a Ref, and a call
 * whose target no longer resolves is dropped when its turn comes.
 */
#include "engine/core/scheduled_calls.hpp"

#include <algorithm>

#include "engine/core/component.hpp"
#include "engine/core/scene_object.hpp"
#include "engine/core/trace.hpp"

namespace sb {

void ScheduledCalls::insert(Call call) {
    auto pos = std::upper_bound(calls_.begin(), calls_.end(), call, [](const Call& a, const Call& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    calls_.insert(pos, std::move(call));
}

void ScheduledCalls::add(Component& target, const OpInfo& op, double due, double interval, Value arg) {
    insert(Call{due, nextOrder_++, Ref<Component>(&target), &target, &op, interval, std::move(arg)});
}

void ScheduledCalls::cancel(const Component& target, NameId op) {
    // The Ref must resolve to the target as well, so a leftover call never matches a new component
    // at a reused address.
    for (auto& c : calls_)
        if (c.targetAddress == &target && c.target.get() == &target && (op == 0 || c.op->id == op))
            c.cancelled = true;
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

bool ScheduledCalls::pending(const Component& target, NameId op) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.targetAddress == &target && c.target.get() == &target &&
               (op == 0 || c.op->id == op);
    });
}

void ScheduledCalls::runDue(double now) {
    // Calls added while running (a call that schedules itself again) wait for a later frame.
    const uint64_t limit = nextOrder_;
    constexpr double kTolerance = 1e-9;
    while (!calls_.empty()) {
        auto it = std::find_if(calls_.begin(), calls_.end(), [&](const Call& c) { return c.order < limit; });
        if (it == calls_.end() || it->due > now + kTolerance) break;
        // Taken out of the vector before invoking, because the operation may add or cancel calls
        // and so invalidate the iterator.
        Call call = std::move(*it);
        calls_.erase(it);
        Component* target = call.target.get();
        if (!target || call.cancelled) continue;
        if (call.interval > 0.0) {
            Call again = call;
            // Counted from the planned time, not from now, so repeats don't drift: due 1.0 with
            // interval 0.5, run at 1.1, is next due at 1.5.
            again.due = call.due + call.interval;
            again.order = nextOrder_++;
            // Queued before the invocation, so the operation can cancel its own repetition.
            insert(std::move(again));
        }
        if (Trace::on())
            Trace::write("scheduled", target->object().name(), call.op->name, Codec<Value>::write(call.arg));
        call.op->invoke(*target, call.arg);
    }
}

}  // namespace sb
