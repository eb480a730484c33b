/*
 * Reads account codes and server bases from the settings. A code becomes a folder and file name in
 * a server path, so it is checked before it is handed out: a caller gets a well-formed code or
 * nothing.
 */
#include "game/promotion/promotion_accounts.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/settings.hpp"

#include "game/promotion/catalogue_text.hpp"

namespace sb::promotion {

namespace {

// Compares plain character ranges, so the locale plays no part. "ab1" passes; "a" is too short,
// and "Ab" and "a/b" hold characters outside the ranges, so no path separator gets through.
bool isAccountCode(std::string_view code) {
    if (code.size() < 2 || code.size() > 7) return false;
    for (char c : code)
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

}  // namespace

// With the list "ab,cd", number 1 gives "cd" and number 2 gives nothing. A number outside the list
// is logged as a warning, a malformed entry as an error.
std::optional<std::string> accountCode(World& world, std::string_view listSetting, int number) {
    const std::vector<std::string> codes = splitPieces(world.system<Settings>().text(listSetting), ",");
    if (number < 0 || number >= static_cast<int>(codes.size())) {
        Log::warning("PROMOTION", "the setting \"" + std::string(listSetting) + "\" has no account " +
                                      std::to_string(number) + " (it lists " + std::to_string(codes.size()) +
                                      ")");
        return std::nullopt;
    }
    const std::string& code = codes[static_cast<size_t>(number)];
    if (!isAccountCode(code)) {
        Log::error("PROMOTION", "the setting \"" + std::string(listSetting) + "\": account " +
                                    std::to_string(number) + " is \"" + code +
                                    "\", expected 2 to 7 lower-case letters and digits");
        return std::nullopt;
    }
    return code;
}

// The text is returned as it stands. moreGamesFilePrefix adds its own "/", so the setting should
// end without one.
std::string serverBase(World& world, bool global) {
    return world.system<Settings>().text(global ? "promotion_global_base" : "promotion_regional_base");
}

}  // namespace sb::promotion
