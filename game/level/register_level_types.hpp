// Registers the level flow's component and record types and its resource kinds, so scene data can
// name them; call before content loads.
#pragma once

namespace sb::level {

void registerLevelTypes();

}  // namespace sb::level
