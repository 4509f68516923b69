#include <gtest/gtest.h>

#include "game/view/puzzle/parts/BuildPlacement.h"

// The board's centre and scale by the puzzle's flags, from a start-up centre of 534 and a base scale of
// 1.45, for a 480 x 720 picture.
TEST(BuildPlacement, CentreAndScaleByThePuzzlesFlags) {
    struct Case {
        bool tray, big, scaledMode;
        int pieces;
        int centreY;
        double scale;  // 0: fitted into the work area
    } cases[] = {
        {false, false, false, 96, 534, 1.45},         // point-and-click
        {true, true, false, 120, 539, 1.45},          // tray and big
        {true, true, false, 153, 546, 1.45},
        {true, true, false, 190, 546, 1.45},
        {true, true, false, 96, 534, 1.45},
        {true, false, false, 104, 499, 1.45 * 1.2},   // tray, not big
        {true, false, false, 54, 489, 1.45 * 1.1},
        {false, true, false, 96, 580, 0},             // big, not tray: scaled and 46 lower
        {false, false, true, 96, 534, 0},             // scaled mode, not big
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pieces * 10 + c.tray * 4 + c.big * 2 + c.scaledMode);
        const auto placed = BuildPlacement::of(
            {.tray = c.tray, .big = c.big, .scaledMode = c.scaledMode, .pieces = c.pieces, .width = 480, .height = 720},
            {.startupCentreY = 534, .baseScale = 1.45});
        EXPECT_EQ(placed.centreY, c.centreY);
        if (c.scale > 0) {
            EXPECT_DOUBLE_EQ(placed.scale, c.scale);
            EXPECT_FALSE(placed.fitted);
        } else {
            // The work area is 720 - 6 points wide and 550 high; the picture fits its height less 50.
            EXPECT_TRUE(placed.fitted);
            EXPECT_DOUBLE_EQ(placed.areaWidth, 714);
            EXPECT_DOUBLE_EQ(placed.scale, 500.0 / 720.0);
            EXPECT_DOUBLE_EQ(placed.areaY, c.centreY - 275);
        }
    }
}

TEST(BuildPlacement, TheFittedScaleStopsAtItsCap) {
    const auto placed = BuildPlacement::of({.big = true, .pieces = 96, .width = 100, .height = 100},
                                           {.startupCentreY = 534, .maxScaledScale = 0.8});
    EXPECT_DOUBLE_EQ(placed.scale, 0.8);
}
