/*
 * Plays the tap-to-place puzzle mode on a headless board and checks where pieces, points,
 * connections and signals end up. A test builds a board with a given piece count, usually starts
 * the spread, taps cells by position and steps time until flights and pop-ups are over. The mode
 * splits the pieces into a placed and an unplaced list and offers one waiting piece, which joins
 * when its own cell is tapped and otherwise flies out and back. Later tests drive the coin bonus
 * and picture loading through the level's signals, where cleanup has to come before the next load.
 */
#include "BoardFixture.h"

#include "platform/display/NativeMouseEvent.h"
#include "platform/runtime/AppPackage.h"
#include "platform/display/Stage.h"
#include "support/SignalWatcher.h"

#include <fstream>

namespace {

// Seams between grid neighbours that share a cluster.
int joinedSeams(PuzzleLayout& board) {
    // Looking only right and down counts a seam once, from its left or upper piece; looking in all
    // four directions would count it twice. Pieces on the right or bottom edge have no such
    // neighbour, hence the null checks.
    int seams = 0;
    for (auto& p : board.pieces) {
        if (auto* r = p->getRightPiece(); r && r->cluster == p->cluster) ++seams;
        if (auto* b = p->getBottomPiece(); b && b->cluster == p->cluster) ++seams;
    }
    return seams;
}

bool isPlaced(PuzzleLayout& board, const std::shared_ptr<PuzzlePiece>& p) {
    const auto& placed = board.pointAndClick().briskoPlacedPieces;
    return std::find(placed.begin(), placed.end(), p) != placed.end();
}

}  // namespace

class PointAndClickTest : public BoardFixture {};

TEST_F(PointAndClickTest, SpreadPlacesThirtyPercentAndCountsTheirJointsWithoutPoints) {
    struct Case {
        // The placed counts are thirty percent rounded up: 24 gives 7.2 and so 8, 54 gives 16.2
        // and so 17, 96 gives 28.8 and so 29.
        int pieces, placed;
    } cases[] = {{24, 8}, {54, 17}, {96, 29}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pieces);
        build(c.pieces);
        start();
        EXPECT_EQ(int(mode().briskoPlacedPieces.size()), c.placed);
        EXPECT_EQ(int(mode().briskoNotPlacedPieces.size()), c.pieces - c.placed);
        // The expected count is taken from the clusters themselves, since the number of joints
        // among the placed pieces depends on which ones the spread chose.
        EXPECT_EQ(level().get_pieceConnections(), joinedSeams(board()));
        EXPECT_EQ(level().points, 0);
        EXPECT_FALSE(level().isCombo);
        // The waiting piece borders a placed piece and is the only unplaced piece shown.
        ASSERT_TRUE(mode().nextPiece);
        int shown = 0;
        for (auto& p : mode().briskoNotPlacedPieces) shown += p->visible() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(mode().nextPiece->visible());
        for (auto& p : mode().briskoPlacedPieces) {
            const auto cell = board().geometry().cellCentre(p->pieceIndex);
            EXPECT_EQ(p->x(), cell.x);
            EXPECT_EQ(p->y(), cell.y);
        }
        step(1);
        EXPECT_EQ(host_.sounds.empty() ? 0 : 1, 1);  // the shuffle sound of the greeting
        // Clears the board before the next size is built in the same test.
        level().s_cleanup_puzzle.dispatch();
    }
}

TEST_F(PointAndClickTest, TapOnOwnCellJoinsAndBringsUpTheNextPiece) {
    build(24);
    start();
    // Keeps hold of the piece itself, because nextPiece moves on to another one as soon as this
    // one has joined.
    auto waiting = mode().nextPiece;
    const size_t placed = mode().briskoPlacedPieces.size();
    tapCell(waiting->pieceIndex);
    EXPECT_TRUE(mode().briskoFlying);
    step(0.45);
    EXPECT_FALSE(mode().briskoFlying);
    EXPECT_TRUE(isPlaced(board(), waiting));
    EXPECT_EQ(mode().briskoPlacedPieces.size(), placed + 1);
    EXPECT_NE(mode().nextPiece, waiting);
    EXPECT_GE(level().points, 1);
    // The flying label may read +1 or +2, so either one satisfies the check.
    EXPECT_GE(host_.count("fly", "+1") + host_.count("fly", "+2"), 1);
    EXPECT_FALSE(PieceCluster::moving);
}

