// Process-wide state (events, registries) that outlives scenes registers a reset here; every new
// World runs all resets, so each test starts as a fresh process would.
#pragma once

#include <functional>

namespace sb {

class ProcessState {
  public:
    // Registers a reset; returns true so it can initialise a static: `static bool r =
    // ProcessState::onReset(...)`.
    static bool onReset(std::function<void()> reset);
    static void resetAll();
};

// A process-wide value of type T, reset to a default-constructed T whenever a World starts.
template <class T>
class ProcessWide {
  public:
    ProcessWide() {
        ProcessState::onReset([this] { value_ = T{}; });
    }
    T& operator*() { return value_; }
    T* operator->() { return &value_; }

  private:
    T value_{};
};

}  // namespace sb
