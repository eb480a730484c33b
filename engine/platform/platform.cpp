#include "engine/platform/platform.hpp"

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
    developmentBuild_ = launchOptions().developmentBuild || settings.flag("development_build");
}

Platform::~Platform() = default;

bool Platform::networkReachable() const {
    if (pinnedReachable_) return *pinnedReachable_;
    return reachability_->reachable();
}

UtcDate Platform::utcDate() const {
    if (pinnedDate_) return *pinnedDate_;
    return calendar_->today();
}

void Platform::quit() {
    if (!quitRequested_) Log::info("PLATFORM", "quit requested");
    quitRequested_ = true;
}

bool Platform::openAddress(std::string_view address) {
    const std::string why = whyAddressIsRefused(address);
    if (!why.empty()) {
        Log::warning("PLATFORM", "not opening \"" + std::string(address) + "\": " + why);
        return false;
    }
    Log::info("PLATFORM", "opening " + std::string(address));
    return opener_->open(std::string(address));
}

}  // namespace sb
