/*
 * Takes the advert service through request, arrival, showing and closing without a real panel, and
 * checks what it reports. A test configures and starts the service, asks for an advert and then
 * steps the main Juggler by hand, since load delays and countdowns run on that clock. Listeners
 * turn the events into short text lines, so a whole sequence can be compared at once. Service and
 * clock are process-wide, so the service is reset before and after each test and the clock is
 * purged afterwards.
 */
#include "platform/ads/AdService.h"
#include "platform/anim/Juggler.h"
#include "platform/support/Log.h"

#include <gtest/gtest.h>

namespace {

class Ads : public ::testing::Test {
protected:
    void SetUp() override {
        pf::setLogQuiet(true);
        pf::AdService::instance().reset();
        for (const char* type : {pf::AdEvent::REWARDED_VIDEO_REWARDED, pf::AdEvent::SCREEN_DISMISSED,
                                 pf::AdEvent::FAILED_TO_RECEIVE_AD, pf::AdEvent::RECEIVED_AD}) {
            service().addEventListener(type, [this](const pf::AdEvent& e) {
                // Gives lines such as "RECEIVED_AD inter" or "FAILED_TO_RECEIVE_AD video 3", the
                // number being the error of a failure.
                std::string line = e.type + (e.isRewardedVideo ? " video" : "") + (e.isInterstitial ? " inter" : "");
                if (e.type == pf::AdEvent::FAILED_TO_RECEIVE_AD) line += " " + std::to_string(e.errorID);
                events.push_back(line);
            });
        }
    }
    void TearDown() override {
        pf::AdService::instance().reset();
        pf::Juggler::main().purge();
        pf::setLogQuiet(false);
    }
    static pf::AdService& service() { return pf::AdService::instance(); }
    static void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, as the cast alone would drop one when the
        // product falls just under a whole number; 1.9 s gives 114 frames.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) pf::Juggler::main().advanceTime(1.0 / 60);
    }
    void start(pf::AdSettings settings = {}) {
        service().configure(settings);
        service().init("app-a", "app-b");
    }
    std::vector<std::string> events;
};

TEST_F(Ads, RequestArrivesAfterItsDelayAndIsShownOnce) {
    start({.loadDelay = 2.0});
    ASSERT_TRUE(service().loadRewardedVideo("unit-1", "unit-2", false));
    EXPECT_TRUE(service().loadRewardedVideo("unit-1", "unit-2", false));  // joins the request under way
    run(1.9);
    EXPECT_TRUE(events.empty());
    run(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"RECEIVED_AD video"}));
    EXPECT_TRUE(service().isRewardedVideoReady());
    EXPECT_FALSE(service().isInterstitialReady());

    ASSERT_TRUE(service().showPendingRewardedVideo());
    EXPECT_FALSE(service().isRewardedVideoReady());
    EXPECT_FALSE(service().showPendingRewardedVideo());
    EXPECT_TRUE(service().showing());
    EXPECT_EQ(service().secondsLeft(), 5);
    run(5.1);  // no panel: the advert ends itself after its countdown
    EXPECT_FALSE(service().showing());
    EXPECT_EQ(events.back(), "REWARDED_VIDEO_REWARDED video");
    // One arrival and one reward: the joined second request added no event of its own.
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(Ads, ClosingBeforeTheCountdownEndsEarnsNothing) {
    int shown = 0, hidden = 0;
    start({.loadDelay = 0.5, .watchSeconds = 3.0});
    service().setPresenter({[&] { ++shown; }, nullptr, [&] { ++hidden; }});
    ASSERT_TRUE(service().loadInterstitial("unit-1", "unit-2", true));  // shown as soon as it arrives
    run(0.6);
    ASSERT_TRUE(service().showing());
    EXPECT_EQ(service().showingKind(), pf::AdKind::Interstitial);
    run(2.0);
    // Of the 2.6 s run so far 0.5 went on loading, so 2.1 are watched and the 0.9 left round up to
    // 1.
    EXPECT_EQ(service().secondsLeft(), 1);
    service().close();
    // The early close adds no event, so the arrival is still the only line.
    EXPECT_EQ(events, (std::vector<std::string>{"RECEIVED_AD inter"}));

    ASSERT_TRUE(service().loadInterstitial("unit-1", "unit-2", true));
    run(0.6 + 4.0);
    EXPECT_TRUE(service().showing());  // with a panel the player closes it
    EXPECT_EQ(service().secondsLeft(), 0);
    service().close();
    EXPECT_EQ(events.back(), "SCREEN_DISMISSED inter");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(hidden, 2);
}

TEST_F(Ads, SettingsDriveFailures) {
    start({.fillRate = 0.5, .loadDelay = 0.1, .failNextRequests = 1});
    const auto request = [&] {
        service().loadRewardedVideo("u", "v", false);
        run(0.2);
    };
    request();  // forced failure
    request();  // fill credit 1.0: filled
    request();  // credit 0.5: no fill
    // The credit gains 0.5 with this request and is back at 1.0, so it is filled.
    request();
    EXPECT_EQ(events, (std::vector<std::string>{"FAILED_TO_RECEIVE_AD video 0", "RECEIVED_AD video",
                                                "FAILED_TO_RECEIVE_AD video 3", "RECEIVED_AD video"}));
    events.clear();
    service().loadInterstitial("", "", false);
    run(0.2);
    EXPECT_EQ(events, (std::vector<std::string>{"FAILED_TO_RECEIVE_AD inter 1"}));

    // A refusal shows in the return value, not as a later event like the failures above. Each
    // configure call passes a complete AdSettings with unnamed fields at their defaults, so the
    // refusal set here is not carried into the unsupported case below.
    service().configure({.refuseRequests = true});
    EXPECT_FALSE(service().loadInterstitial("u", "v", false));
    service().configure({.supported = false});
    EXPECT_FALSE(service().isSupported());
    EXPECT_FALSE(service().loadRewardedVideo("u", "v", false));
}

TEST_F(Ads, RequestsNeedTheServiceStarted) {
    service().configure({});
    EXPECT_FALSE(service().loadRewardedVideo("u", "v", false));
    service().init("a", "b");
    EXPECT_TRUE(service().loadRewardedVideo("u", "v", false));
    // A cleared clock loses the answer; the next request is sent again instead of waiting forever.
    pf::Juggler::main().purge();
    EXPECT_TRUE(service().loadRewardedVideo("u", "v", false));
    // Long enough for the default load delay. The purged request never answers, so one arrival is
    // expected, not two.
    run(2.0);
    EXPECT_EQ(events, (std::vector<std::string>{"RECEIVED_AD video"}));
}

}  // namespace
