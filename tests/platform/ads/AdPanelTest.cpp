#include "HeadlessStage.h"

#include "platform/ads/AdPanel.h"
#include "platform/ads/AdService.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Quad.h"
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

}  // namespace
