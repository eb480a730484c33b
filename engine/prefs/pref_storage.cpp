#include "engine/prefs/pref_storage.hpp"

#include <chrono>
#include <ctime>

#include "engine/core/log.hpp"

namespace sb {

namespace {

std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

}  // namespace

bool PrefFileStorage::keepDamagedAside(std::size_t salvaged) {
    std::error_code regular;
    if (!std::filesystem::is_regular_file(file_, regular)) {
        Log::error("PREFS",
                   "preferences cannot be kept in " + file_.string() + ": choose a file with --prefs");
        return false;
    }
    std::filesystem::path aside = file_.string() + ".damaged-" + utcStamp();
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = file_.string() + ".damaged-" + utcStamp() + "-" + std::to_string(n);
    std::error_code ec;
    std::filesystem::rename(file_, aside, ec);
    if (ec) {
        Log::error("PREFS", "damaged preference file " + file_.string() + " could not be kept aside as " +
                                aside.string() + ": " + ec.message() + "; it is left as it is");
        return false;
    }
    Log::error("PREFS", "damaged preference file " + file_.string() + " kept aside as " + aside.string() +
                            "; starting from the " + std::to_string(salvaged) + " values that could be read");
    return true;
}

}  // namespace sb
