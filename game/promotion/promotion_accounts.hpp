// The maker's promotion accounts: each is a short code (2 to 7 lower-case letters and digits) that
// names its folder and list on a promotion server. The codes are settings (services.json, `--set`,
// STREETBRAWL_<KEY>), each a comma-separated list read by account number from 0:
//   "promotion_accounts"                the catalogue's 36 accounts; 0 to 10 on the regional server
//   "more_games_regional_accounts"      the 15 regional accounts of the more-games files
//   "more_games_global_accounts"        the 24 global accounts of the more-games files
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sb {
class World;
}

namespace sb::promotion {

inline constexpr int kCatalogueAccounts = 36;
inline constexpr int kFirstGlobalCatalogueAccount = 11;

// The code of account `number` of the list; none (logged) when the list has no such entry or the
// entry is not a code.
std::optional<std::string> accountCode(World& world, std::string_view listSetting, int number);

// The server base of the setting ("promotion_regional_base", "promotion_global_base").
std::string serverBase(World& world, bool global);

}  // namespace sb::promotion
