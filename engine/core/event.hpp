// Process-wide multicast events (the input relay's action and direction events, health changes,
// destroyed enemies). Every handler belongs to an owner object: it is skipped, and dropped, once its
// owner is destroyed, and an owner removes all its handlers at once. Handlers may subscribe and
// unsubscribe while the event is being raised: a removed handler is not called again, a new one is
// first called by the next raise. Each event empties itself whenever a World starts, so every test
// starts as a fresh process would.
//
//   static inline Event<float, SceneObject*> onHealthChange;
//   onHealthChange.subscribe(*this, &UIHUDHealthBar::UpdateHealth);  // on activation
//   onHealthChange.unsubscribe(*this);                               // on deactivation
//   onHealthChange.raise(0.5f, &object());
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/process_state.hpp"
#include "engine/core/ref.hpp"

namespace sb {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    // Events live for the whole process (static storage): the reset registered here refers to them.
    Event() {
        ProcessState::onReset([this] { clear(); });
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Adds a handler owned by `owner`; an owner may hold several.
    void subscribe(Object& owner, Handler handler) {
        Entry entry{Ref<Object>(&owner), std::move(handler)};
        // Appending to the list being walked could move the handler that is running.
        if (raising_ > 0)
            added_.push_back(std::move(entry));
        else
            entries_.push_back(std::move(entry));
    }
    // Adds a member function of the owner (or of one of its bases) as its handler.
    template <class C, class M>
    requires std::is_base_of_v<M, C>
    void subscribe(C& owner, void (M::*method)(Args...)) {
        M* self = &owner;  // only called while the owner's handle is alive
        subscribe(static_cast<Object&>(owner), [self, method](Args... args) { (self->*method)(args...); });
    }

    // Removes every handler of `owner`; removing one that is not subscribed does nothing.
    void unsubscribe(Object& owner) {
        const Ref<Object> key(&owner);
        auto matches = [&key](const Entry& e) { return e.owner == key; };
        std::erase_if(added_, matches);
        if (raising_ > 0) {
            for (Entry& e : entries_)
                if (matches(e)) markRemoved(e);
        } else {
            std::erase_if(entries_, matches);
        }
    }

    // Calls every handler whose owner still exists, in the order they subscribed.
    template <class... A>
    void raise(A&&... args) {
        ++raising_;
        const size_t count = entries_.size();  // handlers added meanwhile wait for the next raise
        for (size_t i = 0; i < count; ++i) {
            Entry& e = entries_[i];
            if (e.removed) continue;
            if (!e.owner) {
                markRemoved(e);
                continue;
            }
            e.handler(args...);
        }
        if (--raising_ == 0) settle();
    }

    // True when at least one handler's owner still exists.
    bool hasSubscribers() const { return subscriberCount() > 0; }
    size_t subscriberCount() const {
        auto alive = [](const Entry& e) { return !e.removed && e.owner; };
        return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), alive) +
                                   std::count_if(added_.begin(), added_.end(), alive));
    }
    bool isSubscribed(Object& owner) const {
        const Ref<Object> key(&owner);
        auto match = [&key](const Entry& e) { return !e.removed && e.owner == key; };
        return std::any_of(entries_.begin(), entries_.end(), match) ||
               std::any_of(added_.begin(), added_.end(), match);
    }

    // Drops every handler.
    void clear() {
        added_.clear();
        if (raising_ > 0) {
            for (Entry& e : entries_) markRemoved(e);
        } else {
            entries_.clear();
        }
    }

  private:
    struct Entry {
        Ref<Object> owner;
        Handler handler;
        bool removed = false;
    };

    void markRemoved(Entry& e) {
        e.removed = true;
        holes_ = true;
    }
    void settle() {
        if (holes_) std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        holes_ = false;
        for (Entry& e : added_) entries_.push_back(std::move(e));
        added_.clear();
    }

    std::vector<Entry> entries_;
    std::vector<Entry> added_;  // subscribed while raising
    int raising_ = 0;           // nesting depth: a handler may raise the same event again
    bool holes_ = false;
};

}  // namespace sb
