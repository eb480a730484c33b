/*
 * Turns ad requests into calls on the concrete service's hooks, or into events that let the game's
 * own promotions stand in. Requests are recorded before the virtual availability hooks are asked,
 * so the call list also shows those that found no ad. Consent is kept in the preferences, and
 * initialize() sets the flag without which TestAdService has nothing available. Advertising picks
 * the implementation and passes it the clock's real time at the end of each frame, which is what
 * completes a simulated video.
 */
#include "engine/platform/ad_service.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/pref_store.hpp"

namespace sb {

namespace {

constexpr std::string_view kConsentKey = "UserConsent";

const char* positionName(BannerPosition p) {
    return p == BannerPosition::TOP ? "TOP" : "BOTTOM";
}
const char* typeName(BannerType t) {
    return t == BannerType::Banner ? "Banner" : "SmartBanner";
}

}  // namespace

bool isAdProvider(std::string_view name) {
    return std::find(std::begin(kAdProviders), std::end(kAdProviders), name) != std::end(kAdProviders);
}

AdService::AdService(PrefStore& prefs, std::function<bool()> online)
    : prefs_(prefs), online_(std::move(online)) {}

bool AdService::consentWasSet() const {
    return prefs_.hasKey(kConsentKey);
}

// A stored number other than 1 or 2 reads as Unset, although consentWasSet() looks only for the
// key and would still return true.
ConsentAnswer AdService::consent() const {
    switch (prefs_.getInt(kConsentKey)) {
        case 1:
            return ConsentAnswer::Accept;
        case 2:
            return ConsentAnswer::Deny;
        default:
            return ConsentAnswer::Unset;
    }
}

void AdService::setConsent(bool accepted) {
    record("setConsent", accepted ? "Accept" : "Deny");
    prefs_.setInt(kConsentKey, accepted ? 1 : 2);
}

void AdService::initialize() {
    record("initialize",
           consentWasSet() ? (consent() == ConsentAnswer::Accept ? "Accept" : "Deny") : "Unset");
    initialized_ = true;
}

bool AdService::isInterstitialAvailable(std::string_view provider) {
    // An unknown name becomes "", so the hook and the record both see the service's own choice:
    // "admob" is passed on as it is, "other" as "".
    const std::string chosen = isAdProvider(provider) ? std::string(provider) : std::string();
    record("isInterstitialAvailable", chosen);
    return interstitialLoaded(chosen);
}

void AdService::showInterstitial(std::string_view provider) {
    const std::string chosen = isAdProvider(provider) ? std::string(provider) : std::string();
    record("showInterstitial", chosen);
    // TestAdService has nothing loaded while its interstitial is still showing, so a second
    // request made online raises the custom one instead.
    if (interstitialLoaded(chosen)) {
        presentInterstitial(chosen);
    } else if (online()) {
        raise(AdEvent::ShowCustomInterstitial);
    }
    // Offline without an ad: the request goes to the network as usual and simply shows nothing.
}

// Position and type go only into the record, for example "TOP Banner". The flag changes before the
// event is raised, so listeners that read isBannerOnScreen() see the new state.
void AdService::showBanner(BannerPosition position, BannerType type) {
    record("showBanner", std::string(positionName(position)) + " " + typeName(type));
    if (networkBannerAvailable()) {
        bannerOnScreen_ = true;
        raise(AdEvent::HideCustomBanner);
    } else {
        bannerOnScreen_ = false;
        raise(AdEvent::ShowCustomBanner);
    }
}

void AdService::hideBanner() {
    record("hideBanner");
    bannerOnScreen_ = false;
    raise(AdEvent::HideCustomBanner);
}

bool AdService::isRewardedVideoAvailable() {
    record("isRewardedVideoAvailable");
    return rewardedVideoLoaded();
}

void AdService::showRewardedVideo(RewardedVideoDone done) {
    record("showRewardedVideo");
    // Calling an empty std::function throws, so a missing callback is replaced by one that does
    // nothing.
    if (!done) done = [](bool, const std::string&) {};
    if (!rewardedVideoLoaded()) {
        done(false, "");
        return;
    }
    presentRewardedVideo(std::move(done));
}

int AdService::listen(AdEvent event, std::function<void()> listener) {
    // Ids count up from 1 and are not handed out again after unlisten().
    listeners_.emplace_back(nextListener_, event, std::move(listener));
    return nextListener_++;
}

void AdService::unlisten(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return std::get<0>(l) == id; });
}

void AdService::raise(AdEvent event) {
    // Indexed by the enum's value, so the order must match AdEvent.
    static constexpr const char* names[] = {"On_Show_Custom_Interstitial", "On_Show_Custom_Banner",
                                            "On_Hide_Custom_Banner"};
    record("event", names[static_cast<int>(event)]);
    // A copy, so listeners may add or remove listeners while being called.
    auto listeners = listeners_;
    // A listener removed during this loop is still called for the current event; one added waits
    // for the next.
    for (auto& [id, e, fn] : listeners)
        if (e == event && fn) fn();
}

void TestAdService::presentInterstitial(std::string_view provider) {
    interstitialShowing_ = true;
    Log::info("ADS", "test interstitial shown" +
                         (provider.empty() ? std::string() : " for " + std::string(provider)));
}

void TestAdService::closeInterstitial() {
    record("closeInterstitial");
    interstitialShowing_ = false;
}

void TestAdService::presentRewardedVideo(RewardedVideoDone done) {
    rewardDone_ = std::move(done);
    // Counted from the last update(), not from a fresh clock reading: with now_ at 10.0 the video
    // ends at 13.0.
    rewardEndsAt_ = now_ + kRewardedVideoSeconds;
}

void TestAdService::closeRewardedVideo() {
    if (!rewardDone_) return;
    record("closeRewardedVideo");
    // The member is emptied before the call because rewardedVideoLoaded() needs it empty; the
    // callback can then start another video at once.
    auto done = std::move(rewardDone_);
    rewardDone_ = nullptr;
    done(false, kNetwork);
}

void TestAdService::update(double realSeconds) {
    now_ = realSeconds;
    // The small margin keeps rounding from delaying completion by a frame: for an end at 3.0, a
    // time of 2.9999999995 is enough.
    if (rewardDone_ && now_ >= rewardEndsAt_ - 1e-9) {
        record("rewardedVideoCompleted");
        auto done = std::move(rewardDone_);
        rewardDone_ = nullptr;
        done(true, kNetwork);
    }
}

Advertising::Advertising(World& world) : world_(world) {
    PrefStore& prefs = world.system<PrefStore>();
    Platform& platform = world.system<Platform>();
    auto online = [&platform] { return platform.networkReachable(); };
    if (Platform::launchOptions().testAds)
        service_ = std::make_unique<TestAdService>(prefs, online);
    else
        service_ = std::make_unique<NoAdService>(prefs, online);
    // Sets the service's time before the first frame ends; otherwise a video shown that early
    // would count its three seconds from 0.
    service_->update(world.clock().realTime);
}

void Advertising::endFrame() {
    service_->update(world_.clock().realTime);
}

}  // namespace sb
