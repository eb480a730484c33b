// The country gate is the promotion's (game/promotion/country_gate.hpp).
#pragma once

#include "game/promotion/country_gate.hpp"

namespace sb::shell {

using promotion::countryGateApplies;

}  // namespace sb::shell
