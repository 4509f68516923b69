/*
 * Checks the outline of a puzzle piece as plain geometry, with no display. Sides run clockwise
 * from the top with y pointing down, and each side's segments hold only the points after its start
 * corner. The tests take the segments of single sides, compare the sides of two neighbours through
 * flatten and expectSame, check how sides shift when a piece is turned, and finally replay the
 * segments into a recording sink.
 */
#include "engine/view/common/PieceOutline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using O = PieceOutline;

namespace {

// The pen's path through a side: its start corner, then every control and end point in order.
std::vector<O::Point> flatten(int side, int kind, double w, double h, double offX = 0, double offY = 0) {
    std::vector<O::Point> pts;
    O::Point s = O::startCorner(side, w, h);
    pts.push_back({s.x + offX, s.y + offY});
    for (const auto& seg : O::sideSegments(side, kind, w, h)) {
        // A segment stores its control points and then its end, so a line has 1 point, a quadratic
        // 2 and a cubic 3. With the start corner a straight side gives 2 points and a five-curve
        // side 1 + 2 + 3 + 3 + 3 + 2 = 14.
        const int n = seg.kind == O::Segment::Line ? 1 : seg.kind == O::Segment::Quadratic ? 2 : 3;
        for (int i = 0; i < n; ++i) pts.push_back({seg.p[i].x + offX, seg.p[i].y + offY});
    }
    return pts;
}

void expectSame(const std::vector<O::Point>& a, const std::vector<O::Point>& b) {
    // The sizes must match before the loop, which indexes b by the length of a.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR(a[i].x, b[i].x, 1e-9) << "point " << i;
        EXPECT_NEAR(a[i].y, b[i].y, 1e-9) << "point " << i;
    }
}

}  // namespace

TEST(PieceOutline, SquarePieceTracesItsCellWithFourLines) {
    const double w = 80, h = 60;
    std::vector<O::Point> ends;
    for (int side = 0; side < 4; ++side) {
        auto segs = O::sideSegments(side, O::TYPE_STRAIGHT, w, h);
        ASSERT_EQ(segs.size(), 1u);
        EXPECT_EQ(segs[0].kind, O::Segment::Line);
        ends.push_back(segs[0].end());
    }
    // Each line ends where the next side starts: (80, 0), (80, 60), (0, 60) and back to (0, 0).
    EXPECT_EQ(ends, (std::vector<O::Point>{{w, 0}, {w, h}, {0, h}, {0, 0}}));
}

TEST(PieceOutline, TabIsFiveCurvesWithAFinerHeadAndEndsOnTheCorner) {
    auto segs = O::sideSegments(O::SIDE_RIGHT, O::TYPE_MALE, 100, 100);
    ASSERT_EQ(segs.size(), 5u);
    std::vector<O::Segment::Kind> kinds;
    std::vector<double> tolerances;
    for (auto& s : segs) {
        kinds.push_back(s.kind);
        tolerances.push_back(s.tolerance);
    }
    EXPECT_EQ(kinds, (std::vector<O::Segment::Kind>{O::Segment::Quadratic, O::Segment::Cubic, O::Segment::Cubic,
                                                     O::Segment::Cubic, O::Segment::Quadratic}));
    EXPECT_EQ(tolerances, (std::vector<double>{0.6, 0.6, 0.4, 0.6, 0.6}));
    EXPECT_EQ(segs.back().end(), (O::Point{100, 100}));
    // The head's furthest point, in the middle of the side, reaches a little over 0.31 of the cell.
    const auto& head = segs[2];
    // A cubic at its halfway parameter is (start + 3 * control 1 + 3 * control 2 + end) / 8, and
    // its start is the end of the curve before. With ends at 120 and controls at 135 that is (240
    // + 810) / 8 = 131.25.
    const double mid = (head.p[0].x * 3 + head.p[1].x * 3 + segs[1].end().x + head.p[2].x) / 8;
    EXPECT_NEAR(mid, 100 * (1.25 - 0.05 + 3 * (1.40 - 0.05)) / 4, 1e-9);
    EXPECT_GT(mid, 131);
}

