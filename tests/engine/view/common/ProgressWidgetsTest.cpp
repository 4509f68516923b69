/*
 * These tests check the geometry that turns a progress value into a visible part of a picture. The
 * bar resizes a mask quad over its fill and moves an optional tip along the edge, while the
 * circular gauge shows or hides a clockwise sector built from two halves. Each test sets a
 * progress value and reads the resulting display objects directly, or probes them with hit tests.
 * No time has to pass, because setting the value updates the layout at once.
 */
#include "engine/view/common/CircularProgressMask.h"
#include "engine/view/common/ProgressBar.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/render/Texture.h"
#include "support/HeadlessStage.h"
#include "support/SignalWatcher.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

struct ProgressWidgetsTest : ::testing::Test {
    HeadlessStage hs;
};

TEST_F(ProgressWidgetsTest, BarMasksTheFillFractionAndCapsAtOne) {
    ProgressBar bar(pf::Texture::fromColor(200, 20, 0x00ff00), false, true);
    SignalWatcher percent(bar.s_on_progress);
    // The width is 200 * 0.257 = 51.4. The reported percentage is cut down, not rounded: 25.7
    // gives 25.
    bar.set_prog(0.257);
    EXPECT_DOUBLE_EQ(bar.clipQuad->quadWidth(), 200 * 0.257);
    EXPECT_DOUBLE_EQ(bar.clipQuad->quadHeight(), 22);
    EXPECT_EQ(percent.lastValue(), 25);
    bar.set_prog(1.4);
    EXPECT_DOUBLE_EQ(bar.get_prog(), 1.0);
    EXPECT_DOUBLE_EQ(bar.clipQuad->quadWidth(), 200);
    EXPECT_EQ(percent.lastValue(), 100);
    EXPECT_EQ(bar.bar->mask(), bar.clipQuad);
    EXPECT_FALSE(bar.touchable());
}

TEST_F(ProgressWidgetsTest, VerticalBarFillsFromTheBottom) {
    ProgressBar bar(pf::Texture::fromColor(20, 200, 0x00ff00), true);
    bar.set_prog(0.25);
    // The mask is 200 * 0.25 = 50 high, so its top has to sit at 200 - 50 = 150 for the fill to
    // grow upwards from the bottom.
    EXPECT_DOUBLE_EQ(bar.clipQuad->y(), 150);
    EXPECT_DOUBLE_EQ(bar.clipQuad->quadHeight(), 50);
    EXPECT_DOUBLE_EQ(bar.clipQuad->quadWidth(), 20);
}

TEST_F(ProgressWidgetsTest, TipHidesAtTheEndsAndShrinksInTheRampZones) {
    ProgressBar bar(pf::Texture::fromColor(200, 20, 0x00ff00));
    bar.setBarTip("no_such_tip");
    ASSERT_TRUE(bar.barTip);
    EXPECT_EQ(bar.barTip->parent(), &bar);
    struct Case {
        double p;
        bool visible;
        double scaleY;
    };
    // The tip grows over a ramp at each end and is hidden right at the ends. The values fit a
    // default ramp of 0.12: 0.06 / 0.12 = 0.5, and likewise (1 - 0.94) / 0.12 = 0.5, while 0.2
    // lies beyond the ramp and gives full height.
    const Case cases[] = {{0.005, false, 0}, {0.995, false, 0}, {0.06, true, 0.5},
                          {0.94, true, 0.5}, {0.5, true, 1.0},  {0.2, true, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p);
        bar.set_prog(c.p);
        EXPECT_EQ(bar.barTip->visible(), c.visible);
        if (c.visible) {
            EXPECT_NEAR(bar.barTip->scaleY(), c.scaleY, 1e-9);
        }
        // The tip sits 2 units before the fill edge and is moved even while hidden, so at 0.005 it
        // stands at 1 - 2 = -1.
        EXPECT_DOUBLE_EQ(bar.barTip->x(), 200 * c.p - 2);
    }
    // A second tip keeps the first image and takes the new ramp.
    auto first = bar.barTip;
    bar.setBarTip("another_tip", 0.06);
    EXPECT_EQ(bar.barTip, first);
    // With the ramp now 0.06, a value of 0.03 is halfway up it. The earlier ramp would give a
    // scale of 0.25.
    bar.set_prog(0.03);
    EXPECT_NEAR(bar.barTip->scaleY(), 0.5, 1e-9);
}

TEST_F(ProgressWidgetsTest, HighlightLiesInTheMaskedFillAndStartsInvisible) {
    ProgressBar bar(pf::Texture::fromColor(200, 20, 0x00ff00));
    bar.createBarHighlight();
    // Being a child of the fill image, the highlight is clipped by the same mask and cannot show
    // past the filled part.
    EXPECT_EQ(bar.barHighlight->parent(), bar.bar.get());
    EXPECT_EQ(bar.barHighlight->blendMode(), "screen");
    EXPECT_DOUBLE_EQ(bar.barHighlight->alpha(), 0);
}

// Whether the gauge shows its picture at the given clock angle (degrees clockwise from twelve),
// halfway out from the centre.
bool showsAt(CircularProgressMask& gauge, double degrees) {
    const double w = 100, r = 25, a = degrees * std::numbers::pi / 180;
    // The gauge's centre lies at local (25, 0) for a picture 100 wide. The y axis points down, so
    // twelve o'clock is -cos: 90 degrees probes (50, 0) and 180 degrees probes (25, 25).
    return gauge.hitTest(pf::Point(w / 4 + r * std::sin(a), -r * std::cos(a))) != nullptr;
}

TEST_F(ProgressWidgetsTest, CircularMaskShowsAClockwiseSectorFromTwelve) {
    struct Case {
        bool invert;
        double val;
        bool shown[4];  // at 45, 135, 225 and 315 degrees
    };
    // Inverted gauges show the sector and the others hide it. The probes sit in the middle of each
    // quarter, away from the edges: 0.75 ends at 270 degrees, so 225 is inside and 315 is not, and
    // 0.6 ends at 216, just short of 225.
    const Case cases[] = {
        {true, 0.0, {false, false, false, false}},  {true, 0.25, {true, false, false, false}},
        {true, 0.75, {true, true, true, false}},    {true, 1.0, {true, true, true, true}},
        {false, 0.0, {true, true, true, true}},     {false, 0.25, {false, true, true, true}},
        {false, 0.6, {false, false, true, true}},   {false, 1.0, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.invert ? "invert " : "") + std::to_string(c.val));
        CircularProgressMask gauge(pf::Texture::fromColor(100, 100, 0xff0000), c.invert);
        gauge.set_prog(c.val);
        EXPECT_DOUBLE_EQ(gauge.get_prog(), c.val);
        const double angles[] = {45, 135, 225, 315};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(showsAt(gauge, angles[i]), c.shown[i]) << angles[i];
    }
}

TEST_F(ProgressWidgetsTest, CircularMaskTintsBothHalves) {
    CircularProgressMask gauge(pf::Texture::fromColor(100, 100, 0xffffff));
    // Both halves have to take the tint, or the gauge would change colour at the seam between
    // them.
    gauge.set_color(0x123456);
    EXPECT_EQ(gauge.firstHalf->color(), 0x123456u);
    EXPECT_EQ(gauge.secondHalf->color(), 0x123456u);
}

}  // namespace
