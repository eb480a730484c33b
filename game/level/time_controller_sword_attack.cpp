/*
 * Adds no fields or operations of its own to the counter.
 */
#include "game/level/time_controller_sword_attack.hpp"

#include <typeindex>

namespace sb::level {

void TimeControllerSwordAttack::describe(TypeBuilder<TimeControllerSwordAttack>&) {}

}  // namespace sb::level