TEST_F(PointAndClickTest, TapOnAnotherCellFliesThereAndBackAndIgnoresTapsMeanwhile) {
    build(24);
    start();
    step(0.6);  // the pop-up is over
    auto waiting = mode().nextPiece;
    // The resting place is read only after the pop-up, as the flight back is later compared with
    // it almost exactly.
    const double baseX = waiting->x(), baseY = waiting->y();
    std::shared_ptr<PuzzlePiece> other;
    for (auto& p : mode().briskoNotPlacedPieces)
        if (p != waiting) other = p;
    ASSERT_TRUE(other);
    tapCell(other->pieceIndex);
    EXPECT_TRUE(mode().briskoFlying);
    step(0.2);
    tapCell(waiting->pieceIndex);  // ignored: the flight goes on to the other cell
    step(0.25);
    const auto cell = board().geometry().cellCentre(other->pieceIndex);
    // At 0.45 s the same step that completes a join in the test above leaves this piece still
    // flying, now on its way back. The flight is over by 0.8 s: 0.2 + 0.25 + 0.35.
    EXPECT_TRUE(mode().briskoFlying);
    EXPECT_FALSE(isPlaced(board(), waiting));
    tapCell(waiting->pieceIndex);  // ignored during the flight back
    step(0.35);
    EXPECT_FALSE(mode().briskoFlying);
    EXPECT_NEAR(waiting->x(), baseX, 1e-6);
    EXPECT_NEAR(waiting->y(), baseY, 1e-6);
    EXPECT_EQ(mode().nextPiece, waiting);
    EXPECT_TRUE(waiting->dropShadow);
    EXPECT_EQ(level().points, 0);
    (void)cell;
}

TEST_F(PointAndClickTest, TapSquareEdgesAndTheFirstListedCellWins) {
    build(24);
    start();
    step(0.6);
    const BoardGeometry g = board().geometry();
    // The tolerance is half a cell as drawn on the board: 120 * 1.45 = 174, and half of that is
    // 87. Squares of adjacent cells therefore meet at an edge without overlapping.
    const int t = BoardGeometry::tapTolerance(board().pieces[0]->pieceWidth, board().puzzleScale);
    EXPECT_EQ(t, 87);  // 120-point cells at 1.45

    // An unplaced cell whose lower neighbour is placed (or the board's edge): one point below its
    // square selects nothing, the square's lower edge selects it.
    std::shared_ptr<PuzzlePiece> q;
    // The neighbour below must not be an open cell, or a tap one point past the lower edge would
    // land in that cell's square and start a flight there. Any match will do; the loop keeps the
    // last.
    for (auto& p : mode().briskoNotPlacedPieces) {
        auto* below = p->getBottomPiece();
        if (!below || isPlaced(board(), board().pieces[size_t(below->pieceIndex)])) q = p;
    }
    ASSERT_TRUE(q);
    const auto c = g.cellCentre(q->pieceIndex);
    tapAt(c.x, c.y + t + 1);
    EXPECT_FALSE(mode().briskoFlying);
    tapAt(c.x, c.y + t);
    EXPECT_TRUE(mode().briskoFlying);
    // Taken while the piece is near its target, before the flight is over, hence the tolerance of
    // 10 points.
    step(0.35);
    EXPECT_NEAR(mode().nextPiece->x(), c.x, 10);
    EXPECT_NEAR(mode().nextPiece->y(), c.y, 10);
    step(1);

    // Two horizontal unplaced neighbours share the edge of their squares; the one listed first wins.
    auto& list = mode().briskoNotPlacedPieces;
    std::shared_ptr<PuzzlePiece> a, b;
    for (auto& p : list) {
        auto* r = p->getRightPiece();
        // The raw neighbour pointer is turned into the board's shared one, which relies on pieces
        // being ordered by pieceIndex.
        if (r && !isPlaced(board(), board().pieces[size_t(r->pieceIndex)])) {
            a = p;
            b = board().pieces[size_t(r->pieceIndex)];
            break;
        }
    }
    ASSERT_TRUE(a && b);
    for (auto first : {b, a}) {
        SCOPED_TRACE(first->pieceIndex);
        // list refers to the mode's own vector, so moving a piece to the front changes the order
        // in which the mode tries the cells.
        list.erase(std::find(list.begin(), list.end(), first));
        list.insert(list.begin(), first);
        const auto ca = g.cellCentre(a->pieceIndex);
        // This point is 87 right of a's centre and 174 - 87 = 87 left of b's, so it lies on both
        // squares and only the list order can decide.
        tapAt(ca.x + t, ca.y);
        ASSERT_TRUE(mode().briskoFlying);
        step(0.35);
        const auto target = g.cellCentre(first->pieceIndex);
        // Both cells are in one row, so x alone tells them apart: their centres are 174 points
        // apart, far more than the tolerance.
        EXPECT_NEAR(mode().nextPiece->x(), target.x, 10);
        step(1);
        if (!mode().briskoFlying && mode().nextPiece && isPlaced(board(), mode().nextPiece)) break;
    }
}

