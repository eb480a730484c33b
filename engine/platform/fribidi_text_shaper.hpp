// The native hosts' text shaper: bidi reordering and Arabic joining with FriBidi.
#pragma once

#include <memory>

#include "engine/platform/text_shaper.hpp"

namespace sb {

std::unique_ptr<TextShaper> makeFriBidiTextShaper();

}  // namespace sb
