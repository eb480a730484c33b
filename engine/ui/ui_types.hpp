// Registers the interface module's component types, records and resource kinds, so that scene data
// can name them before any content loads.
#pragma once

namespace sb {

void registerUiTypes();

}  // namespace sb