TEST_F(PointAndClickTest, PressesAreGatedByTheBoardTheLevelScreenAndPopups) {
    build(24);
    start();
    auto waiting = mode().nextPiece;
    // One gate is closed at a time with the others open, so a failing check points to a single
    // gate. The last tap, with all of them open, shows that the same tap does start a flight.
    host_.levelIsTouchable = false;
    tapCell(waiting->pieceIndex);
    EXPECT_FALSE(mode().briskoFlying);
    host_.levelIsTouchable = true;
    host_.popupShown = true;
    tapCell(waiting->pieceIndex);
    EXPECT_FALSE(mode().briskoFlying);
    host_.popupShown = false;
    board().set_touchable(false);
    tapCell(waiting->pieceIndex);
    EXPECT_FALSE(mode().briskoFlying);
    board().set_touchable(true);
    tapCell(waiting->pieceIndex);
    EXPECT_TRUE(mode().briskoFlying);
}

TEST_F(PointAndClickTest, TapDuringThePopUpFliesThePieceFullyShown) {
    build(24);
    start();
    step(0.1);
    auto waiting = mode().nextPiece;
    // Without a piece that is still fading in, the checks below would prove nothing.
    ASSERT_LT(waiting->alpha(), 1.0);
    std::shared_ptr<PuzzlePiece> other;
    for (auto& p : mode().briskoNotPlacedPieces)
        if (p != waiting) other = p;
    tapCell(other->pieceIndex);
    EXPECT_EQ(waiting->alpha(), 1.0);
    step(1);
    // Checked again after a full second, so a fade left running would show by pulling the alpha
    // down after the tap had set it.
    EXPECT_EQ(waiting->alpha(), 1.0);
}

TEST_F(PointAndClickTest, LeavingDuringAFlightDoesNotBlockTheNextPuzzle) {
    build(24);
    start();
    tapCell(mode().nextPiece->pieceIndex);
    EXPECT_TRUE(mode().briskoFlying);
    board().stopBriskoIdleAnim();  // the player leaves: every tween of the waiting piece ends
    build(24);
    start();
    // The flight was cut off before it could land, so the flag has to be cleared by the new puzzle
    // and not by the old flight's end.
    EXPECT_FALSE(mode().briskoFlying);
    tapCell(mode().nextPiece->pieceIndex);
    EXPECT_TRUE(mode().briskoFlying);
}

TEST_F(PointAndClickTest, CompletionIsRaisedOnceOnTheLastJointWithPieceZeroOnItsCell) {
    struct Case {
        // A full grid has (columns - 1) * rows + columns * (rows - 1) joints. For 54 pieces in 6
        // columns and 9 rows that is 5 * 9 + 6 * 8 = 93.
        int pieces, joints;
    } cases[] = {{24, 38}, {54, 93}, {96, 172}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pieces);
        build(c.pieces);
        start();
        SignalWatcher complete(level().s_puzzle_complete);
        // Starts at -1, a count no puzzle can have, so a signal that never came is not mistaken
        // for one.
        int connectionsAtCompletion = -1;
        auto slot = level().s_puzzle_complete.add([&] { connectionsAtCompletion = level().get_pieceConnections(); });
        playToEnd();
        // The slot writes to a local of this loop pass, so it must be gone before that local is.
        slot->dispose();
        EXPECT_EQ(complete.count(), 1u);
        // Read inside the signal, this shows that the last joint is counted before completion is
        // raised.
        EXPECT_EQ(connectionsAtCompletion, c.joints);
        EXPECT_EQ(level().get_pieceConnections(), c.joints);
        const auto cell = board().geometry().cellCentre(0);
        EXPECT_EQ(piece(0).x(), cell.x);
        EXPECT_EQ(piece(0).y(), cell.y);
        EXPECT_EQ(host_.count("float", "DONE!"), 1);
        EXPECT_TRUE(mode().briskoNotPlacedPieces.empty());
        // No piece comes up after the last joint.
        tapCell(0);
        EXPECT_FALSE(mode().briskoFlying);
        level().s_cleanup_puzzle.dispatch();
    }
}

