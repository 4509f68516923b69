// The free-drag mode's arithmetic on its own: where the spreads lay pieces, which saved puzzles can be
// restored, the numbers of the drag input, the tray's slots and insertion rule, and the magnet's choice.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/view/common/PieceOutline.h"
#include "game/model/data/PuzzleSaveData.h"
#include "game/view/puzzle/FreeDragRules.h"
#include "game/view/puzzle/HelperRules.h"
#include "game/view/puzzle/SpreadSpots.h"
#include "game/view/puzzle/Tray.h"

namespace {

using SpreadSpots::Spot;

// The board of the test picture (480 by 720) at the default scale 1.45, around the default centre.
constexpr int kCentreX = 360, kCentreY = 534, kWidth = 696, kHeight = 1044;

size_t distinct(const std::vector<Spot>& spots) {
    std::set<std::pair<double, double>> seen;
    for (auto& s : spots) seen.insert({s.x, s.y});
    return seen.size();
}

TEST(SpreadSpots, EveryPieceOfTheEdgeSpreadHasASpotOfItsOwn) {
    EXPECT_EQ(SpreadSpots::edgeWalkSpots({}), 55);
    const auto all96 = SpreadSpots::edges(96, kCentreX, kCentreY, kWidth, kHeight, 87);
    for (int count : {1, 10, 24, 54, 55, 56, 96}) {
        const double pw = 696.0 / (count <= 24 ? 4 : count <= 54 ? 6 : 8);
        const auto spots = SpreadSpots::edges(count, kCentreX, kCentreY, kWidth, kHeight, pw);
        EXPECT_EQ(spots.size(), size_t(count)) << count;
        EXPECT_EQ(distinct(spots), size_t(count)) << count;
    }
    // The extension only adds spots: a puzzle of up to 55 pieces lies exactly where the walk puts it.
    const auto all55 = SpreadSpots::edges(55, kCentreX, kCentreY, kWidth, kHeight, 87);
    for (size_t k = 0; k < all55.size(); ++k) {
        EXPECT_EQ(all96[k].x, all55[k].x) << k;
        EXPECT_EQ(all96[k].y, all55[k].y) << k;
    }
}

TEST(SpreadSpots, SpotsAreBroughtInsideTheAreaKeepingTheirOrderAndSpacing) {
    const SpreadSpots::Area screen{.x = 0, .y = 0, .width = 720, .height = 1280};
    struct Case {
        const char* name;
        std::vector<Spot> in;
        std::vector<Spot> out;
    };
    const Case cases[] = {
        {"inside stays put", {{200, 300}, {500, 900}}, {{200, 300}, {500, 900}}},
        {"narrow but off the left is moved in", {{-50, 300}, {50, 300}}, {{100, 300}, {200, 300}}},
        {"too wide is shrunk onto the area", {{-300, 300}, {360, 300}, {1700, 300}}, {{100, 300}, {272, 300}, {620, 300}}},
        {"too tall and off the bottom", {{360, 0}, {360, 2000}}, {{360, 100}, {360, 1180}}},
    };
    for (const Case& c : cases) {
        const auto got = SpreadSpots::fitInto(c.in, screen, 100);
        ASSERT_EQ(got.size(), c.out.size()) << c.name;
        for (size_t k = 0; k < got.size(); ++k) {
            EXPECT_NEAR(got[k].x, c.out[k].x, 1e-9) << c.name << " " << k;
            EXPECT_NEAR(got[k].y, c.out[k].y, 1e-9) << c.name << " " << k;
        }
    }
    // The shipped layout of 96 pieces, which reaches far beyond the screen, keeps 96 distinct spots.
    const auto fitted = SpreadSpots::fitInto(SpreadSpots::edges(96, kCentreX, kCentreY, kWidth, kHeight, 87), screen, 60);
    EXPECT_EQ(distinct(fitted), 96u);
    for (auto& s : fitted) {
        EXPECT_GE(s.x, 60);
        EXPECT_LE(s.x, 660);
        EXPECT_GE(s.y, 60);
        EXPECT_LE(s.y, 1220);
    }
    // An area narrower than a piece: every spot on its centre line, none outside.
    const auto squeezed = SpreadSpots::fitInto({{0, 0}, {900, 0}}, {.x = 0, .y = 0, .width = 100, .height = 1280}, 80);
    EXPECT_EQ(squeezed[0].x, 50);
    EXPECT_EQ(squeezed[1].x, 50);
}

TEST(SpreadSpots, TheEdgeWalkTakesTheSideColumnsThenSpiralsInwardClockwise) {
    // 87-point cells: steps of 100 across and 121 down, the walk's corner at (-141, -3).
    const auto spots = SpreadSpots::edges(96, kCentreX, kCentreY, kWidth, kHeight, 87);
    const struct {
        int k;
        double x, y;
    } cases[] = {
        {0, -141, 481},  {4, -141, -3},  // the left column, bottom spot first
        {5, 859, 481},   {9, 859, -3},   // the right column
        {10, -41, -3},   {18, 759, -3},  // the spiral's top row, left to right
        {19, 759, 118},  {22, 759, 481},  // down its right side
        {23, 659, 481},  {30, -41, 481},  // back along its bottom row
        {31, -41, 360},  {54, 559, 239},  // up the left side, ending in the middle
        {55, -141, 602}, {65, 859, 602}, {66, -141, 723},  // then further rows below
    };
    for (auto& c : cases) {
        EXPECT_DOUBLE_EQ(spots[size_t(c.k)].x, c.x) << c.k;
        EXPECT_DOUBLE_EQ(spots[size_t(c.k)].y, c.y) << c.k;
    }
}

TEST(SpreadSpots, TheWorkAreaSpiralCoversItsCellsOnceAndSurvivesOneColumnOrRow) {
    // Three by two cells of 100 points; the 20 spare points across spread the columns to the edges.
    const auto spots = SpreadSpots::workAreaSpiral(6, 10, 20, 320, 200, 100, 100);
    const Spot expected[] = {{60, 70}, {170, 70}, {280, 70}, {280, 170}, {170, 170}, {60, 170}};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_DOUBLE_EQ(spots[k].x, expected[k].x) << k;
        EXPECT_DOUBLE_EQ(spots[k].y, expected[k].y) << k;
    }
    EXPECT_EQ(distinct(SpreadSpots::workAreaSpiral(20, 0, 0, 500, 400, 100, 100)), 20u);

