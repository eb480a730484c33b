// Registers the level interface's types (the canvas, the item counts, the portrait, the tutorial
// and the rank display) so scene data can name them.
#pragma once

namespace sb::hud {

void registerHudTypes();

}  // namespace sb::hud
