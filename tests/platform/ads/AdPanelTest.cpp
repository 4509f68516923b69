/*
 * Plays rewarded adverts on a headless stage and checks the panel that covers it: its place among
 * the stage's children, its countdown, and closing by button or Escape. The advert service, the
 * panel and the main clock are shared by the whole process, so a test resets and configures the
 * service before installing the panel, and undoes all of it at the end. In between it requests a
 * video, advances the stage past the load delay so that the panel comes up, closes it and reads
 * the outcome from the service.
 */
#include "HeadlessStage.h"

#include "platform/ads/AdPanel.h"
#include "platform/ads/AdService.h"
#include "platform/anim/Juggler.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/support/Log.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>

namespace {

class AdPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::setLogQuiet(true);
        ads().reset();
        ads().configure({.loadDelay = 0.5, .watchSeconds = 3.0});
        ads().init("app-a", "app-b");
        ads().addEventListener(pf::AdEvent::REWARDED_VIDEO_REWARDED, [this](const pf::AdEvent&) { ++rewards; });
        pf::AdPanel::install(hs.stage());
        // The quad joins the stage after the panel is installed, so the first test can tell that a
        // shown panel goes above children added later.
        game = hs.stage().addChild(std::make_shared<pf::Quad>(720, 1280, 0x336633));
    }
    void TearDown() override {
        pf::AdPanel::uninstall();
        ads().reset();
        pf::Juggler::main().purge();
        pf::setLogQuiet(false);
    }
    static pf::AdService& ads() { return pf::AdService::instance(); }
    void showVideo() {
        // The last argument asks for the video to be shown on arrival; 0.6 s passes the 0.5 s load
        // delay and leaves about 0.1 s already watched. A failed ASSERT returns from this helper,
        // not from the calling test.
        ASSERT_TRUE(ads().loadRewardedVideo("u1", "u2", true));
        hs.advance(0.6);
        ASSERT_TRUE(ads().showing());
    }
    void tapClose() {
        const auto& close = pf::AdPanel::current()->closeButton();
        hs.tap(close->x() + 50, close->y() + 50);
    }

    HeadlessStage hs;
    std::shared_ptr<pf::Quad> game;
    int rewards = 0;
};

TEST_F(AdPanelTest, CoversTheStageWithACountdownAndClosingEarlyEarnsNothing) {
    showVideo();
    auto panel = pf::AdPanel::current();
    EXPECT_EQ(panel->parent(), &hs.stage());
    EXPECT_EQ(hs.stage().getChildIndex(panel), hs.stage().numChildren() - 1);
    hs.step();
    EXPECT_TRUE(hs.pixelNear(360, 100, pf::AdPanel::BACKGROUND_COLOR, 8));
    EXPECT_EQ(panel->countdown()->text(), "REWARD IN 3");
    hs.advance(1.0);
    // About 1.1 s of the 3 have been watched, and the 1.9 s left are rounded up to 2.
    EXPECT_EQ(panel->countdown()->text(), "REWARD IN 2");

    tapClose();
    EXPECT_FALSE(ads().showing());
    EXPECT_EQ(panel->parent(), nullptr);
    EXPECT_EQ(rewards, 0);
    hs.step();
    EXPECT_TRUE(hs.pixelNear(360, 100, 0x336633, 8));
}

TEST_F(AdPanelTest, WatchedToTheEndTheCloseButtonRewards) {
    showVideo();
    hs.advance(3.1);
    EXPECT_TRUE(ads().showing());  // with the panel up the player closes it
    EXPECT_EQ(pf::AdPanel::current()->countdown()->text(), "REWARD EARNED");
    tapClose();
    EXPECT_FALSE(ads().showing());
    EXPECT_EQ(rewards, 1);
}

// A 4:3 window crops the design space top and bottom: the panel puts its close button, texts and
// countdown bar inside what the window shows, so the advert can be closed; Escape closes it too.
TEST(AdPanelShapes, ATabletWindowShowsEverythingOfThePanelAndEscapeCloses) {
    pf::setLogQuiet(true);
    pf::AdService& ads = pf::AdService::instance();
    ads.reset();
    ads.configure({.loadDelay = 0.5, .watchSeconds = 3.0});
    ads.init("app-a", "app-b");
    HeadlessStage hs(480, 640);
    hs.stage().setStageSize(720, 1280);
    // The width gives the scale 480 / 720 = 2/3, so 1280 units become 853 pixels, centred in 640
    // by starting at -106. Back in design units, 106 pixels are 159 and the window's 640 are 960,
    // hence the visible range from 159 to 1119.
    hs.stage().setViewport(pf::Rectangle(0, -106, 480, 853));  // the design space by its width
    pf::AdPanel::install(hs.stage());
    const pf::Rectangle visible = hs.stage().visibleArea();
    EXPECT_NEAR(visible.y, 159, 1);
    EXPECT_NEAR(visible.bottom(), 1119, 1);
    // The second round also shows that a closed advert leaves the service able to load and show
    // another.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(ads.loadRewardedVideo("u1", "u2", true));
        hs.advance(0.6);
        ASSERT_TRUE(ads.showing());
        auto panel = pf::AdPanel::current();
        for (int i = 0; i < panel->numChildren(); ++i) {
            const pf::Rectangle r = panel->getChildAt(i)->bounds(&hs.stage());
            if (i == 0) continue;  // the background covers the whole window
            EXPECT_GE(r.y, visible.y - 1e-6) << "child " << i;
            EXPECT_LE(r.bottom(), visible.bottom() + 1e-6) << "child " << i;
        }
        if (round == 0) {
            const pf::Rectangle close = panel->closeButton()->bounds(&hs.stage());
            hs.tap(close.x + close.width / 2, close.y + close.height / 2);
        } else {
            pf::KeyboardEvent escape(pf::KeyboardEvent::KEY_DOWN, pf::Keyboard::ESCAPE, 27, false, false, false);
            hs.stage().dispatchEvent(escape);
        }
        EXPECT_FALSE(ads.showing()) << (round == 0 ? "the close button" : "Escape");
        hs.step();
    }
    pf::AdPanel::uninstall();
    ads.reset();
    pf::Juggler::main().purge();
    pf::setLogQuiet(false);
}

}  // namespace
