// The interstitial that the results screen and the main menu show only past the country gate and the
// release-date check. Until the release-date check exists its gate counts as closed, so nothing is
// shown and the log says why.
#pragma once

#include <string_view>

namespace sb {
class World;
}

namespace sb::shell {

void showGatedInterstitial(World& world, std::string_view logModule);

}  // namespace sb::shell
