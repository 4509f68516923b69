// The advert controller over the stand-in advertising service.
#include "ModelFixture.h"
#include "SignalWatcher.h"
#include "game/model/AdMobManager.h"
#include "platform/ads/AdService.h"

namespace {

// The controller and the advertising service both keep state between tests, so each is reset here.
// Time passes through the fixture's advance, which drives the service's load delays and watch
// times as well as the controller's time-out.
class AdMobManagerTest : public ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        pf::AdService& service = pf::AdService::instance();
        service.reset();
        service.init("app-1", "app-2");
        // These hooks are static but capture this fixture, so TearDown has to clear them before
        // the object is destroyed.
        AdMobManager::showLoading = [this] { ++overlaysShown; };
        AdMobManager::hideLoading = [this] { ++overlaysHidden; };
    }
    void TearDown() override {
        AdMobManager::reset();
        AdMobManager::showLoading = nullptr;
        AdMobManager::hideLoading = nullptr;
        pf::AdService::instance().reset();
        ModelFixture::TearDown();
    }

    // The failure count applies to the next requests in order: 1 fails only the video, 2 fails the
    // video and its interstitial fallback.
    void configure(double loadDelay, int failures = 0, bool supported = true) {
        pf::AdSettings settings;
        settings.loadDelay = loadDelay;
        settings.failNextRequests = failures;
        settings.supported = supported;
        settings.watchSeconds = 5;
        pf::AdService::instance().configure(settings);
        // The controller is initialised after the settings are in place, because it takes from the
        // service whether adverts are supported.
        AdMobManager::init(&pf::AdService::instance());
    }

    int countLogs(const std::string& line) const {
        int n = 0;
        for (const auto& l : logs) n += l == line ? 1 : 0;
        return n;
    }

    int overlaysShown = 0;
    int overlaysHidden = 0;
};

}  // namespace

TEST_F(AdMobManagerTest, AReadyVideoIsShownAtOnceAndPaysWhenWatched) {
    configure(1.5);
    SignalWatcher watched(AdMobManager::s_adWatched);
    AdMobManager::preloadAd();
    // Two seconds cover the 1.5 s load, so the video is ready before anything asks to show it.
    advance(2);
    ASSERT_TRUE(pf::AdService::instance().isRewardedVideoReady());
    EXPECT_FALSE(AdMobManager::loading);

    // Asked for an interstitial, the ready video still goes first.
    AdMobManager::showAd(true);
    EXPECT_EQ(overlaysShown, 0);
    EXPECT_TRUE(pf::AdService::instance().showing());
    EXPECT_EQ(pf::AdService::instance().showingKind(), pf::AdKind::RewardedVideo);
    // Watching takes 5 s, and the reward signal comes only after that time has run out.
    advance(5.1);
    EXPECT_EQ(watched.count(), 1u);
    EXPECT_TRUE(logged("Rewarded Video Watched"));
}

TEST_F(AdMobManagerTest, AnAdvertArrivingBehindTheOverlayIsShown) {
    configure(1.5);
    SignalWatcher watched(AdMobManager::s_adWatched);
    AdMobManager::showAd();
    // With no advert ready, showAd puts up the overlay and sets playOnLoad, so the advert starts
    // by itself when it arrives.
    EXPECT_EQ(overlaysShown, 1);
    EXPECT_TRUE(AdMobManager::loading);
    EXPECT_TRUE(AdMobManager::playOnLoad);
    // A second call while the request runs sends no second request.
    AdMobManager::showAd();
    EXPECT_EQ(countLogs("preload rewarded.."), 2);  // one at init, one request
    advance(1.6);
    EXPECT_EQ(overlaysHidden, 1);
    EXPECT_FALSE(AdMobManager::loading);
    EXPECT_TRUE(pf::AdService::instance().showing());
    EXPECT_TRUE(logged("AD received  video true  inter false"));
    advance(5.1);
    EXPECT_EQ(watched.count(), 1u);
}

