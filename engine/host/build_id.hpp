// Which build of the program is running: the build id the linker writes into the executable (a hash
// of what it linked), so two builds of different sources or options tell each other apart, and the
// same build always says the same.
#pragma once

#include <string>

namespace sb {

// "gnu-build-id:<hex digits>", or "unknown" for an executable linked without one.
const std::string& buildId();

}  // namespace sb
