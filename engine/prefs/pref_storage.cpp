/*
 * Rescues a damaged preference file: its bytes are first copied under a free, time-stamped name
 * beside it, and only then do the salvaged values replace the original, with each outcome logged.
 */
#include "engine/prefs/pref_storage.hpp"

#include <chrono>
#include <ctime>

#include "engine/core/log.hpp"

namespace sb {

namespace {

// The format has no spaces or colons, so the stamp can go into a file name unchanged.
std::string utcStamp() {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &tm);
    return text;
}

}  // namespace

bool PrefFileStorage::keepDamagedAside(const PrefMap& salvaged) {
    std::filesystem::path aside = file_.string() + ".damaged-" + utcStamp();
    // The stamp counts whole seconds, so a second rescue within the same second finds the name
    // taken and gets "-2", the next "-3".
    for (int n = 2; std::filesystem::exists(aside); ++n)
        aside = file_.string() + ".damaged-" + utcStamp() + "-" + std::to_string(n);
    std::string error;
    if (!copyPrefFileDurably(file_, aside, error)) {
        Log::error("PREFS", "damaged preference file " + file_.string() + " could not be kept aside as " +
                                aside.string() + ": " + error + "; it is left as it is");
        return false;
    }
    // Reached only once the copy has succeeded. If this write fails, the copy stays beside the
    // original.
    if (!write(salvaged, error)) {
        Log::error("PREFS", "damaged preference file " + file_.string() + " kept aside as " + aside.string() +
                                " but not replaced: " + error);
        return false;
    }
    Log::error("PREFS", "damaged preference file " + file_.string() + " kept aside as " + aside.string() +
                            "; starting from the " + std::to_string(salvaged.size()) +
                            " values that could be read");
    return true;
}

}  // namespace sb
