/*
 * Drives full-screen adverts as a small state machine over the service's events. showAd shows what
 * is ready or raises the overlay and requests an advert; the outcome then comes through
 * onReceivedAd, onFailedReceiveAd or the time-out's cancel. The flag loading marks a request under
 * way and playOnLoad marks a player waiting for it, so a preload in the background and a wait
 * behind the overlay share the same handlers. A single timer token serves every request, which is
 * why each path removes the old time-out before going on.
 */
#include "game/model/AdMobManager.h"

#include <vector>

#include "engine/Logger.h"
#include "game/model/GameConfig.h"
#include "platform/ads/AdService.h"
#include "platform/anim/Juggler.h"

Signal0 AdMobManager::s_adWatched;
bool AdMobManager::loading = false;
bool AdMobManager::playOnLoad = false;
bool AdMobManager::notSupported = false;
std::shared_ptr<pf::Token> AdMobManager::timer = std::make_shared<pf::Token>();
std::function<void()> AdMobManager::showLoading;
std::function<void()> AdMobManager::hideLoading;
pf::AdService* AdMobManager::service_ = nullptr;

namespace {

// Ids returned by the service, kept so that reset can take off exactly the listeners init added.
std::vector<pf::AdService::ListenerId>& listenerIds() {
    static std::vector<pf::AdService::ListenerId> ids;
    return ids;
}

const char* text(bool value) { return value ? "true" : "false"; }

void overlayUp() {
    if (AdMobManager::showLoading) AdMobManager::showLoading();
}

void overlayDown() {
    if (AdMobManager::hideLoading) AdMobManager::hideLoading();
}

// A configured list may hold fewer than two ids; the missing one becomes an empty string instead
// of an out-of-range read.
std::string unit(const std::vector<std::string>& ids, size_t i) { return i < ids.size() ? ids[i] : std::string(); }

}  // namespace

void AdMobManager::init(pf::AdService* service) {
    // Clearing first keeps a second init from registering the listeners twice. It also sets
    // notSupported to false, so the flag has to be set after it.
    reset();
    if (!service || !service->isSupported()) {
        notSupported = true;
        return;
    }
    notSupported = false;
    service_ = service;
    auto& ids = listenerIds();
    ids.push_back(service->addEventListener(pf::AdEvent::REWARDED_VIDEO_REWARDED, &AdMobManager::onRewardedVideoRewarded));
    ids.push_back(service->addEventListener(pf::AdEvent::SCREEN_DISMISSED, &AdMobManager::onInterstitialDismissed));
    ids.push_back(service->addEventListener(pf::AdEvent::FAILED_TO_RECEIVE_AD, &AdMobManager::onFailedReceiveAd));
    ids.push_back(service->addEventListener(pf::AdEvent::RECEIVED_AD, &AdMobManager::onReceivedAd));
    // The entry initialises adverts before the frame loop runs, so no load time-out can be armed
    // yet and no advert is requested: the first showAd asks for one behind the wait overlay.
    Logger::log("preload rewarded..");
}

void AdMobManager::reset() {
    if (service_) {
        // The listeners must go while service_ still points at the service and before the ids are
        // cleared.
        for (auto id : listenerIds()) service_->removeEventListener(id);
    }
    listenerIds().clear();
    service_ = nullptr;
    pf::Juggler::main().removeTweens(timer);
    loading = false;
    playOnLoad = false;
    notSupported = false;
}

void AdMobManager::showAd(bool isIntersitial) {
    if (notSupported || !service_) return;
    Logger::log("show ad");
    playOnLoad = false;
    // A ready rewarded video wins even when the caller asked for an interstitial; isIntersitial
    // only picks what to request when nothing is ready.
    if (service_->isRewardedVideoReady()) {
        service_->showPendingRewardedVideo();
        return;
    }
    if (service_->isInterstitialReady()) {
        service_->showPendingInterstitial();
        return;
    }
    overlayUp();
    // Set before the loading check, so an advert already on its way from an earlier preload is
    // shown on arrival instead of being requested twice. The preload calls below pass false to
    // keep this flag.
    playOnLoad = true;
    Logger::log(std::string("showAd - ") + text(loading));
    if (loading) return;
    if (isIntersitial) preloadInterstital(false);
    else preloadAd(false);
}

bool AdMobManager::armTimeout() {
    // Removing the previous time-out gives each request its full 8 seconds; a leftover one would
    // cancel the new wait early.
    pf::Juggler::main().removeTweens(timer);
    pf::TweenOptions options;
    options.onComplete = [] { cancel(); };
    pf::Juggler::main().tween(timer, TIMEOUT, std::move(options));
    return true;
}

bool AdMobManager::request(bool rewarded) {
    if (!service_) return false;
    if (rewarded) {
        const auto ids = GameConfig::rewardedUnitIds();
        return service_->loadRewardedVideo(unit(ids, 0), unit(ids, 1), false);
    }
    const auto ids = GameConfig::interstitialUnitIds();
    return service_->loadInterstitial(unit(ids, 0), unit(ids, 1), false);
}

void AdMobManager::preloadAd(bool resestPlayOnLoad) {
    Logger::log("preload rewarded..");
    if (notSupported || !service_) return;
    if (resestPlayOnLoad) playOnLoad = false;
    loading = true;
    // The time-out is armed before the request goes out. When the request is refused only loading
    // is cleared, and the running timer still takes the overlay down through cancel.
    if (!armTimeout() || !request(true)) loading = false;
}

void AdMobManager::preloadInterstital(bool resestPlayOnLoad) {
    Logger::log("preload interstitial..");
    if (notSupported || !service_) return;
    if (resestPlayOnLoad) playOnLoad = false;
    loading = true;
    if (!armTimeout() || !request(false)) loading = false;
}

void AdMobManager::cancel() {
    loading = false;
    overlayDown();
}

void AdMobManager::noAdsHandler(bool /*showNoAdsAlert*/) {
    // playOnLoad has to be read before it is cleared: the overlay is lowered only for a waiting
    // player, not when a background preload fails.
    if (playOnLoad) overlayDown();
    loading = false;
    playOnLoad = false;
}

void AdMobManager::onRewardedVideoRewarded(const pf::AdEvent& /*event*/) {
    Logger::log("Rewarded Video Watched");
    s_adWatched.dispatch();
}

void AdMobManager::onInterstitialDismissed(const pf::AdEvent& event) {
    // A rewarded video closed before its reward is no watched advert; it pays only through its
    // reward notice.
    if (!event.isInterstitial) return;
    Logger::log("Interstitial Watched");
    s_adWatched.dispatch();
}

void AdMobManager::onFailedReceiveAd(const pf::AdEvent& event) {
    pf::Juggler::main().removeTweens(timer);
    Logger::log("AD Err " + std::to_string(event.errorID) + "  " + event.text);
    if (event.isRewardedVideo) {
        // Fall back to an interstitial with a full time-out of its own.
        if (!armTimeout() || !request(false)) loading = false;
        return;
    }
    noAdsHandler(true);
}

void AdMobManager::onReceivedAd(const pf::AdEvent& event) {
    // Without this the time-out would still fire and run cancel after the advert has come.
    pf::Juggler::main().removeTweens(timer);
    loading = false;
    if (playOnLoad && service_) {
        playOnLoad = false;
        overlayDown();
        if (event.isRewardedVideo) service_->showPendingRewardedVideo();
        else service_->showPendingInterstitial();
    }
    Logger::log(std::string("AD received  video ") + text(event.isRewardedVideo) + "  inter " +
                text(event.isInterstitial));
}