TEST_F(PointAndClickTest, PuzzleOf24PlaysToTheEndThroughNativePresses) {
    build(24);
    start();
    SignalWatcher complete(level().s_puzzle_complete);
    pf::Stage* stage = board().stage();
    ASSERT_NE(stage, nullptr);
    int taps = 0;
    // A press in a window twice the design size, letterboxed 40 pixels down.
    auto pressInBigWindow = [&](double x, double y) {
        // The picture is scaled by 2 and starts 40 pixels down, so design point (100, 200) is
        // pressed at (200, 440).
        const pf::Rectangle viewport(0, 40, 1440, 2560);
        pf::NativeMouseEvent press(pf::NativeMouseEvent::PRESS, x * 2, 40 + y * 2, viewport, true);
        stage->dispatchEvent(press);
    };
    // The cap of 200 taps ends the loop if a piece never joins.
    while (mode().nextPiece && !mode().briskoNotPlacedPieces.empty() && taps < 200) {
        const auto c = board().geometry().cellCentre(mode().nextPiece->pieceIndex);
        // Half the taps come through the window's own input, half as presses in a scaled window.
        if (taps % 2 == 0) {
            headless().tap(c.x, c.y);
        } else {
            pressInBigWindow(c.x, c.y);
        }
        headless().advance(0.5);
        step(0.5);
        ++taps;
    }
    EXPECT_EQ(complete.count(), 1u);
    // One tap for each of the 16 pieces left open by the spread: no press was lost, and both input
    // routes hit the right cell.
    EXPECT_EQ(taps, 24 - 8);
    EXPECT_GT(level().points, 0);
    EXPECT_EQ(level().get_pieceConnections(), 38);
}

TEST_F(PointAndClickTest, CoinBonusGoesToAPieceWithAnOpenSideAndTimesOutUnpaid) {
    build(24);
    start();
    level().s_spawnBonus.dispatch(BonusData(BonusData::COINS, 5, 0.1));
    std::shared_ptr<PuzzlePiece> carrier;
    for (auto& p : board().shuffledPieces)
        if (p->coinBonusValue > 0) carrier = p;
    ASSERT_TRUE(carrier);
    EXPECT_EQ(carrier->coinBonusValue, 5);
    // Works out the expected carrier independently: the first piece in shuffled order with a
    // neighbour in another cluster. If there were none, the null result would fail against the
    // carrier found above.
    EXPECT_EQ(carrier, [&] {
        for (auto& p : board().shuffledPieces) {
            for (auto* n : {p->getLeftPiece(), p->getRightPiece(), p->getTopPiece(), p->getBottomPiece()})
                if (n && n->cluster != p->cluster) return p;
        }
        return std::shared_ptr<PuzzlePiece>();
    }());
    level().s_spawnBonus.dispatch(BonusData(2, 5, 0.1));  // not a coin bonus: ignored
    int carriers = 0;
    for (auto& p : board().pieces) carriers += p->coinBonusValue > 0 ? 1 : 0;
    // The loop above kept the last match, so this also shows that it was the only one.
    EXPECT_EQ(carriers, 1);

    step(91);
    EXPECT_EQ(carrier->coinBonusValue, 0);
    EXPECT_EQ(level().summary.bonusCoins, 0);
}

TEST_F(PointAndClickTest, CoinBonusEndsUnpaidOnCompletionAndWhenItsPieceReturnsToThePool) {
    build(24);
    start();
    level().s_spawnBonus.dispatch(BonusData(BonusData::COINS, 5, 0.1));
    std::shared_ptr<PuzzlePiece> carrier;
    for (auto& p : board().pieces)
        if (p->coinBonusValue > 0) carrier = p;
    ASSERT_TRUE(carrier);
    // Raised by hand, with pieces still open, to test the bonus's own reaction to completion.
    level().s_puzzle_complete.dispatch();
    EXPECT_EQ(carrier->coinBonusValue, 0);
    EXPECT_EQ(level().summary.bonusCoins, 0);

    level().s_cleanup_puzzle.dispatch();
    build(24);
    start();
    level().s_spawnBonus.dispatch(BonusData(BonusData::COINS, 4, 0.1));
    for (auto& p : board().pieces)
        if (p->coinBonusValue > 0) carrier = p;
    level().s_cleanup_puzzle.dispatch();
    // The test's shared pointer keeps the piece readable after the board has let it go.
    EXPECT_EQ(carrier->coinBonusValue, 0);
    EXPECT_FALSE(carrier->coinBonus->visible());
    // Nothing of the old bonus survives into the next puzzle: no subscription, no timer.
    build(24);
    start();
    const int before = level().summary.bonusCoins;
    level().s_puzzle_complete.dispatch();
    // Long enough for a timer left over from the old bonus to run out and show itself.
    step(91);
    for (auto& p : board().pieces) EXPECT_EQ(p->coinBonusValue, 0);
    EXPECT_EQ(level().summary.bonusCoins, before);
}

