// Calls of a component's own operations by name after a delay in game time (optionally repeating).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/names.hpp"
#include "engine/core/ref.hpp"
#include "engine/core/value.hpp"

namespace sb {

class Component;
struct OpInfo;

class ScheduledCalls {
  public:
    void add(Component& target, const OpInfo& op, double due, double interval, Value arg);
    void cancel(const Component& target, NameId op);  // op 0 cancels all of the target's calls
    bool pending(const Component& target, NameId op) const;
    size_t size() const { return calls_.size(); }
    // Runs, in due order, the calls due at `now` that were scheduled before this call began.
    void runDue(double now);

  private:
    struct Call {
        double due;
        uint64_t order;
        Ref<Component> target;
        const Component* targetAddress;  // compared by cancel() while the target is alive
        const OpInfo* op;
        double interval;  // 0: once
        Value arg;
        bool cancelled = false;
    };
    std::vector<Call> calls_;  // sorted by (due, order)
    uint64_t nextOrder_ = 0;
    void insert(Call call);
};

}  // namespace sb