    const struct {
        double width, height;
        size_t cells;
    } narrow[] = {{150, 350, 3}, {350, 150, 3}, {50, 50, 1}};
    for (auto& n : narrow) {
        const auto s = SpreadSpots::workAreaSpiral(4, 0, 0, n.width, n.height, 100, 100);
        ASSERT_EQ(s.size(), 4u);
        for (auto& spot : s) {
            EXPECT_TRUE(std::isfinite(spot.x) && std::isfinite(spot.y)) << n.width << "x" << n.height;
        }
        EXPECT_EQ(distinct(s), n.cells) << n.width << "x" << n.height;
    }
}

TEST(SpreadSpots, ASavedPuzzleIsRestoredOnlyWhenItFits) {
    PuzzleSaveData saved;
    saved.piecesAmount = 24;
    saved.rotation = 1;
    saved.piecesSaveData.resize(24);
    PuzzleSaveData fewer = saved;
    fewer.piecesSaveData.resize(23);
    const struct {
        const PuzzleSaveData* saved;
        int pieces;
        bool rotation, post, fits;
    } cases[] = {
        {&saved, 24, true, false, true},
        {&saved, 54, true, false, false},   // another piece count
        {&saved, 24, false, false, false},  // saved with rotation, played without
        {&saved, 24, true, true, false},    // a post-puzzle level never restores
        {&fewer, 24, true, false, false},   // a damaged record that misses a piece
        {nullptr, 24, true, false, false},
    };
    for (auto& c : cases)
        EXPECT_EQ(SpreadSpots::savedPuzzleFits(c.saved, c.pieces, c.rotation, c.post), c.fits)
            << c.pieces << " " << c.rotation << " " << c.post;
}

TEST(FreeDragRules, ReachGuardAndTrayMoves) {
    EXPECT_EQ(FreeDragRules::hitReach(87, false), 48);
    EXPECT_EQ(FreeDragRules::hitReach(87, true), 43);
    EXPECT_TRUE(FreeDragRules::withinReach(148, 52, 100, 100, 48));
    EXPECT_FALSE(FreeDragRules::withinReach(149, 100, 100, 100, 48));

    EXPECT_TRUE(FreeDragRules::trayPressTooSoon(1249, 1000));
    EXPECT_FALSE(FreeDragRules::trayPressTooSoon(1250, 1000));

    using FreeDragRules::TrayTouch;
    const struct {
        double dx, dy;
        TrayTouch expected;
    } moves[] = {{5, 3, TrayTouch::Lift}, {5, 1, TrayTouch::LetGo}, {3, 2, TrayTouch::Hold}, {0, -3, TrayTouch::Lift},
                 {-4, 0, TrayTouch::LetGo}};
    for (auto& m : moves) EXPECT_EQ(FreeDragRules::trayTouchMove(m.dx, m.dy), m.expected) << m.dx << "," << m.dy;

    EXPECT_FALSE(FreeDragRules::strayedFromTap(100, 100, 107, 100));
    EXPECT_TRUE(FreeDragRules::strayedFromTap(100, 100, 105, 105));
}

