// Which build of the program is running: a hash of its own executable file, so two builds of
// different sources (or options) tell each other apart, and the same build always says the same.
#pragma once

#include <string>

namespace sb {

// "exe-fnv1a64:<16 hex digits>", or "unknown" where the executable cannot be read.
const std::string& buildId();

}  // namespace sb
