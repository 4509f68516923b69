#include "BoardFixture.h"

#include "support/SignalWatcher.h"

// The cluster's drop on a built 24-piece board (4 columns, 6 rows); pieces are laid by hand.
class PieceClusterTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        build(24);
        level().start(1);
        host_.texts.clear();
        host_.sounds.clear();
    }
    // Puts a piece on its own cell, plus an offset, without dropping it.
    void lay(int index, double dx = 0, double dy = 0) {
        const auto c = board().geometry().cellCentre(index);
        piece(index).setPosition(c.x + dx, c.y + dy);
    }
    bool dropPiece(int index, bool instant = false) {
        return board().settleDrop(&piece(index), nullptr, instant).joined;
    }
};

TEST_F(PieceClusterTest, NeighbourJoinsWithinSeventeenPointsOnEachSideAndNotAtSeventeen) {
    // Piece 5 (column 1, row 1) has neighbours 4, 6, 1 and 9 on its left, right, top and bottom.
    struct Case {
        int neighbour;
        double dx, dy;
        bool joins;
    };
    const Case cases[] = {
        {4, 16.9, 0, true}, {4, -17, 0, false}, {6, 0, 16.9, true}, {6, 0, -17, false},
        {1, -16.9, 0, true}, {1, 17, 0, false}, {9, 0, -16.9, true}, {9, 0, 17, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.neighbour * 100 + int(c.dx + c.dy));
        level().s_cleanup_puzzle.dispatch();
        build(24);
        lay(5);
        lay(c.neighbour, c.dx, c.dy);
        EXPECT_EQ(dropPiece(5), c.joins);
        EXPECT_EQ(piece(5).cluster == piece(c.neighbour).cluster, c.joins);
    }
}

TEST_F(PieceClusterTest, ClustersOfDifferentRotationsNeverJoin) {
    lay(0);
    lay(1);
    piece(1).cluster->rotation = 1;
    EXPECT_FALSE(dropPiece(0));
    piece(1).cluster->rotation = 0;
    EXPECT_TRUE(dropPiece(0));
}

TEST_F(PieceClusterTest, JointScoresOneThenDoubleInTheComboWindow) {
    lay(0);
    lay(1);
    EXPECT_TRUE(dropPiece(1));
    EXPECT_EQ(level().points, 1);
    EXPECT_EQ(level().get_pieceConnections(), 1);
    ASSERT_EQ(host_.count("fly", "+1"), 1);
    EXPECT_FALSE(host_.texts.back().combo);
    EXPECT_TRUE(level().isCombo);

    lay(2);
    EXPECT_TRUE(dropPiece(2));
    EXPECT_EQ(level().points, 3);
    ASSERT_EQ(host_.count("fly", "+2"), 1);
    EXPECT_TRUE(host_.texts.back().combo);

    // A drop on another piece's cell joins nothing and scores nothing.
    const int before = level().points;
    lay(3, 0, 200);
    EXPECT_FALSE(dropPiece(3));
    EXPECT_EQ(level().points, before);
    EXPECT_FALSE(piece(3).dropShadow);
}

TEST_F(PieceClusterTest, CoinPaidOnceAddsThreePointsAndNoFloatingText) {
    lay(0);
    lay(1);
    lay(4);
    // Piece 0 carries the coin and closes two seams in one drop.
    piece(0).activateCoinBonus(7);
    EXPECT_TRUE(dropPiece(0));
    EXPECT_EQ(level().summary.bonusCoins, 7);
    EXPECT_EQ(piece(0).coinBonusValue, 0);
    EXPECT_EQ(level().points, 2 + 3);
    EXPECT_EQ(host_.count("letters", "+5"), 0);
    EXPECT_EQ(std::count(host_.sounds.begin(), host_.sounds.end(), "sfx_collect_coin"), 1);
}

TEST_F(PieceClusterTest, DropClosingMoreThanFourSeamsFloatsAQuip) {
    for (int i : {0, 1, 4, 5, 6, 9}) lay(i);
    EXPECT_TRUE(dropPiece(5));
    EXPECT_EQ(level().get_pieceConnections(), 6);
    int quips = 0;
    for (const auto& q : PieceCluster::progressQuipsAwesome) quips += host_.count("letters", q);
    EXPECT_EQ(quips, 1);
    EXPECT_NE(std::find(host_.particles.begin(), host_.particles.end(), "ps_magnet"), host_.particles.end());
}

TEST_F(PieceClusterTest, AtTheCapTheJointFloatsItsPointsInsteadOfFlying) {
    level().points = level().maxPoints();
    lay(0);
    lay(1);
    EXPECT_TRUE(dropPiece(1));
    EXPECT_EQ(host_.count("fly", "+1"), 0);
    EXPECT_EQ(host_.count("letters", "+1"), 1);
    EXPECT_EQ(level().points, level().maxPoints());
}

