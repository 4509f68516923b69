/*
 * Checks the board's arithmetic on plain numbers, with no board or window built. The joining,
 * neighbour, start-count and tap rules are static functions called directly, while the cell and
 * snap rules need a grid object whose corner, cell size, columns and rows are filled in first.
 */
#include "engine/view/common/PieceOutline.h"
#include "game/view/puzzle/BoardGeometry.h"

#include <gtest/gtest.h>

using G = BoardGeometry;
using O = PieceOutline;

TEST(BoardGeometry, JoinTestIsStrictAtSeventeenPointsOnEverySide) {
    const double pw = 87, ph = 87, px = 300, py = 500;
    struct Case {
        int side;
        double dx, dy;  // the neighbour's place relative to the piece
    };
    // y grows downward, so the top neighbour lies at -ph. The left neighbour belongs at x 300 - 87
    // = 213.
    const Case sides[] = {{O::SIDE_LEFT, -pw, 0}, {O::SIDE_RIGHT, pw, 0}, {O::SIDE_TOP, 0, -ph}, {O::SIDE_BOTTOM, 0, ph}};
    for (const auto& c : sides) {
        SCOPED_TRACE(c.side);
        EXPECT_TRUE(G::joinFits(c.side, px, py, px + c.dx, py + c.dy, pw, ph));
        for (double off : {16.9, -16.9}) {
            EXPECT_TRUE(G::joinFits(c.side, px, py, px + c.dx + off, py + c.dy, pw, ph));
            EXPECT_TRUE(G::joinFits(c.side, px, py, px + c.dx, py + c.dy + off, pw, ph));
        }
        for (double off : {17.0, -17.0}) {
            EXPECT_FALSE(G::joinFits(c.side, px, py, px + c.dx + off, py + c.dy, pw, ph));
            EXPECT_FALSE(G::joinFits(c.side, px, py, px + c.dx, py + c.dy + off, pw, ph));
        }
    }
}

TEST(BoardGeometry, JoinTestUsesWidthAcrossAndHeightDownOnOblongCells) {
    EXPECT_TRUE(G::joinFits(O::SIDE_RIGHT, 0, 0, 100, 0, 100, 50));
    // The neighbour stands 50 points short of its place at 100; it would fit only if the height
    // were used across.
    EXPECT_FALSE(G::joinFits(O::SIDE_RIGHT, 0, 0, 50, 0, 100, 50));
    EXPECT_TRUE(G::joinFits(O::SIDE_BOTTOM, 0, 0, 0, 50, 100, 50));
}

TEST(BoardGeometry, NeighboursStayInTheirRow) {
    const int C = 6, N = 54;
    // Index 5 exists but ends the row above, so a plain 6 - 1 would pair pieces from opposite
    // edges.
    EXPECT_EQ(G::leftOf(6, C, N), G::NO_PIECE);
    EXPECT_EQ(G::rightOf(5, C, N), G::NO_PIECE);
    EXPECT_EQ(G::topOf(0, C, N), G::NO_PIECE);
    EXPECT_EQ(G::leftOf(0, C, N), G::NO_PIECE);
    EXPECT_EQ(G::rightOf(53, C, N), G::NO_PIECE);
    EXPECT_EQ(G::bottomOf(53, C, N), G::NO_PIECE);
    EXPECT_EQ(G::topOf(7, C, N), 1);
    EXPECT_EQ(G::bottomOf(7, C, N), 13);
    EXPECT_EQ(G::leftOf(7, C, N), 6);
    EXPECT_EQ(G::rightOf(7, C, N), 8);
}

TEST(BoardGeometry, ThirtyPercentStartInPlace) {
    // The share is rounded up: 24 * 0.3 = 7.2 gives 8, and 54 * 0.3 = 16.2 gives 17.
    EXPECT_EQ(G::placedAtStart(24), 8);
    EXPECT_EQ(G::placedAtStart(54), 17);
    EXPECT_EQ(G::placedAtStart(96), 29);
}

TEST(BoardGeometry, TapSquareIsClosedAndUsesTheCellWidthOnBothAxes) {
    // 80-point cells at 1.45: 58 points either way.
    const int t = G::tapTolerance(80, 1.45);
    EXPECT_EQ(t, 58);
    EXPECT_TRUE(G::inTapSquare(300 + t, 400 - t, 300, 400, t));
    EXPECT_TRUE(G::inTapSquare(300 - t, 400 + t, 300, 400, t));
    EXPECT_FALSE(G::inTapSquare(300 + t + 1, 400, 300, 400, t));
    EXPECT_FALSE(G::inTapSquare(300, 400 - t - 1, 300, 400, t));
    // An oblong cell 80 wide and 120 high still uses half the width down.
    const int tall = G::tapTolerance(80, 1.0);
    // The tolerance is 40, so 41 down misses, though half the height, 60, would take it.
    EXPECT_FALSE(G::inTapSquare(0, 41, 0, 0, tall));
}

TEST(BoardGeometry, NativePressIsMappedThroughTheViewportAndTruncated) {
    // The viewport starts at x 10 and shows 720 design points in 360: (110.9 - 10) * 2 = 201.8,
    // cut to 201.
    auto p = G::nativeToDesign(110.9, 75, 10, 0, 360, 640, 720, 1280);
    EXPECT_EQ(p.x, 201);
    EXPECT_EQ(p.y, 150);
    auto outside = G::nativeToDesign(9, 0, 10, 0, 360, 640, 720, 1280);
    EXPECT_EQ(outside.x, -2);  // truncation toward zero, not down
}

TEST(BoardGeometry, CellCentreIsExactlyWhereTheSnapFindsNoOffset) {
    G g;
    g.cornerX = 360 - 480 * 1.45 / 2;
    g.cornerY = 534 - 720 * 1.45 / 2;
    g.cellWidth = 60 * 1.45;
    g.cellHeight = 60 * 1.45;
    g.columns = 8;
    g.rows = 12;
    for (int i = 0; i < 96; ++i) {
        auto c = g.cellCentre(i);
        auto s = g.snapCell(c.x, c.y, 480 * 1.45, 720 * 1.45);
        ASSERT_TRUE(s.has_value());
        EXPECT_EQ(s->column, g.column(i));
        EXPECT_EQ(s->row, g.row(i));
        // Compared with exactly 0.0, so cellCentre and snapCell must agree without a rounding
        // difference.
        EXPECT_EQ(s->offsetX, 0.0);
        EXPECT_EQ(s->offsetY, 0.0);
    }
    EXPECT_FALSE(g.snapCell(g.cornerX - 1, g.cornerY + 10, 480 * 1.45, 720 * 1.45).has_value());
    // Seventeen points off the centre is too far for the snap.
    auto c = g.cellCentre(9);
    // Half a cell is 43.5 points, so this point is still in cell 9: the distance refuses it, not a
    // change of column.
    EXPECT_FALSE(g.snapCell(c.x + 17, c.y, 480 * 1.45, 720 * 1.45).has_value());
    EXPECT_TRUE(g.snapCell(c.x + 16.5, c.y, 480 * 1.45, 720 * 1.45).has_value());
}
