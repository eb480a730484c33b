#pragma once

namespace sb::selection {

// The fighter, weapon and level selection components.
void registerSelectionTypes();

}  // namespace sb::selection