TEST_F(AdMobManagerTest, AFailedVideoFallsBackToAnInterstitial) {
    configure(1.5, 1);
    SignalWatcher watched(AdMobManager::s_adWatched);
    AdMobManager::showAd();
    advance(1.6);
    EXPECT_TRUE(logged("AD Err 0  Internal error"));
    // The overlay and the loading flag stay through the fallback, so the player sees one unbroken
    // wait. The interstitial is requested at 1.5 s and arrives at 3 s.
    EXPECT_TRUE(AdMobManager::loading);
    EXPECT_EQ(overlaysHidden, 0);
    advance(1.6);
    ASSERT_TRUE(pf::AdService::instance().showing());
    EXPECT_EQ(pf::AdService::instance().showingKind(), pf::AdKind::Interstitial);
    advance(5.1);
    EXPECT_EQ(watched.count(), 1u);
    EXPECT_TRUE(logged("Interstitial Watched"));
}

TEST_F(AdMobManagerTest, BothKindsFailingCloseTheOverlayWithoutReward) {
    configure(1.5, 2);
    SignalWatcher watched(AdMobManager::s_adWatched);
    AdMobManager::showAd();
    // Both failures are over by 3 s, and ten seconds also run past the 8 s time-out. A hide count
    // of exactly one shows that the time-out was cancelled.
    advance(10);
    EXPECT_EQ(overlaysHidden, 1);
    EXPECT_FALSE(AdMobManager::loading);
    EXPECT_FALSE(AdMobManager::playOnLoad);
    EXPECT_FALSE(pf::AdService::instance().showing());
    EXPECT_EQ(watched.count(), 0u);
}

TEST_F(AdMobManagerTest, TheWaitEndsAfterEightSecondsAndALateAdvertIsStillShown) {
    configure(20);
    SignalWatcher watched(AdMobManager::s_adWatched);
    AdMobManager::showAd();
    advance(7.9);
    EXPECT_EQ(overlaysHidden, 0);
    advance(0.2);
    EXPECT_EQ(overlaysHidden, 1);
    EXPECT_FALSE(AdMobManager::loading);
    // The time-out ends only the visible wait. The request keeps running and playOnLoad stays set,
    // so the advert arriving at 20 s is still shown.
    EXPECT_TRUE(AdMobManager::playOnLoad);
    advance(12);
    EXPECT_TRUE(pf::AdService::instance().showing());
    advance(5.1);
    EXPECT_EQ(watched.count(), 1u);
}

TEST_F(AdMobManagerTest, AFallbackAfterSevenSecondsGetsAFullTimeOut) {
    configure(7, 1);
    AdMobManager::showAd();
    // The new time-out runs to 15 s and the interstitial arrives at 14 s, so the overlay must
    // still be up at 13.6 s and gone by 14.2 s.
    advance(7.1);  // the video failed; the interstitial is asked for with 8 s of its own
    advance(6.5);  // 13.6 s after the call, past the first time-out
    EXPECT_EQ(overlaysHidden, 0);
    advance(0.6);
    EXPECT_TRUE(pf::AdService::instance().showing());
    EXPECT_EQ(overlaysHidden, 1);
}

TEST_F(AdMobManagerTest, OnlyTheRewardNoticePaysForAVideo) {
    configure(1.5);
    SignalWatcher watched(AdMobManager::s_adWatched);
    pf::AdEvent dismissedVideo;
    dismissedVideo.type = pf::AdEvent::SCREEN_DISMISSED;
    dismissedVideo.isRewardedVideo = true;
    // A dismissal earns a reward only for an interstitial; for a video, payment waits for the
    // separate reward event.
    AdMobManager::onInterstitialDismissed(dismissedVideo);
    EXPECT_EQ(watched.count(), 0u);

    // Closing a shown video early earns nothing either.
    AdMobManager::preloadAd();
    advance(2);
    AdMobManager::showAd();
    advance(2);
    // The video is closed after 2 of its 5 seconds. The next 5 s would bring out any reward still
    // pending.
    pf::AdService::instance().close();
    advance(5);
    EXPECT_EQ(watched.count(), 0u);
}

TEST_F(AdMobManagerTest, WithoutAdvertisingNothingHappens) {
    configure(1.5, 0, false);
    EXPECT_TRUE(AdMobManager::notSupported);
    SignalWatcher watched(AdMobManager::s_adWatched);
    // The controller stops before the overlay goes up, since no answer would ever come to take it
    // down.
    AdMobManager::showAd();
    advance(10);
    EXPECT_EQ(overlaysShown, 0);
    EXPECT_FALSE(AdMobManager::loading);
    EXPECT_EQ(watched.count(), 0u);
}