TEST(FreeDragRules, AQuickTapTurnsTheCluster) {
    FreeDragRules::Release base;
    base.allowRotation = true;
    base.rotationOn = true;
    base.pressedAt = 10000;
    base.now = 10179;
    base.lastJoinAt = 9600;
    base.clusterSize = 3;
    const struct {
        const char* what;
        void (*change)(FreeDragRules::Release&);
        bool turns;
    } cases[] = {
        {"a quick tap long after the last join", [](FreeDragRules::Release&) {}, true},
        {"held 180 ms", [](FreeDragRules::Release& r) { r.now = 10180; }, false},
        {"strayed", [](FreeDragRules::Release& r) { r.allowRotation = false; }, false},
        {"a level without rotation", [](FreeDragRules::Release& r) { r.rotationOn = false; }, false},
        {"a cluster just joined", [](FreeDragRules::Release& r) { r.lastJoinAt = 9679; }, false},
        {"a single piece just joined", [](FreeDragRules::Release& r) { r.lastJoinAt = 10100, r.clusterSize = 1; }, true},
        {"a piece lifted out of the tray", [](FreeDragRules::Release& r) { r.pressedAt = 0, r.now = 100; }, false},
    };
    for (auto& c : cases) {
        FreeDragRules::Release r = base;
        c.change(r);
        EXPECT_EQ(FreeDragRules::releaseTurns(r), c.turns) << c.what;
    }
}

TEST(TrayGeometry, SlotsEndMarkerAndWhereAPieceGoes) {
    const TrayGeometry g{.cellWidth = 100};
    EXPECT_DOUBLE_EQ(g.slotWidth(), 120);
    EXPECT_DOUBLE_EQ(g.height(), 134);
    EXPECT_DOUBLE_EQ(g.slotCentreX(0), 217);
    EXPECT_DOUBLE_EQ(g.slotCentreX(2), 477);
    EXPECT_DOUBLE_EQ(g.slotCentreY(), 67);
    EXPECT_DOUBLE_EQ(g.endMarkerX(3), 710);

    const std::vector<double> markerLast = {217, 347, 477, 710};
    const std::vector<double> markerFirst = {710, 217, 347, 477};
    const struct {
        const std::vector<double>* children;
        double x;
        int index;
    } cases[] = {
        {&markerLast, 100, 0},   // left of the first piece: first
        {&markerLast, 300, 1},   // between two pieces
        {&markerLast, 347, 1},   // on a piece's centre: before it
        {&markerLast, 600, 3},   // right of the last piece, left of the end marker: last
        {&markerLast, 900, 0},   // past the end marker: first
        {&markerFirst, 600, 0},  // the end marker moved to the front: right of the last piece is first
        {&markerFirst, 300, 2},
    };
    for (auto& c : cases) EXPECT_EQ(TrayGeometry::insertionIndex(*c.children, c.x), c.index) << c.x;
}

TEST(HelperRules, TheMagnetPairsTwoSinglePiecesFirstThenAnyOpenSide) {
    // Three columns by two rows; pieces 0 and 1 are joined.
    using HelperRules::PieceState;
    std::vector<PieceState> pieces(6);
    pieces[0] = {2, {false, true, false, false}};
    pieces[1] = {2, {false, false, false, true}};
    const std::vector<int> shuffled = {1, 4, 0, 2, 5, 3};
    // Piece 1 is in a cluster, so 4 comes first; its left neighbour 3 is single.
    EXPECT_EQ(HelperRules::magnetPair(shuffled, pieces, 3), std::make_pair(4, 3));

    // No single piece has a single neighbour: the first open side of any piece, left first.
    std::vector<PieceState> clusters(6);
    const int L = PieceOutline::SIDE_LEFT, R = PieceOutline::SIDE_RIGHT, T = PieceOutline::SIDE_TOP,
              B = PieceOutline::SIDE_BOTTOM;
    auto join = [&](int a, int sideA, int b, int sideB) {
        clusters[size_t(a)].joined[size_t(sideA)] = true;
        clusters[size_t(b)].joined[size_t(sideB)] = true;
    };
    join(0, R, 1, L);
    join(3, R, 4, L);
    join(0, B, 3, T);
    join(1, B, 4, T);
    join(2, B, 5, T);
    for (int i : {0, 1, 3, 4}) clusters[size_t(i)].clusterSize = 4;
    for (int i : {2, 5}) clusters[size_t(i)].clusterSize = 2;
    EXPECT_EQ(HelperRules::magnetPair(shuffled, clusters, 3), std::make_pair(1, 2));

    join(1, R, 2, L);
    join(4, R, 5, L);
    EXPECT_FALSE(HelperRules::magnetPair(shuffled, clusters, 3).has_value());
}

}  // namespace
