// The interstitial that the results screen and the main menu show only while the release gate is
// open and the country gate does not apply (game/promotion/read_date.hpp); otherwise nothing.
#pragma once

#include <string_view>

namespace sb {
class World;
}

namespace sb::shell {

void showGatedInterstitial(World& world, std::string_view provider);

}  // namespace sb::shell
