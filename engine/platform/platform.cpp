/*
 * Gathers the host's services and settings into one place for the game to ask. The constructor
 * fetches each service with a default to fall back on, then reads the settings, which may pin the
 * date or the reachability. utcDate and networkReachable return the pinned value if there is one
 * and ask the service otherwise. The launch options are shared by the whole process and read
 * during construction, so they must be set before a Platform is made.
 */
#include "engine/platform/platform.hpp"

#include <cstdio>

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

PlatformLaunchOptions& Platform::launchOptions() {
    static PlatformLaunchOptions options;
    return options;
}

namespace {

template <class Service, class Default>
std::shared_ptr<Service> serviceOr(World& world) {
    return world.serviceOr<Service>([] { return std::make_shared<Default>(); });
}

}  // namespace

// Accepts exactly YYYY-MM-DD. Five conversions mean that nothing followed the day: "2026-12-23x"
// gives six and is refused. "2026-1-5" also gives five, but its length is 8 instead of 10.
// "2026-02-30" fails because the table allows February 29 days.
std::optional<UtcDate> dateSetting(std::string_view text) {
    if (text.empty()) return std::nullopt;
    UtcDate date;
    char dash1 = 0, dash2 = 0, rest = 0;
    // sscanf needs a terminated string, which a string_view does not promise.
    const std::string copy(text);
    const bool read = std::sscanf(copy.c_str(), "%4d%c%2d%c%2d%c", &date.year, &dash1, &date.month, &dash2,
                                  &date.day, &rest) == 5;
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month range is tested before the month indexes kDays, so the lookup stays within the
    // table.
    if (!read || copy.size() != 10 || dash1 != '-' || dash2 != '-' || date.month < 1 || date.month > 12 ||
        date.day < 1 || date.day > kDays[date.month - 1]) {
        Log::error("SETTINGS",
                   "today=\"" + copy + "\": expected a date YYYY-MM-DD; the clock's date is used");
        return std::nullopt;
    }
    return date;
}

// An empty result means that nothing is pinned. Both "host" and an unknown word give it, but only
// the unknown word is logged.
std::optional<bool> reachabilitySetting(std::string_view text) {
    if (text == "online") return true;
    if (text == "offline") return false;
    if (text != "host")
        Log::error("SETTINGS", "network_reachability=\"" + std::string(text) +
                                   "\": expected host, online or offline; the host's answer is used");
    return std::nullopt;
}

Platform::Platform(World& world)
    : kind_(launchOptions().kind),
      opener_(serviceOr<AddressOpener, RecordingAddressOpener>(world)),
      shareSheet_(serviceOr<ShareSheet, RecordingShareSheet>(world)),
      shaper_(serviceOr<TextShaper, UnshapedText>(world)),
      xml_(serviceOr<XmlReader, NoXmlReader>(world)),
      reachability_(serviceOr<NetworkReachability, NoNetwork>(world)),
      calendar_(serviceOr<Calendar, SystemCalendar>(world)) {
    Settings& settings = world.system<Settings>();
    packageIdentifier_ = settings.text("package_identifier");
    // Either source is enough, so the setting cannot switch off what the launch options turned on.
    developmentBuild_ = launchOptions().developmentBuild || settings.flag("development_build");
    if (settings.has("today")) pinnedDate_ = dateSetting(settings.text("today"));
    if (settings.has("network_reachability"))
        pinnedReachable_ = reachabilitySetting(settings.text("network_reachability"));
}

Platform::~Platform() = default;

bool Platform::networkReachable() const {
    // This tests whether a value is pinned, not the value itself, so a pinned "offline" returns
    // false here without asking the host.
    if (pinnedReachable_) return *pinnedReachable_;
    return reachability_->reachable();
}

UtcDate Platform::utcDate() const {
    if (pinnedDate_) return *pinnedDate_;
    return calendar_->today();
}

void Platform::quit() {
    // Repeated calls log once. Quitting is only a flag here; nothing is stopped by this call.
    if (!quitRequested_) Log::info("PLATFORM", "quit requested");
    quitRequested_ = true;
}

bool Platform::openAddress(std::string_view address) {
    // The opener is reached only with an address that passed this check, and a refusal returns the
    // same false as a failed start.
    const std::string why = whyAddressIsRefused(address);
    if (!why.empty()) {
        Log::warning("PLATFORM", "not opening \"" + std::string(address) + "\": " + why);
        return false;
    }
    Log::info("PLATFORM", "opening " + std::string(address));
    return opener_->open(std::string(address));
}

}  // namespace sb
