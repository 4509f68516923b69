/*
 * Checks how Tools fits a fixed design space onto real screens: the wide and square shares, the
 * viewport rectangle, constants blended between a square and a wide value, and the pad set on
 * resize. All of this state is static, so the fixture zeroes the shares and the pad before each
 * test. Building a Tools sets the design size and starts listening to the resize signal. Argument
 * order differs between calls: the ratio takes height first, the viewport and the signal take
 * width first.
 */
#include "engine/utils/Tools.h"

#include <gtest/gtest.h>

namespace {

// The design space as the application entry sets it; restored after each test.
class ScreenRatio : public ::testing::Test {
protected:
    void SetUp() override {
        Tools::howWideIsScreen = 0;
        Tools::howSquareIsScreen = 0;
        Tools::liquidPad = 0;
    }
};

struct ScreenCase {
    int w, h;
    double howWide;
    pf::Rectangle viewport;
};

TEST_F(ScreenRatio, ShapeAndViewportOfCommonScreens) {
    Tools tools(720, 1280, true);
    // The wide share grows from 0 at a height of 4/3 of the width to 1 at 16/9, and taller screens
    // stay at 1. For 600x960 that is (1.6 - 4/3) / (16/9 - 4/3) = 0.6. Its viewport is 600 * 1280
    // / 720 = 1066.67 high, so the top is (960 - 1066.67) / 2 = -53.33, and both are cut to whole
    // numbers.
    const ScreenCase cases[] = {
        {360, 640, 1.0, {0, 0, 360, 640}},
        {480, 640, 0.0, {0, -106, 480, 853}},
        {360, 780, 1.0, {0, 70, 360, 640}},
        {600, 960, 0.6, {0, -53, 600, 1066}},
        {200, 400, 1.0, {0, -66, 200, 533}},
        {720, 1280, 1.0, {0, 0, 720, 1280}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Tools::calculateScreenRatio(c.h, c.w);
        EXPECT_NEAR(Tools::howWideIsScreen, c.howWide, 1e-9);
        EXPECT_DOUBLE_EQ(Tools::howSquareIsScreen, 1 - Tools::howWideIsScreen);
        EXPECT_EQ(Tools::calculateViewportRectangle(c.w, c.h), c.viewport);
    }
}

TEST_F(ScreenRatio, ConstantsInterpolateAndIntegersTruncateTowardZero) {
    EXPECT_EQ(Tools::clampValueByScreenRatio(1160, 1035), 1035);  // before any ratio: square value

    Tools::calculateScreenRatio(960, 600);
    // The share lands a hair above 0.6, and the truncated results depend on it: 1035 + 125 * 0.6
    // reaches 1110 instead of 1109, while -20 * 0.4 stays just short of -8 and is cut to -7.
    EXPECT_GT(Tools::howWideIsScreen, 0.6);
    EXPECT_EQ(Tools::clampValueByScreenRatioInt(1160, 1035), 1110);
    EXPECT_EQ(Tools::clampValueByScreenRatioInt(0, -20), -7);
    EXPECT_GT(Tools::clampValueByScreenRatio(100, 30), 72);
    EXPECT_LT(Tools::clampValueByScreenRatio(100, 30), 72.001);

    Tools::calculateScreenRatio(640, 360);
    EXPECT_EQ(Tools::clampValueByScreenRatioInt(1160, 1035), 1160);
    Tools::calculateScreenRatio(640, 480);
    EXPECT_EQ(Tools::clampValueByScreenRatioInt(0, -20), -20);
}

TEST_F(ScreenRatio, EntryConstantsOnAHalfwayScreen) {
    Tools::howWideIsScreen = 0.5;
    EXPECT_EQ(Tools::clampValueByScreenRatioInt(0, -20), -10);      // score offset
    EXPECT_EQ(Tools::clampValueByScreenRatioInt(534, 555), 544);    // board centre, the half cut off
    EXPECT_DOUBLE_EQ(Tools::clampValueByScreenRatio(2.5, 2.3), 2.4);  // back button scale
}

TEST_F(ScreenRatio, ConstructionSetsDesignSpaceAndResizeSetsPortraitPad) {
    {
        Tools tools(720, 1280, true);
        EXPECT_EQ(Tools::SCREEN_WIDTH, 720);
        EXPECT_EQ(Tools::SCREEN_HEIGHT, 1280);
        EXPECT_TRUE(Tools::IS_PORTRAIT);
        // The offset is the design width minus the square width, 720 - 960. The portrait pad is
        // half of it, whatever the shape of the screen.
        EXPECT_EQ(Tools::LIQUID_MAX_OFFSET, -240);
        EXPECT_EQ(Tools::SQUARE_RATIO_WIDTH, 960);
        EXPECT_EQ(Tools::liquidPad, 0);
        for (auto [w, h] : {std::pair{360, 640}, {1280, 720}, {500, 500}}) {
            Tools::s_resize.dispatch(w, h);
            EXPECT_EQ(Tools::liquidPad, -120) << w << "x" << h;
        }
    }
    Tools::liquidPad = 7;
    Tools::s_resize.dispatch(360, 640);  // the object is gone; nothing listens any more
    EXPECT_EQ(Tools::liquidPad, 7);
}

TEST_F(ScreenRatio, LandscapeDesignViewportAndPad) {
    Tools tools(1280, 720, false);
    EXPECT_EQ(Tools::LIQUID_MAX_OFFSET, 320);
    // The width is 768 * 1280 / 720 = 1365.33, so the left edge is (1024 - 1365.33) / 2 = -170.67,
    // cut to -170.
    EXPECT_EQ(Tools::calculateViewportRectangle(1024, 768), (pf::Rectangle{-170, 0, 1365, 768}));
    EXPECT_EQ(Tools::calculateViewportRectangle(1920, 1080), (pf::Rectangle{0, 0, 1920, 1080}));
    Tools::s_resize.dispatch(1024, 768);
    EXPECT_EQ(Tools::liquidPad, 160);
    Tools::s_resize.dispatch(1920, 1080);
    EXPECT_EQ(Tools::liquidPad, 0);
    // The design size is static, so a portrait Tools built last leaves portrait values for the
    // tests that follow.
    Tools landscapeDone(720, 1280, true);
}

}  // namespace
