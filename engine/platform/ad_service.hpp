// The advertising service: consent (recorded under "UserConsent", 1 accepted, 2 declined),
// initialisation, interstitials with an optional provider name, banners at a position, rewarded
// videos with a completion callback, and the three hand-over events through which the game's own
// promotion displays stand in whenever the service has no ad.
//
// Two implementations: NoAdService (the default; no network of its own, every ad "not available")
// and TestAdService (--test-ads: simulated ads; the interstitial stays until closed, a rewarded
// video completes after 3 s of real time). Both record every call for tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.hpp"

namespace sb {

class PrefStore;

enum class BannerPosition { TOP = 0, BOTTOM = 1 };
enum class BannerType { Banner = 0, SmartBanner = 1 };
enum class ConsentAnswer { Unset = 0, Accept = 1, Deny = 2 };
enum class AdEvent { ShowCustomInterstitial, ShowCustomBanner, HideCustomBanner };

// Provider names a caller may pick a network with; any other name leaves the choice to the service.
// "house" is the service's own network.
inline constexpr std::string_view kAdProviders[] = {"admob",    "chartboost", "heyzap",
                                                    "applovin", "facebook",   "house"};
bool isAdProvider(std::string_view name);

struct AdCall {
    std::string name;  // "setConsent", "initialize", "showInterstitial", ...
    std::string arg;   // the provider actually asked ("" for the service's choice), the position, ...
    bool operator==(const AdCall&) const = default;
};

using RewardedVideoDone = std::function<void(bool completed, const std::string& network)>;

class AdService {
  public:
    // `online` answers whether the device can reach the network.
    AdService(PrefStore& prefs, std::function<bool()> online);
    virtual ~AdService() = default;

    bool consentWasSet() const;
    ConsentAnswer consent() const;
    void setConsent(bool accepted);
    void initialize();
    bool isInitialized() const { return initialized_; }

    bool isInterstitialAvailable(std::string_view provider = {});
    void showInterstitial(std::string_view provider = {});
    void showBanner(BannerPosition position, BannerType type);
    void hideBanner();
    bool isBannerOnScreen() const { return bannerOnScreen_; }
    bool isRewardedVideoAvailable();
    // `done` is always called once: at once with completed = false when no video can be shown.
    void showRewardedVideo(RewardedVideoDone done);

    // Listeners of the hand-over events; the id removes one.
    int listen(AdEvent event, std::function<void()> listener);
    void unlisten(int id);

    // Advances simulated ads; called once per frame with the real time.
    virtual void update(double /*realSeconds*/) {}

    const std::vector<AdCall>& calls() const { return calls_; }

  protected:
    virtual bool interstitialLoaded(std::string_view provider) = 0;
    virtual void presentInterstitial(std::string_view provider) = 0;
    virtual bool networkBannerAvailable() = 0;
    virtual bool rewardedVideoLoaded() = 0;
    virtual void presentRewardedVideo(RewardedVideoDone done) = 0;

    void raise(AdEvent event);
    bool online() const { return online_(); }
    void record(std::string name, std::string arg = {}) {
        calls_.push_back({std::move(name), std::move(arg)});
    }

  private:
    PrefStore& prefs_;
    std::function<bool()> online_;
    bool initialized_ = false;
    bool bannerOnScreen_ = false;
    int nextListener_ = 1;
    std::vector<std::tuple<int, AdEvent, std::function<void()>>> listeners_;
    std::vector<AdCall> calls_;
};

class NoAdService : public AdService {
  public:
    using AdService::AdService;

  protected:
    bool interstitialLoaded(std::string_view) override { return false; }
    void presentInterstitial(std::string_view) override {}
    bool networkBannerAvailable() override { return false; }
    bool rewardedVideoLoaded() override { return false; }
    void presentRewardedVideo(RewardedVideoDone done) override { done(false, ""); }
};

class TestAdService : public AdService {
  public:
    static constexpr double kRewardedVideoSeconds = 3.0;
    static constexpr const char* kNetwork = "house";

    using AdService::AdService;

    bool interstitialShowing() const { return interstitialShowing_; }
    // The placeholder's close button.
    void closeInterstitial();
    bool rewardedVideoShowing() const { return static_cast<bool>(rewardDone_); }
    // Closing the video before its end grants nothing.
    void closeRewardedVideo();
    void update(double realSeconds) override;

  protected:
    bool interstitialLoaded(std::string_view) override { return isInitialized() && !interstitialShowing_; }
    void presentInterstitial(std::string_view provider) override;
    bool networkBannerAvailable() override { return isInitialized(); }
    bool rewardedVideoLoaded() override { return isInitialized() && !rewardDone_; }
    void presentRewardedVideo(RewardedVideoDone done) override;

  private:
    bool interstitialShowing_ = false;
    RewardedVideoDone rewardDone_;
    double now_ = 0.0;
    double rewardEndsAt_ = 0.0;
};

// The World's advertising service, chosen at start (TestAdService with --test-ads).
class Advertising : public WorldSystem {
  public:
    explicit Advertising(World& world);
    AdService& service() { return *service_; }
    void useService(std::unique_ptr<AdService> service) { service_ = std::move(service); }
    void endFrame() override;

  private:
    World& world_;
    std::unique_ptr<AdService> service_;
};

}  // namespace sb
