// Hands a frame's device input from a windowed host to the interface's event system: pointers
// (flipped from the window's y-down pixels to the interface's y-up screen space), the screen size,
// and the navigation keys.
#pragma once

#include "engine/host/input_events.hpp"

namespace sb {

class World;

void deliverToInterface(World& world, const InputEvents& input);

}  // namespace sb
