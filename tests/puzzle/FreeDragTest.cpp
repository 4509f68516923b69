// The free-drag board: its spreads, the drag input with and without the tray, the tray itself, and the
// helpers, on the headless board with the 480 by 720 test picture.
#include "BoardFixture.h"

#include <algorithm>
#include <set>

#include "engine/model/pooling/Pool.h"
#include "engine/utils/Tools.h"
#include "game/model/PowerupTarget.h"
#include "game/view/puzzle/BoardHelpers.h"
#include "game/view/puzzle/FreeDragMode.h"
#include "game/view/puzzle/FreeDragRules.h"
#include "game/view/puzzle/RotationHelper.h"
#include "game/view/puzzle/SpreadSpots.h"
#include "game/view/puzzle/Tray.h"
#include "platform/ui/ScrollContainer.h"

namespace {

class FreeDragTest : public BoardFixture {
protected:
    // The design space of the game's start-up, which the tray's slide and the restart's centre use.
    void SetUp() override {
        BoardFixture::SetUp();
        screen_.emplace();
    }
    void TearDown() override {
        screen_.reset();
        BoardFixture::TearDown();
    }
    std::optional<DesignScreen> screen_;
    // A free-drag puzzle laid out, its fly-ins (or the tray's slide) over. The spread piles the pieces
    // up on the screen; apart, the loose ones are then laid on a wide grid beside it, three cells apart,
    // so that a press on a piece's centre finds that piece alone.
    void startFreeDrag(int pieces, bool tray = false, double rotateChance = 0, bool apart = true) {
        buildFreeDrag(pieces, tray, rotateChance);
        // Each test runs on a fresh clock that starts at 0; times kept from an earlier test would lie
        // in its future.
        input().upTimestamp = 0;
        PieceCluster::lastConnectionTimestamp = 0;
        start();
        step(1.2);
        if (!apart) return;
        const double pitch = 3 * board().puzzlePieceWidth;
        for (auto& p : board().pieces)
            if (!p->inTray) p->setPosition(2000 + (p->pieceIndex % 10) * pitch, 2000 + (p->pieceIndex / 10) * pitch);
    }
    FreeDragInput& input() { return board().freeDrag().input(); }
    Tray& tray() { return *board().tray; }
    pf::Point cellCentre(int index) {
        const auto c = board().geometry().cellCentre(index);
        return {c.x, c.y};
    }
    // Drags piece i by its centre to a point and lets go there.
    void dragTo(int i, double x, double y) {
        press(piece(i).x(), piece(i).y());
        moveTo(x, y);
        release();
    }
    // The screen point of a tray piece's centre.
    pf::Point onScreen(PuzzlePiece& p) { return tray().container->contentToGlobal({p.x(), p.y()}); }
    void turnTo(int i, int rotation) { piece(i).cluster->rotate(true, rotation, nullptr, false); }
    // Lifts a tray piece out by a small move up, carries it to a point and lets go there.
    void liftOut(const std::shared_ptr<PuzzlePiece>& p, double x, double y) {
        const pf::Point at = onScreen(*p);
        press(at.x, at.y);
        moveTo(at.x, at.y - 3);
        moveTo(x, y);
        release();
        step(0.5);
    }
};

TEST_F(FreeDragTest, TheEdgeSpreadSendsEveryPieceToItsOwnSpotUprightAndGreets) {
    buildFreeDrag(96, false, 0);
    // A turn left from earlier play is undone by the spread.
    piece(3).set_pieceRotation(2);
    start();
    for (auto& p : board().pieces) EXPECT_EQ(p->x(), PuzzleLayout::puzzleCenterX);  // they fly from the centre
    step(1.2);
    std::set<std::pair<double, double>> spots;
    for (auto& p : board().pieces) {
        EXPECT_EQ(p->x(), p->startXY.x);
        EXPECT_EQ(p->y(), p->startXY.y);
        EXPECT_EQ(p->get_pieceRotation(), 0);
        EXPECT_EQ(p->cluster->rotation, 0);
        EXPECT_EQ(p->alpha(), 1);
        spots.insert({p->x(), p->y()});
    }
    EXPECT_EQ(spots.size(), 96u);
    EXPECT_EQ(host_.count("letters", "GOOD LUCK!"), 1);
    EXPECT_NE(std::find(host_.sounds.begin(), host_.sounds.end(), "sfx_shufflePieces"), host_.sounds.end());
}

// Nothing pans or zooms the board, so a piece must start where the screen shows it and a press can
// reach it: every piece lies wholly on the screen, and taking the pieces from the top of the pile one by
// one, a press on each one's centre takes that very piece.
TEST_F(FreeDragTest, EveryPieceOfTheEdgeSpreadStartsOnTheScreenWithinReach) {
    for (int pieces : {24, 54, 96}) {
        startFreeDrag(pieces, false, 0.5, false);
        pf::DisplayObjectContainer& canvas = *board().puzzleCanvas;
        for (auto& p : board().pieces) {
            ASSERT_TRUE(p->cachedTextureFill);
            const pf::Rectangle b = p->cachedTextureFill->bounds(canvas.stage());  // the drawn outline
            EXPECT_GE(b.x, 0) << pieces << " pieces, piece " << p->pieceIndex;
            EXPECT_GE(b.y, 0) << pieces << " pieces, piece " << p->pieceIndex;
            EXPECT_LE(b.right(), 720) << pieces << " pieces, piece " << p->pieceIndex;
            EXPECT_LE(b.bottom(), 1280) << pieces << " pieces, piece " << p->pieceIndex;
        }
        std::vector<std::shared_ptr<PuzzlePiece>> pile;
        for (int i = canvas.numChildren() - 1; i >= 0; --i)
            if (auto p = std::dynamic_pointer_cast<PuzzlePiece>(canvas.getChildAt(i))) pile.push_back(p);
        ASSERT_EQ(pile.size(), size_t(pieces));
        for (auto& p : pile) {
            const pf::Point at = canvas.localToGlobal({p->x(), p->y()});
            press(at.x, at.y);
            EXPECT_EQ(input().pickedUpPiece, p) << pieces << " pieces, piece " << p->pieceIndex;
            release();
            step(0.3);
            p->setVisible(false);  // out of the way of the pieces under it
        }
    }
}

TEST_F(FreeDragTest, WithRotationAboutHalfThePiecesStartTurned) {
    startFreeDrag(96, false, 0.5);
    int turned = 0;
    for (auto& p : board().pieces) {
        EXPECT_EQ(p->get_pieceRotation(), p->cluster->rotation);
        if (p->cluster->rotation != 0) ++turned;
    }
    EXPECT_GT(turned, 30);
    EXPECT_LT(turned, 66);
}

TEST_F(FreeDragTest, ResetForTimeoutLeavesEveryPieceAsANewPuzzleDoes) {
    startFreeDrag(24, false, 0.5);
    turnTo(0, 0);
    turnTo(1, 0);
    dragTo(0, cellCentre(0).x, cellCentre(0).y);
    step(0.2);
    dragTo(1, cellCentre(1).x + 3, cellCentre(1).y);
    step(0.3);
    ASSERT_EQ(piece(0).cluster, piece(1).cluster);
    board().edgesToggle(true);
    board().resetForTimeout();
    std::set<PieceCluster*> clusters;
    for (auto& p : board().pieces) {
        clusters.insert(p->cluster.get());
        EXPECT_EQ(p->cluster->size(), 1);
        EXPECT_EQ(p->get_pieceRotation(), 0);
        EXPECT_EQ(p->cluster->rotation, 0);
        EXPECT_EQ(p->x(), 360);
        EXPECT_EQ(p->y(), 640);
        EXPECT_EQ(p->alpha(), 1);
        EXPECT_FALSE(p->inTray);
        for (int side = 0; side < 4; ++side) EXPECT_EQ(p->bevelRenderSides[size_t(side)], 1);
    }
    EXPECT_EQ(clusters.size(), 24u);
}

TEST_F(FreeDragTest, APressTakesTheTopPieceWithinHalfACellAndFiveAndDragsItsCluster) {
    startFreeDrag(24);
    // 174-point cells: reach 87 + 5 on both axes, bounds included.
    PuzzlePiece& p = piece(5);
    const double x = p.x(), y = p.y();
    press(x + 93, y);
    EXPECT_EQ(input().pickedUpPiece, nullptr);
    press(x + 92, y - 92);
    ASSERT_EQ(input().pickedUpPiece.get(), &p);
    EXPECT_TRUE(p.dropShadow);
    moveTo(x + 102, y - 72);
    EXPECT_EQ(p.x(), x + 10);
    EXPECT_EQ(p.y(), y + 20);
    release();
    EXPECT_FALSE(p.dropShadow);

    // A piece the edges filter made transparent is not taken.
    p.setAlpha(0);
    press(p.x(), p.y());
    EXPECT_EQ(input().pickedUpPiece, nullptr);
    p.setAlpha(1);
}

TEST_F(FreeDragTest, ReleasedNearItsNeighbourAPieceJoinsAndScores) {
    startFreeDrag(24);
    dragTo(0, cellCentre(0).x + 10, cellCentre(0).y - 10);
    step(0.2);
    EXPECT_EQ(piece(0).x(), cellCentre(0).x);  // snapped into its own cell
    dragTo(1, cellCentre(1).x + 16, cellCentre(1).y);
    step(0.2);
    EXPECT_EQ(piece(0).cluster, piece(1).cluster);
    EXPECT_EQ(level().get_pieceConnections(), 1);
    EXPECT_EQ(level().points, 1);
    EXPECT_EQ(host_.count("fly", "+1"), 1);
}

TEST_F(FreeDragTest, AQuickTapTurnsAndEverythingElseDrops) {
    startFreeDrag(24, false, 0.5);
    for (auto& p : board().pieces) turnTo(p->pieceIndex, 0);
    PuzzlePiece& p = piece(7);
    quickTap(p.x(), p.y());
    step(0.2);
    EXPECT_EQ(p.cluster->rotation, 1);
    EXPECT_EQ(p.get_pieceRotation(), 1);
    EXPECT_EQ(std::count(host_.sounds.begin(), host_.sounds.end(), "sfx_pieceRotate2"), 1);

    // Held 180 ms: a drop, no turn.
    press(p.x(), p.y());
    step(0.19);
    release();
    step(0.2);
    EXPECT_EQ(p.cluster->rotation, 1);

    // Strayed 8 points and back: no turn.
    press(p.x(), p.y());
    moveTo(p.x() + 8, p.y());
    moveTo(p.x() - 8, p.y());
    release();
    step(0.2);
    EXPECT_EQ(p.cluster->rotation, 1);

    // A cluster right after its join drops; a single piece right after a join still turns.
    turnTo(7, 0);
    dragTo(0, cellCentre(0).x, cellCentre(0).y);
    step(0.2);
    dragTo(1, cellCentre(1).x, cellCentre(1).y);
    step(0.2);
    ASSERT_EQ(piece(0).cluster->size(), 2);
    quickTap(piece(0).x(), piece(0).y());
    step(0.2);
    EXPECT_EQ(piece(0).cluster->rotation, 0);
    quickTap(p.x(), p.y());
    step(0.2);
    EXPECT_EQ(p.cluster->rotation, 1);
    step(0.5);
    quickTap(piece(0).x(), piece(0).y());
    step(0.2);
    EXPECT_EQ(piece(0).cluster->rotation, 1);

    // A level without rotation never turns.
    level().current->rotateChance = 0;
    quickTap(p.x(), p.y());
    step(0.2);
    EXPECT_EQ(p.cluster->rotation, 1);
}

TEST_F(FreeDragTest, ADragCutOffByTheBoardTurningUntouchableIsDroppedWhereItIs) {
    startFreeDrag(24);
    dragTo(0, cellCentre(0).x, cellCentre(0).y);
    press(piece(1).x(), piece(1).y());
    moveTo(cellCentre(1).x + 5, cellCentre(1).y);
    board().set_touchable(false);
    step(0.2);
    EXPECT_EQ(piece(0).cluster, piece(1).cluster);
    EXPECT_FALSE(piece(1).dropShadow);
    EXPECT_EQ(input().pickedUpPiece, nullptr);
    board().set_touchable(true);
}

TEST_F(FreeDragTest, TheTraySpreadFillsTheSlotsAndTheTraySlidesUp) {
    startFreeDrag(24, true);
    const TrayGeometry g = tray().geometry();
    EXPECT_NEAR(g.cellWidth, board().puzzlePieceWidth, 1e-9);
    EXPECT_TRUE(tray().visible());
    EXPECT_NEAR(tray().y(), 1280 - g.height(), 1e-9);
    const auto row = tray().pieces();
    ASSERT_EQ(row.size(), 24u);
    for (size_t k = 0; k < row.size(); ++k) {
        EXPECT_TRUE(row[k]->inTray);
        EXPECT_DOUBLE_EQ(row[k]->x(), g.slotCentreX(int(k)));
        EXPECT_DOUBLE_EQ(row[k]->scaleX(), board().puzzleScale * 0.8);
    }
    EXPECT_DOUBLE_EQ(tray().rightPadQuad->x(), g.endMarkerX(24));
    // The end marker is the last child and sets how far the row scrolls.
    EXPECT_EQ(tray().container->getChildAt(24), tray().rightPadQuad);
    EXPECT_GT(tray().container->maxHorizontalScrollPosition(), 0);
}

TEST_F(FreeDragTest, TrayPiecesAreLiftedByASmallVerticalMoveAndLetGoByAHorizontalOne) {
    startFreeDrag(24, true);
    auto first = tray().pieces()[0];
    const pf::Point at = onScreen(*first);

    // Across first: the tray scrolls instead.
    press(at.x, at.y);
    ASSERT_EQ(input().pickedUpPiece, first);
    EXPECT_FALSE(input().actuallyPicked);
    moveTo(at.x + 5, at.y + 1);
    EXPECT_EQ(input().pickedUpPiece, nullptr);
    release();
    EXPECT_TRUE(first->inTray);

    // Down 3 and across 5: lifted, vertical test first.
    press(at.x, at.y);
    moveTo(at.x + 5, at.y - 3);
    EXPECT_TRUE(input().actuallyPicked);
    EXPECT_FALSE(first->inTray);
    EXPECT_EQ(first->parent(), board().puzzleCanvas.get());
    moveTo(300, 400);
    EXPECT_NEAR(first->x(), 300 + (at.x - at.x), 1) << "the first move carries the whole way from the press";
    release();
    step(0.5);
    EXPECT_EQ(first->cluster->rotation, 0) << "a lifted piece never turns";
    EXPECT_EQ(tray().pieces().size(), 23u);
    EXPECT_DOUBLE_EQ(tray().pieces()[0]->x(), tray().geometry().slotCentreX(0));
}

// The screen's back button lies over the tray's bottom left; a tray piece scrolled under it is taken
// by a press on any part of it that the button leaves free, and a press on the button is the button's.
TEST_F(FreeDragTest, APressOnAScreenControlOverTheTrayIsLeftToTheControl) {
    startFreeDrag(24, true);
    auto first = tray().pieces()[0];
    const pf::Point at = onScreen(*first);
    host_.screenControl = pf::Rectangle(at.x - 60, at.y - 60, 60, 120);  // over the piece's left half
    press(at.x - 30, at.y);
    EXPECT_EQ(input().pickedUpPiece, nullptr);
    release();
    step(0.3);
    press(at.x + 30, at.y);
    EXPECT_EQ(input().pickedUpPiece, first);
    release();
    host_.screenControl = {};
}

TEST_F(FreeDragTest, TheTrayTakesBackASinglePieceAndGuardsItsAreaAfterARelease) {
    startFreeDrag(24, true);
    auto first = tray().pieces()[0];
    const pf::Point at = onScreen(*first);
    liftOut(first, 360, 500);
    ASSERT_FALSE(first->inTray);
    // Released over the tray between the second and third slots: back in, third.
    const auto row = tray().pieces();
    const pf::Point between = onScreen(*row[1]);
    press(first->x(), first->y());
    EXPECT_EQ(input().pickedUpPiece, first);
    moveTo(between.x + 30, between.y);
    release();
    EXPECT_TRUE(first->inTray);
    ASSERT_EQ(tray().pieces().size(), 24u);
    EXPECT_EQ(tray().pieces()[2], first);

    // Within 250 ms of that release a press in the tray is ignored; above the tray it is not.
    step(0.2);
    press(at.x, at.y);
    EXPECT_EQ(input().pickedUpPiece, nullptr);
    step(0.1);
    press(at.x, at.y);
    EXPECT_NE(input().pickedUpPiece, nullptr);
    release();

    // With the tray shown the reach is half a cell, without the margin of five.
    step(0.3);
    const int h = FreeDragRules::hitReach(board().puzzlePieceWidth, true);
    auto other = tray().pieces()[5];
    liftOut(other, 360, 400);
    ASSERT_NEAR(other->x(), 360, 1);
    ASSERT_NEAR(other->y(), 400, 1);
    other->setPosition(360, 400);
    press(other->x() + h + 1, other->y());
    EXPECT_EQ(input().pickedUpPiece, nullptr);
    press(other->x() + h, other->y() - h);
    EXPECT_EQ(input().pickedUpPiece, other);
    release();
}

TEST_F(FreeDragTest, AfterTheEndMarkerMovesToTheFrontAPieceDroppedPastTheLastBecomesTheFirst) {
    startFreeDrag(24, true);
    auto first = tray().pieces()[0];
    liftOut(first, 360, 500);
    board().edgesToggle(false);  // arranges at once and moves the end marker to the front
    ASSERT_EQ(tray().container->getChildAt(0), tray().rightPadQuad);
    // Scroll to the end, then drop the piece right of the last slot.
    tray().container->setHorizontalScrollPosition(tray().container->maxHorizontalScrollPosition());
    const auto row = tray().pieces();
    const pf::Point last = onScreen(*row.back());
    step(0.3);
    press(first->x(), first->y());
    moveTo(std::min(last.x + 100, 700.0), last.y);
    release();
    EXPECT_EQ(tray().pieces().front(), first);
}

TEST_F(FreeDragTest, TheMagnetJoinsTwoSinglePiecesFirstAndTakesATrayPartnerOut) {
    startFreeDrag(24, true);
    // A fixed shuffle: piece 5 first; its left neighbour 4 is a single piece in the tray.
    std::vector<std::shared_ptr<PuzzlePiece>> order = board().pieces;
    std::rotate(order.begin(), order.begin() + 5, order.end());
    board().shuffledPieces = order;
    EXPECT_TRUE(board().helpers().wouldAct(PlayerModel::PU_ID_MAGNET));
    board().onActivatePowerup(PlayerModel::PU_ID_MAGNET);
    EXPECT_FALSE(piece(4).inTray);
    EXPECT_FALSE(piece(5).inTray);
    // The partner comes out with its centre on its cell's top-left corner, and the pair forms there.
    const BoardGeometry g = board().geometry();
    EXPECT_NEAR(piece(4).x(), g.cornerX, 1e-9);
    EXPECT_NEAR(piece(4).y(), g.cornerY + g.cellHeight, 1e-9);
    step(0.2);
    EXPECT_EQ(piece(4).cluster, piece(5).cluster);
    EXPECT_NEAR(piece(5).x(), g.cornerX + g.cellWidth, 1e-6);
    EXPECT_EQ(tray().pieces().size(), 22u);

    // The next magnet pairs two single pieces before it touches the pair: 6, next in the shuffle, with
    // its right neighbour 7 (its left one is joined). Both come out onto their cells' corners, so the
    // new pair lines up with the first and the drop joins all four.
    board().onActivatePowerup(PlayerModel::PU_ID_MAGNET);
    step(0.2);
    EXPECT_EQ(piece(6).cluster, piece(7).cluster);
    EXPECT_EQ(piece(4).cluster, piece(7).cluster);
    EXPECT_EQ(piece(4).cluster->size(), 4);
}

TEST_F(FreeDragTest, OnACompletePuzzleTheMagnetHasNothingToDo) {
    startFreeDrag(24);
    for (int i = 0; i < 24; ++i) dragTo(i, cellCentre(i).x, cellCentre(i).y), step(0.2);
    ASSERT_EQ(piece(0).cluster->size(), 24);
    EXPECT_FALSE(board().helpers().wouldAct(PlayerModel::PU_ID_MAGNET));
    EXPECT_FALSE(PowerupTarget::current().wouldAct(PlayerModel::PU_ID_ROTATE));
}

TEST_F(FreeDragTest, RotateAllTurnsEachTurnedClusterBackOnceWithAHelperOfItsOwn) {
    startFreeDrag(24, false, 0.5);
    for (auto& p : board().pieces) turnTo(p->pieceIndex, 0);
    const size_t pooled = Pool::size<RotationHelper>();
    EXPECT_FALSE(board().helpers().wouldAct(PlayerModel::PU_ID_ROTATE));
    dragTo(0, cellCentre(0).x, cellCentre(0).y);
    step(0.2);
    dragTo(1, cellCentre(1).x, cellCentre(1).y);
    step(0.2);
    turnTo(0, 2);
    turnTo(9, 1);
    turnTo(10, 3);
    // A tap turn still runs when rotate-all comes (on a piece carried to a free place first).
    dragTo(12, 360, 900);
    step(0.6);
    quickTap(piece(12).x(), piece(12).y());
    ASSERT_TRUE(piece(12).cluster->rotating);
    EXPECT_TRUE(board().helpers().wouldAct(PlayerModel::PU_ID_ROTATE));
    board().onActivatePowerup(PlayerModel::PU_ID_ROTATE);
    EXPECT_EQ(Pool::size<RotationHelper>(), pooled - 4);
    step(0.3);
    for (int i : {0, 1, 9, 10, 12}) EXPECT_EQ(piece(i).get_pieceRotation(), 0) << i;
    EXPECT_EQ(piece(0).cluster->size(), 2);
    EXPECT_EQ(Pool::size<RotationHelper>(), pooled);
    for (auto& p : board().pieces) EXPECT_EQ(p->parent(), board().puzzleCanvas.get());
}

TEST_F(FreeDragTest, TheEdgesFilterHidesInteriorPiecesAndSetsTrayOnesAside) {
    startFreeDrag(24, true);
    // Interior pieces of a 4 by 6 grid: columns 1 and 2 of rows 1 to 4.
    auto interior = [](int i) { return i % 4 != 0 && i % 4 != 3 && i / 4 != 0 && i / 4 != 5; };
    auto lifted = tray().pieces()[0];
    liftOut(lifted, 360, 500);
    board().edgesToggle(true);
    const size_t inside = size_t(std::count_if(board().pieces.begin(), board().pieces.end(),
                                               [&](auto& p) { return interior(p->pieceIndex); }));
    EXPECT_EQ(inside, 8u);
    for (auto& p : board().pieces) EXPECT_EQ(p->alpha(), interior(p->pieceIndex) ? 0 : 1);
    const size_t aside = board().putAsidePieces.size();
    EXPECT_EQ(aside, interior(lifted->pieceIndex) ? 7u : 8u);
    EXPECT_EQ(tray().pieces().size(), 23u - aside);
    for (auto& p : board().putAsidePieces) EXPECT_TRUE(p->inTray);

    board().edgesToggle(false);
    for (auto& p : board().pieces) EXPECT_EQ(p->alpha(), 1);
    EXPECT_TRUE(board().putAsidePieces.empty());
    EXPECT_EQ(tray().pieces().size(), 23u);
    for (size_t k = 0; k < 23; ++k) EXPECT_DOUBLE_EQ(tray().pieces()[k]->x(), tray().geometry().slotCentreX(int(k)));
}

TEST_F(FreeDragTest, FindPiecesBringsLoosePiecesBackToTheirSpotsOrIntoTheTray) {
    startFreeDrag(24);
    dragTo(0, cellCentre(0).x, cellCentre(0).y);
    step(0.2);
    dragTo(1, cellCentre(1).x, cellCentre(1).y);
    step(0.2);
    dragTo(7, 300, 300);
    piece(9).setAlpha(0);
    step(0.2);
    board().onFindPieces();
    step(0.5);
    EXPECT_EQ(piece(7).x(), piece(7).startXY.x);
    EXPECT_EQ(piece(7).y(), piece(7).startXY.y);
    EXPECT_EQ(piece(9).alpha(), 1);
    EXPECT_EQ(piece(0).x(), cellCentre(0).x) << "a cluster stays where it is";

    // On a tray level a loose piece on the board goes back into the tray.
    startFreeDrag(24, true);
    auto lifted = tray().pieces()[0];
    liftOut(lifted, 360, 500);
    ASSERT_FALSE(lifted->inTray);
    board().onFindPieces();
    EXPECT_TRUE(lifted->inTray);
    EXPECT_EQ(tray().pieces().size(), 24u);
}

}  // namespace
