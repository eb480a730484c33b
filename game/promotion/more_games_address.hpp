// Fetching the more-games address: one of the account's three more-games files (account folder +
// "/" + prefix + n + ".html", n drawn from 1 to 3) holds, as its whole text, the address that the
// more-games buttons open for the rest of the run. Only the Android build asks; elsewhere the link
// table's configured address stays. The text is untrusted: one that is not a web address is refused.
#pragma once

#include <string>

#include "engine/core/routine.hpp"

namespace sb {
class World;
}

namespace sb::promotion {

// The server path of an account's more-games files: base + "/" + code + "/" + code + "_".
std::string moreGamesFilePrefix(World& world, bool global, int account);

// Sets `serverUrl` to the address asked; `failed` is set when the request failed.
Routine fetchMoreGamesAddress(World& world, std::string accountString, std::string& serverUrl, bool& failed);

}  // namespace sb::promotion
