#include "BoardFixture.h"

#include <cstdlib>

namespace {

bool near(uint32_t a, uint32_t b, int tolerance) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > tolerance) return false;
    return true;
}

}  // namespace

class PieceRenderTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        if (!headless().hasGraphics()) GTEST_SKIP() << "no graphics context";
    }
};

TEST_F(PieceRenderTest, PlacedPieceShowsItsOwnCellAndJoinedNeighboursLeaveNoGap) {
    build(24);
    start();
    headless().advance(1.0);
    const BoardGeometry g = board().geometry();

    // Every placed piece shows its own cell of the picture, sampled a little off its centre, away
    // from the test picture's colour edges.
    for (auto& p : mode().briskoPlacedPieces) {
        const auto c = g.cellCentre(p->pieceIndex);
        const double x = c.x + 20, y = c.y + 20;
        EXPECT_TRUE(headless().pixelNear(x, y, pictureColourUnder(x, y), 8)) << "piece " << p->pieceIndex;
    }

    // Join the waiting piece, then look across every seam near a corner, where the seam is straight:
    // the picture continues from one piece into the next with no background between them.
    tapCell(mode().nextPiece->pieceIndex);
    headless().advance(1.0);
    int seams = 0;
    for (auto& p : board().pieces) {
        auto* r = p->getRightPiece();
        if (!r || r->cluster != p->cluster) continue;
        const auto a = g.cellCentre(p->pieceIndex);
        const double seamX = a.x + g.cellWidth / 2;
        const double y = a.y - g.cellHeight / 2 + g.cellHeight * 0.15;
        for (double dx : {-1.5, 1.5}) {
            const uint32_t px = headless().pixel(seamX + dx, y);
            EXPECT_TRUE(near(px, pictureColourUnder(seamX + dx, y), 40))
                << "seam right of piece " << p->pieceIndex << " at dx " << dx << ": " << std::hex << px;
        }
        ++seams;
    }
    EXPECT_GT(seams, 0);
    if (HasFailure()) headless().savePng("seams");
}

TEST_F(PieceRenderTest, BoardDrawsInTheSameFewCallsFor24And96Pieces) {
    build(24);
    start();
    headless().advance(0.6);
    const int calls24 = headless().drawCount();
    build(96);
    start();
    headless().advance(0.6);
    const int calls96 = headless().drawCount();
    EXPECT_EQ(calls24, calls96);
}

TEST_F(PieceRenderTest, PieceTexturesArePaintedAgainAfterALostGraphicsContext) {
    build(24);
    start();
    headless().advance(1.0);
    headless().app().loseContext();
    headless().advance(0.2);
    const BoardGeometry g = board().geometry();
    for (auto& p : mode().briskoPlacedPieces) {
        const auto c = g.cellCentre(p->pieceIndex);
        const double x = c.x + 20, y = c.y + 20;
        EXPECT_TRUE(headless().pixelNear(x, y, pictureColourUnder(x, y), 8)) << "piece " << p->pieceIndex;
    }
}

// A lifted cluster casts its shadows as one layer under it: the frame takes the same draw calls for a
// cluster of 4 pieces as for one of 30, at most two more than the board at rest.
TEST_F(PieceRenderTest, ALiftedClusterDrawsInTheSameCallsWhateverItsSize) {
    auto liftedCalls = [this](int joined) {
        buildFreeDrag(96, false, 0);
        start();
        step(1.2);
        headless().advance(0.3);
        const int resting = headless().drawCount();
        for (int i = 0; i < joined; ++i) {
            piece(i).setPosition(board().geometry().cellCentre(i).x, board().geometry().cellCentre(i).y);
            board().settleDrop(&piece(i), nullptr, true);
        }
        // The spread piles loose pieces over the cells: the cluster comes to the top, as a press on a part
        // of it that shows would find it.
        for (PuzzlePiece* p : piece(0).cluster->orderedPieces) board().puzzleCanvas->addChild(p->sharedPiece());
        press(piece(0).x(), piece(0).y());
        moveTo(piece(0).x() + 30, piece(0).y() + 20);
        headless().advance(0.3);
        EXPECT_TRUE(piece(0).castsShadow());
        const int calls = headless().drawCount();
        release();
        step(0.5);
        EXPECT_LE(calls, resting + 2) << joined << " pieces lifted";
        return calls;
    };
    EXPECT_EQ(liftedCalls(4), liftedCalls(30));
}
