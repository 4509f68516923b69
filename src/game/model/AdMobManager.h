#pragma once
// The game's one controller of full-screen adverts. It shows a ready rewarded video, else a ready
// interstitial; otherwise it puts up the wait overlay, requests an advert and shows it when it
// arrives, falls back from a failed rewarded video to an interstitial and stops waiting after 8
// seconds. A watched advert is reported through s_adWatched. All of it is static: the entry
// initialises it once with the advertising service and it lives for the run.
#include <functional>
#include <memory>
#include <string>

#include "platform/anim/Animatable.h"
#include "signals/Signal0.h"

namespace pf {
class AdService;
struct AdEvent;
}  // namespace pf

class AdMobManager {
public:
    // A rewarded video granted its reward, or an interstitial was dismissed.
    static Signal0 s_adWatched;
    static bool loading;
    static bool playOnLoad;
    static bool notSupported;
    // Target of the 8-second load time-out on the animation clock.
    static std::shared_ptr<pf::Token> timer;
    static constexpr double TIMEOUT = 8;

    // The wait overlay: the shell points these at the popup registry's showLoading/hideLoading.
    static std::function<void()> showLoading;
    static std::function<void()> hideLoading;

    // Binds the controller to the advertising service (nullptr: adverts are not supported).
    static void init(pf::AdService* service);
    static void showAd(bool isIntersitial = false);
    static void preloadAd(bool resestPlayOnLoad = true);
    static void preloadInterstital(bool resestPlayOnLoad = true);
    static void cancel();
    static void noAdsHandler(bool showNoAdsAlert);
    static void onRewardedVideoRewarded(const pf::AdEvent& event);
    static void onInterstitialDismissed(const pf::AdEvent& event);
    static void onFailedReceiveAd(const pf::AdEvent& event);
    static void onReceivedAd(const pf::AdEvent& event);

    // Drops the service and every listener, and cancels the time-out (tests, shutdown).
    static void reset();

private:
    static bool armTimeout();
    static bool request(bool rewarded);
    static pf::AdService* service_;
};
