/*
 * Drives clusters directly, without pointer input, and reads the result from the pieces they hold.
 * A move or turn only begins in the call; stepping the animation clock finishes it, so the checks
 * before a step see the running state and those after it the end state. The moving and
 * globalRotating flags are static, shared by all clusters, while canPick belongs to one.
 */
#include "BoardFixture.h"

#include "game/view/puzzle/RotationHelper.h"

// Moves and quarter turns of clusters on a built 24-piece board.
class ClusterMoveTest : public BoardFixture {
protected:
    // The puzzle is built but start() is not called, so the tests set the positions they rely on
    // themselves.
    void SetUp() override {
        BoardFixture::SetUp();
        build(24);
        level().start(1);
    }
    PieceCluster& clusterOf(int i) { return *piece(i).cluster; }
};

TEST_F(ClusterMoveTest, MoveByNothingStartsNoGlide) {
    piece(3).setPosition(100, 200);
    clusterOf(3).move(0, 0);
    EXPECT_FALSE(PieceCluster::moving);
    EXPECT_TRUE(clusterOf(3).canPick);
    EXPECT_EQ(piece(3).x(), 100);
}

TEST_F(ClusterMoveTest, GlideEndsOnItsTargetAndANewGlideStartsFromTheOldTarget) {
    piece(3).setPosition(100, 200);
    clusterOf(3).move(50, 0);
    EXPECT_TRUE(PieceCluster::moving);
    EXPECT_FALSE(clusterOf(3).canPick);
    step(0.05);
    clusterOf(3).move(0, 30);
    // The first glide was completed at once before the second began.
    EXPECT_EQ(piece(3).x(), 150);
    // While a glide runs, finalXY holds its target, 200 + 30, ahead of the piece itself; it
    // returns to (0, 0) at the end.
    EXPECT_EQ(piece(3).finalXY.y, 230);
    step(0.2);
    EXPECT_EQ(piece(3).x(), 150);
    EXPECT_NEAR(piece(3).y(), 230, 1e-9);
    EXPECT_FALSE(PieceCluster::moving);
    EXPECT_TRUE(clusterOf(3).canPick);
    EXPECT_EQ(piece(3).finalXY, pf::Point(0, 0));
}

TEST_F(ClusterMoveTest, InstantMoveShiftsAtOnceAndLeavesRunningTweensAlone) {
    piece(3).setPosition(100, 200);
    // This unrelated fade would be lost if the instant move cleared the piece's tweens.
    pf::Juggler::main().tween(board().pieces[3], 1.0, {})->fadeTo(0.5);
    clusterOf(3).move(10, 10, 0.15, true);
    EXPECT_EQ(piece(3).x(), 110);
    EXPECT_FALSE(PieceCluster::moving);
    EXPECT_TRUE(pf::Juggler::main().containsTweens(board().pieces[3]));
}

TEST_F(ClusterMoveTest, TapTurnOfASinglePieceTurnsAboutItsCentreAndEndsHalfAPointRight) {
    piece(3).setPosition(100, 200);
    clusterOf(3).rotate();
    EXPECT_TRUE(PieceCluster::globalRotating);
    // The piece hangs under the helper during the turn, so its position is compared only once it
    // is back on the canvas.
    EXPECT_EQ(piece(3).parent(), board().rotateHelper.get());
    step(0.2);
    EXPECT_FALSE(PieceCluster::globalRotating);
    EXPECT_FALSE(clusterOf(3).rotating);
    EXPECT_EQ(piece(3).get_pieceRotation(), 1);
    EXPECT_EQ(piece(3).parent(), board().puzzleCanvas.get());
    EXPECT_NEAR(piece(3).x(), 100.5, 1e-6);
    EXPECT_NEAR(piece(3).y(), 200, 1e-6);
}

TEST_F(ClusterMoveTest, TurningBackUprightUsesOnePooledHelperEachAndReturnsIt) {
    const size_t pooled = Pool::size<RotationHelper>();
    const int starts[3] = {1, 2, 3};
    for (int k = 0; k < 3; ++k) {
        piece(k * 5).setPosition(100 + 150 * k, 300);
        // Cluster and piece each keep a rotation, and both are set here so that they agree before
        // the turn.
        clusterOf(k * 5).rotation = starts[k];
        piece(k * 5).set_pieceRotation(starts[k]);
    }
    // The three turns overlap, so each needs its own helper; the count below relies on at least
    // three waiting in the pool.
    for (int k = 0; k < 3; ++k) clusterOf(k * 5).rotate(false, 0, RotationHelper::take());
    EXPECT_EQ(Pool::size<RotationHelper>(), pooled - 3);
    step(0.3);
    EXPECT_EQ(Pool::size<RotationHelper>(), pooled);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(clusterOf(k * 5).rotation, 0);
        EXPECT_EQ(piece(k * 5).get_pieceRotation(), 0);
        EXPECT_NEAR(piece(k * 5).y(), 300, 1e-6);
    }
}

TEST_F(ClusterMoveTest, RandomStartingRotationIsNeverUpright) {
    for (int i = 0; i < 40; ++i) {
        clusterOf(7).setRandomInitialRotation();
        EXPECT_NE(clusterOf(7).rotation, 0);
        EXPECT_EQ(piece(7).get_pieceRotation(), clusterOf(7).rotation);
    }
}