TEST_F(PieceClusterTest, InstantDropCountsJointsWithoutPointsComboOrEffects) {
    lay(0);
    lay(1);
    EXPECT_TRUE(dropPiece(1, true));
    EXPECT_EQ(level().get_pieceConnections(), 1);
    EXPECT_EQ(level().points, 0);
    EXPECT_FALSE(level().isCombo);
    EXPECT_TRUE(host_.texts.empty());
    EXPECT_TRUE(host_.sounds.empty());
}

TEST_F(PieceClusterTest, JoinOnOwnCellsStartsNoGlide) {
    lay(0);
    lay(1);
    EXPECT_TRUE(dropPiece(1));
    EXPECT_FALSE(PieceCluster::moving);
    const auto c = board().geometry().cellCentre(1);
    EXPECT_EQ(piece(1).x(), c.x);
    EXPECT_EQ(piece(1).y(), c.y);
}

TEST_F(PieceClusterTest, LoosePieceNearItsCellGlidesThereAndGoesToTheBack) {
    lay(7, 10, -10);
    EXPECT_FALSE(dropPiece(7));
    EXPECT_TRUE(PieceCluster::moving);
    step(0.2);
    EXPECT_FALSE(PieceCluster::moving);
    const auto c = board().geometry().cellCentre(7);
    EXPECT_NEAR(piece(7).x(), c.x, 1e-9);
    EXPECT_NEAR(piece(7).y(), c.y, 1e-9);
    EXPECT_EQ(board().puzzleCanvas->getChildIndex(board().pieces[7]), 0);
}

TEST_F(PieceClusterTest, JoiningHidesTheBevelsOfTheClosedSides) {
    lay(0);
    lay(1);
    dropPiece(1);
    EXPECT_EQ(piece(0).bevelRenderSides[PuzzlePieceBase::SIDE_RIGHT], 0);
    EXPECT_EQ(piece(1).bevelRenderSides[PuzzlePieceBase::SIDE_LEFT], 0);
    ASSERT_TRUE(piece(0).rightBevelImg);
    EXPECT_FALSE(piece(0).rightBevelImg->visible());
    ASSERT_TRUE(piece(1).leftBevelImg);
    EXPECT_FALSE(piece(1).leftBevelImg->visible());
    ASSERT_TRUE(piece(1).topBevelImg);
    EXPECT_TRUE(piece(1).topBevelImg->visible());
}

TEST_F(PieceClusterTest, PieceAbsorbedBeforeTheScanPositionIsNotScannedUntilTheNextDrop) {
    // Piece 5 joins piece 1 above it; piece 1 sorts before 5, so its neighbour 0 waits.
    lay(0);
    lay(1);
    lay(5);
    EXPECT_TRUE(dropPiece(5));
    EXPECT_EQ(level().get_pieceConnections(), 1);
    EXPECT_NE(piece(0).cluster, piece(1).cluster);
    EXPECT_EQ(level().points, 1);
    // The next drop of the cluster finds the seam and scores it, doubled in the combo window.
    EXPECT_TRUE(dropPiece(5));
    EXPECT_EQ(piece(0).cluster, piece(1).cluster);
    EXPECT_EQ(level().get_pieceConnections(), 2);
    EXPECT_EQ(level().points, 3);
}

TEST_F(PieceClusterTest, TheDropReportsItsJoinAndOnlySettlingItCountsAndScores) {
    lay(0);
    lay(1);
    lay(4);
    piece(0).activateCoinBonus(7);
    const JoinResult join = piece(0).cluster->drop(&piece(0));
    EXPECT_TRUE(join.joined);
    EXPECT_EQ(join.newConnections, 2);
    EXPECT_TRUE(join.coinGained);
    EXPECT_EQ(join.cluster, piece(0).cluster.get());
    EXPECT_EQ(join.pieces.size(), 3u);
    EXPECT_FALSE(join.complete);
    // The seams' midpoints lie half a cell right of and below piece 0's centre; the effect point is half
    // a cell right of and below the middle of the two.
    const auto g = board().geometry();
    EXPECT_NEAR(join.effectX, g.cellCentre(0).x + 0.75 * g.cellWidth, 1);
    EXPECT_NEAR(join.effectY, g.cellCentre(0).y + 0.75 * g.cellHeight, 1);
    // Nothing of the running puzzle moved, and nothing was shown but the coin's own collection.
    EXPECT_EQ(level().get_pieceConnections(), 0);
    EXPECT_EQ(level().points, 0);
    EXPECT_FALSE(level().isCombo);
    EXPECT_EQ(host_.count("fly", "+5"), 0);
}
