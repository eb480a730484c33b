// Makes every component type and asset kind of the engine and the game known by name, before content
// loads.
#pragma once

namespace sb {

void registerGameTypes();

}  // namespace sb
