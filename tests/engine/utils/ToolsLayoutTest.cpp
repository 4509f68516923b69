/*
 * Checks the Tools helpers that place and adjust display objects: centring on the design space,
 * cutting sizes and pivots to whole numbers, and shifting registered objects when the screen is
 * resized. The fixture holds a portrait 720x1280 Tools, and one test swaps it for a landscape one.
 */
#include "engine/utils/LiquidObject.h"
#include "engine/utils/Tools.h"

#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"

#include <gtest/gtest.h>

namespace {

class ToolsLayout : public ::testing::Test {
protected:
    void SetUp() override { tools = std::make_unique<Tools>(720, 1280, true); }
    // The Tools goes first, which ends its resize handling; the list and the pad are static and
    // would otherwise carry over into the next test.
    void TearDown() override {
        tools.reset();
        Tools::liquidObjects.clear();
        Tools::liquidPad = 0;
    }
    std::unique_ptr<Tools> tools;
};

TEST_F(ToolsLayout, CenterPlacesBoundsOnTheDesignSpace) {
    struct Case {
        double pivotX, pivotY;
        bool centerPivot;
        double x, y;
    };
    // With no pivot the position is the top left corner: (720 - 100) / 2 = 310 and (1280 - 50) / 2
    // = 615. A pivot of 50, 25 is added on top, giving 360 and 640.
    for (const Case& c : {Case{0, 0, false, 310, 615}, Case{50, 25, false, 360, 640}, Case{0, 0, true, 410, 665}}) {
        auto quad = std::make_shared<pf::Quad>(100, 50);
        quad->setPivotX(c.pivotX);
        quad->setPivotY(c.pivotY);
        Tools::center(*quad, c.centerPivot);
        EXPECT_EQ(quad->x(), c.x);
        EXPECT_EQ(quad->y(), c.y);
    }
    auto empty = std::make_shared<pf::Sprite>();
    Tools::center(*empty);
    EXPECT_EQ(empty->x(), 360);
    EXPECT_EQ(empty->y(), 640);

    auto onlyX = std::make_shared<pf::Quad>(100, 50);
    onlyX->setY(7);
    // The last argument replaces the measured width: (720 - 200) / 2 = 260 instead of 310.
    Tools::center(*onlyX, false, true, false, 200);
    EXPECT_EQ(onlyX->x(), 260);
    EXPECT_EQ(onlyX->y(), 7);
}

TEST_F(ToolsLayout, RoundAllTruncatesSizeAndPivot) {
    auto quad = std::make_shared<pf::Quad>(10.7, 20.2);
    quad->setPivotX(5.35);
    quad->setPivotY(10.1);
    Tools::roundAll(*quad);
    EXPECT_EQ(quad->width(), 10);
    EXPECT_EQ(quad->height(), 20);
    EXPECT_EQ(quad->pivotX(), 5);
    EXPECT_EQ(quad->pivotY(), 10);
    Tools::setVisible(nullptr, false);
    Tools::setVisible(quad, false);
    EXPECT_FALSE(quad->visible());
}

TEST_F(ToolsLayout, LiquidObjectsMoveOnlyInALandscapeDesign) {
    auto left = std::make_shared<pf::Sprite>();
    auto right = std::make_shared<pf::Sprite>();
    left->setX(10.9);
    right->setX(700);
    Tools::liquify(left, "left");
    Tools::liquify(right, "elsewhere");
    Tools::s_resize.dispatch(360, 640);
    EXPECT_EQ(left->x(), 10.9);
    EXPECT_EQ(right->x(), 700);

    tools = std::make_unique<Tools>(1280, 720, false);
    Tools::s_resize.dispatch(1024, 768);
    // The registered x of 10.9 is cut to 10 before the pad of 160 is added. A side other than
    // "left" moves the opposite way.
    EXPECT_EQ(left->x(), 10 + 160);
    EXPECT_EQ(right->x(), 700 - 160);
    tools = std::make_unique<Tools>(720, 1280, true);
}

}  // namespace