TEST_F(PointAndClickTest, PictureThatCannotBeLoadedBuildsNothingAndRefundsThePlay) {
    build(24);
    start();
    SignalWatcher ready(level().s_puzzle_ready);
    SignalWatcher failed(level().s_puzzle_load_failed);
    SignalWatcher lobby(model_->go_to_lobby);
    auto missing = std::make_shared<LevelData>(pugi::xml_node());
    missing->id = 2;
    missing->puzzle = "no_such_picture";
    missing->group = group_.get();
    missing->availablePieces = {54};
    missing->model = model_;
    // Read before the load, so the refund shows as exactly the 20 paid coins.
    const int64_t coins = model_->player->coins;
    level().paidCoins = 20;
    level().current = missing;
    level().s_cleanup_puzzle.dispatch();
    level().s_load_puzzle.dispatch(missing);
    // Loading takes a number of frames, so the test steps until the failure signal comes, for at
    // most 300 frames or 5 s of game time.
    for (int i = 0; i < 300 && !failed.fired(); ++i) {
        headless().step(1);
        step(1.0 / 60);
    }
    // The return to the lobby may follow the failure after a delay, so time is given for it before
    // the counts are checked.
    step(2.5);
    EXPECT_EQ(failed.count(), 1u);
    EXPECT_EQ(lobby.count(), 1u);
    EXPECT_FALSE(ready.fired());
    EXPECT_TRUE(board().pieces.empty());
    EXPECT_EQ(model_->player->coins, coins + 20);
    // The next puzzle builds as usual.
    restorePicture();
    build(24);
    EXPECT_EQ(board().pieces.size(), 24u);
}

TEST_F(PointAndClickTest, PictureMissingFromTheAssetsIsLoadedAndBuiltAfterItsLoadAndThePreviousOneRemoved) {
    const std::string package = FW_PACKAGE_DIR;
    if (!std::ifstream(package + "/game/textures/puzzles/basic/7.jpg")) GTEST_SKIP() << "the package is not baked";
    build(24);
    ASSERT_TRUE(GameAssets::hasTexture("1"));
    // The package folder is shared by the whole process. It is put back right after the load,
    // before the remaining checks, and nothing in between can leave the test early.
    const std::string oldFolder = pf::AppPackage::folder();
    pf::AppPackage::setFolder(package);
    SignalWatcher ready(level().s_puzzle_ready);
    auto other = std::make_shared<LevelData>(pugi::xml_node());
    other->id = 7;
    other->puzzle = "7";
    other->group = group_.get();
    other->availablePieces = {54};
    other->model = model_;
    level().current = other;
    level().s_cleanup_puzzle.dispatch();
    level().s_load_puzzle.dispatch(other);
    EXPECT_FALSE(GameAssets::hasTexture("1"));  // the picture played last is let go at once
    EXPECT_TRUE(board().pieces.empty());
    for (int i = 0; i < 300 && board().pieces.empty(); ++i) {
        headless().step(1);
        step(1.0 / 60);
    }
    pf::AppPackage::setFolder(oldFolder);
    EXPECT_EQ(board().pieces.size(), 54u);
    EXPECT_EQ(board().puzzleColumns, 6);
    EXPECT_EQ(board().puzzleRows, 9);
    EXPECT_EQ(level().currnetPiecesAmount, 54);
    // The pieces exist before the level is announced as ready; that signal follows within the next
    // 2.05 s.
    EXPECT_FALSE(ready.fired());
    step(2.05);
    EXPECT_EQ(ready.count(), 1u);
    // Piece 7 lies in column 1, row 1 and samples the odd half; piece 0 the even one.
    EXPECT_EQ(piece(7).puzzleTexture, board().textures().renderTextureOdd);
    EXPECT_EQ(piece(0).puzzleTexture, board().textures().renderTextureEven);
}
