// Platform queries and operations: the kind of platform, network reachability, the package
// identifier, the development-build flag, today's UTC date, quitting, opening an address, the share
// sheet, text shaping and XML reading. The implementations are the host's services
// (engine/host/host_services.hpp), read when the Platform starts; a missing one has a default that
// does nothing outward: addresses and shared messages are kept (Recording*), text passes through
// unshaped, XML is refused, the network reads as unreachable, the date comes from the system clock.
// Tests pin the answers.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/world.hpp"
#include "engine/platform/address_opener.hpp"
#include "engine/platform/calendar.hpp"
#include "engine/platform/network_reachability.hpp"
#include "engine/platform/share_sheet.hpp"
#include "engine/platform/text_shaper.hpp"
#include "engine/platform/xml_reader.hpp"

namespace sb {

enum class PlatformKind { Headless, Desktop, Web, Android, IPhone };
const char* platformKindName(PlatformKind kind);

// Chosen before the World starts (command line and host).
struct PlatformLaunchOptions {
    PlatformKind kind = PlatformKind::Headless;
    bool developmentBuild = false;  // --dev-build; the setting "development_build" also turns it on
    bool testAds = false;           // --test-ads
};

// The settings "today" (YYYY-MM-DD, "" for the clock's date) and "network_reachability" (host,
// online or offline); a bad value is logged and the host's answer kept.
std::optional<UtcDate> dateSetting(std::string_view text);
std::optional<bool> reachabilitySetting(std::string_view text);

class Platform : public WorldSystem {
  public:
    explicit Platform(World& world);
    ~Platform() override;

    static PlatformLaunchOptions& launchOptions();

    PlatformKind kind() const { return kind_; }
    // The host's reachability (native hosts: an interface other than loopback is up with an address).
    bool networkReachable() const;
    std::string packageIdentifier() const { return packageIdentifier_; }
    bool isDevelopmentBuild() const { return developmentBuild_; }
    UtcDate utcDate() const;

    // Asks the host to end the game after this frame.
    void quit();
    bool quitRequested() const { return quitRequested_; }

    // Opens an http or https address; anything else is refused and logged. False when not opened.
    bool openAddress(std::string_view address);
    ShareSheet& shareSheet() { return *shareSheet_; }
    const TextShaper& textShaper() const { return *shaper_; }
    const XmlReader& xmlReader() const { return *xml_; }

    // Replacements for tests.
    void useAddressOpener(std::unique_ptr<AddressOpener> opener) { opener_ = std::move(opener); }
    AddressOpener& addressOpener() { return *opener_; }
    void useShareSheet(std::unique_ptr<ShareSheet> sheet) { shareSheet_ = std::move(sheet); }
    void setNetworkReachable(std::optional<bool> pinned) { pinnedReachable_ = pinned; }
    void setUtcDate(std::optional<UtcDate> pinned) { pinnedDate_ = pinned; }

    void endFrame() override { opener_->reap(); }

  private:
    PlatformKind kind_;
    bool developmentBuild_ = false;
    bool quitRequested_ = false;
    std::string packageIdentifier_;
    std::optional<bool> pinnedReachable_;
    std::optional<UtcDate> pinnedDate_;
    std::shared_ptr<AddressOpener> opener_;
    std::shared_ptr<ShareSheet> shareSheet_;
    std::shared_ptr<TextShaper> shaper_;
    std::shared_ptr<XmlReader> xml_;
    std::shared_ptr<NetworkReachability> reachability_;
    std::shared_ptr<Calendar> calendar_;
};

}  // namespace sb
