/*
 * Runs the registered resets in registration order; the function-local list lets static
 * initialisers in other files register at any time.
 */
#include "engine/core/process_state.hpp"

#include <vector>

namespace sb {
namespace {
std::vector<std::function<void()>>& resets() {
    static std::vector<std::function<void()>> r;
    return r;
}
}  // namespace

bool ProcessState::onReset(std::function<void()> reset) {
    resets().push_back(std::move(reset));
    return true;
}

void ProcessState::resetAll() {
    for (auto& reset : resets()) reset();
}

}  // namespace sb