TEST(PieceOutline, DepthFollowsTheCellExtentAcrossAndPositionAlongOnAnOblongCell) {
    // Unequal width and height expose a swap of the two axes: the top's head control lies 0.35 *
    // 60 = 21 above the cell, the left's 0.35 * 90 = 31.5 outside it.
    const double w = 90, h = 60;
    auto top = O::connectorPoints(O::SIDE_TOP, O::TYPE_MALE, w, h);
    EXPECT_NEAR(top[0].x, 0.30 * w, 1e-9);
    EXPECT_NEAR(top[11].x, 0.70 * w, 1e-9);
    EXPECT_NEAR(top[5].y, -(1.35 - 1) * h, 1e-9);  // above the cell by a fraction of its height
    auto left = O::connectorPoints(O::SIDE_LEFT, O::TYPE_MALE, w, h);
    EXPECT_NEAR(left[5].x, -(1.35 - 1) * w, 1e-9);
    // The left side runs upwards, so 0.30 along it is measured from the bottom corner: y = 0.70 *
    // 60 = 42.
    EXPECT_NEAR(left[0].y, (1 - 0.30) * h, 1e-9);
    auto blank = O::connectorPoints(O::SIDE_BOTTOM, O::TYPE_FEMALE, w, h);
    EXPECT_NEAR(blank[5].y, (2 - 1.35) * h, 1e-9);  // bites into the cell
}

TEST(PieceOutline, MatingSidesOfNeighboursLieOnTheSameCurvesReversed) {
    const double w = 70, h = 50;
    struct Case {
        int side, kind, mateSide, mateKind;
        double mateOffX, mateOffY;
    };
    // The offset moves the neighbour's cell into this piece's coordinates, one width to the right
    // or one height down.
    const Case cases[] = {
        {O::SIDE_RIGHT, O::TYPE_MALE, O::SIDE_LEFT, O::TYPE_FEMALE, w, 0},
        {O::SIDE_RIGHT, O::TYPE_FEMALE, O::SIDE_LEFT, O::TYPE_MALE, w, 0},
        {O::SIDE_BOTTOM, O::TYPE_MALE, O::SIDE_TOP, O::TYPE_FEMALE, 0, h},
        {O::SIDE_BOTTOM, O::TYPE_FEMALE, O::SIDE_TOP, O::TYPE_MALE, 0, h},
    };
    for (const auto& c : cases) {
        auto mine = flatten(c.side, c.kind, w, h);
        auto mate = flatten(c.mateSide, c.mateKind, w, h, c.mateOffX, c.mateOffY);
        // Both pieces are traced clockwise, so a shared edge is walked in opposite directions: the
        // right side goes from (70, 0) to (70, 50), the neighbour's shifted left side from (70,
        // 50) to (70, 0).
        std::reverse(mate.begin(), mate.end());
        SCOPED_TRACE(c.side * 10 + c.kind);
        expectSame(mine, mate);
    }
}

TEST(PieceOutline, ScreenSideOfATurnedPiece) {
    // Rows are screen sides, and each further rotation step moves one side back around the piece,
    // wrapping from top to left. After one step the screen's right shows the piece's own top.
    const int expected[4][4] = {
        // rotation 0, 1, 2, 3
        {O::SIDE_TOP, O::SIDE_LEFT, O::SIDE_BOTTOM, O::SIDE_RIGHT},
        {O::SIDE_RIGHT, O::SIDE_TOP, O::SIDE_LEFT, O::SIDE_BOTTOM},
        {O::SIDE_BOTTOM, O::SIDE_RIGHT, O::SIDE_TOP, O::SIDE_LEFT},
        {O::SIDE_LEFT, O::SIDE_BOTTOM, O::SIDE_RIGHT, O::SIDE_TOP},
    };
    for (int screen = 0; screen < 4; ++screen)
        for (int r = 0; r < 4; ++r) EXPECT_EQ(O::shiftSideByGivenRotation(screen, r), expected[screen][r]);
}

namespace {
// Keeps just the kind of each call and drops the coordinates, which the tests above check on the
// segments.
struct RecordingSink : O::Sink {
    std::vector<std::string> calls;
    void lineTo(double, double) override { calls.push_back("line"); }
    void quadraticTo(double, double, double, double, double) override { calls.push_back("quad"); }
    void cubicTo(double, double, double, double, double, double, double) override { calls.push_back("cubic"); }
};
}  // namespace

TEST(PieceOutline, TraceSendsEachStepToTheSink) {
    RecordingSink sink;
    O::traceSide(sink, O::SIDE_TOP, O::TYPE_STRAIGHT, 10, 10);
    O::traceSide(sink, O::SIDE_LEFT, O::TYPE_FEMALE, 10, 10);
    // Both traces append to one list: the straight top gives the first entry, the blank on the
    // left the other five.
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"line", "quad", "cubic", "cubic", "cubic", "quad"}));
}
