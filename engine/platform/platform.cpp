#include "engine/platform/platform.hpp"

#include <chrono>
#include <ctime>

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/core/log.hpp"
#include "engine/platform/settings.hpp"

namespace sb {

const char* platformKindName(PlatformKind kind) {
    switch (kind) {
        case PlatformKind::Headless:
            return "headless";
        case PlatformKind::Desktop:
            return "desktop";
        case PlatformKind::Web:
            return "web";
        case PlatformKind::Android:
            return "android";
        case PlatformKind::IPhone:
            return "iphone";
    }
    return "?";
}

// One instance serves the whole process. The constructor copies the kind, so changing it later
// does not affect an existing Platform.
PlatformLaunchOptions& Platform::launchOptions() {
    static PlatformLaunchOptions options;
    return options;
}

Platform::Platform(World& world)
    : kind_(launchOptions().kind), shaper_(makeFriBidiTextShaper()), xml_(makePugiXmlReader()) {
    Settings& settings = world.system<Settings>();
    packageIdentifier_ = settings.text("package_identifier");
    // Either source can turn the flag on, and neither can turn off what the other has set.
    developmentBuild_ = launchOptions().developmentBuild || settings.flag("development_build");
    // Without a display nothing is opened or shared for real: the headless host records instead.
    if (kind_ == PlatformKind::Desktop) {
        opener_ = std::make_unique<SpawnAddressOpener>(settings.text("address_opener"));
        shareSheet_ = std::make_unique<ClipboardShareSheet>(nullptr);
    } else {
        opener_ = std::make_unique<RecordingAddressOpener>();
        shareSheet_ = std::make_unique<RecordingShareSheet>();
    }
}

Platform::~Platform() = default;

bool Platform::networkReachable() const {
    if (pinnedReachable_) return *pinnedReachable_;
    ifaddrs* list = nullptr;
    // Failing to list the interfaces counts as being offline.
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (ifaddrs* i = list; i != nullptr && !reachable; i = i->ifa_next) {
        // An interface without an address has a null ifa_addr, so this test must come before the
        // family is read.
        if (i->ifa_addr == nullptr || (i->ifa_flags & IFF_LOOPBACK) != 0) continue;
        if ((i->ifa_flags & IFF_UP) == 0 || (i->ifa_flags & IFF_RUNNING) == 0) continue;
        const int family = i->ifa_addr->sa_family;
        // Only IPv4 and IPv6 entries count. A match ends the loop through its condition, not by
        // returning, so the list is still freed below.
        reachable = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return reachable;
}

UtcDate Platform::utcDate() const {
    if (pinnedDate_) return *pinnedDate_;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    gmtime_r(&now, &tm);
    // tm counts years from 1900 and months from 0, so 126, 11, 23 becomes 2026-12-23.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// Only sets a flag for the host to read; repeated calls log nothing more.
void Platform::quit() {
    if (!quitRequested_) Log::info("PLATFORM", "quit requested");
    quitRequested_ = true;
}

bool Platform::openAddress(std::string_view address) {
    // This is the check that the opener itself does not make, so it must stay ahead of open().
    const std::string why = whyAddressIsRefused(address);
    if (!why.empty()) {
        Log::warning("PLATFORM", "not opening \"" + std::string(address) + "\": " + why);
        return false;
    }
    Log::info("PLATFORM", "opening " + std::string(address));
    return opener_->open(std::string(address));
}

}  // namespace sb
