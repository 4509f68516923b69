/*
 * Turns presses, moves and releases into drags, taps and tray returns. A press stores its
 * candidate in pickedUpPiece, and moves and the release do nothing while that is empty.
 * actuallyPicked separates a cluster in the hand from a tray piece that is only touched.
 * touchBegan stays at the press point, while orgClick follows the drag and serves as the drop
 * point for the tray test.
 */
#include "game/view/puzzle/FreeDragInput.h"

#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/data/LevelData.h"
#include "game/view/puzzle/BoardHost.h"
#include "game/view/puzzle/FreeDragRules.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/Tray.h"
#include "game/view/puzzle/parts/BoardContext.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/runtime/Clock.h"

std::shared_ptr<PuzzlePiece> FreeDragInput::pieceUnderPoint(double x, double y, const pf::DisplayObjectContainer& container,
                                                            int reach) {
    const pf::Point at = container.globalToLocal({x, y});
    // Children are walked from the last, which is drawn on top, so the first hit is the topmost
    // piece; children that are not pieces are skipped.
    for (int i = container.numChildren() - 1; i >= 0; --i) {
        auto p = std::dynamic_pointer_cast<PuzzlePiece>(container.getChildAt(i));
        if (!p || !p->visible() || p->alpha() <= 0) continue;
        if (FreeDragRules::withinReach(at.x, at.y, p->x(), p->y(), reach)) return p;
    }
    return nullptr;
}

bool FreeDragInput::trayShown() const { return tray_.visible(); }

void FreeDragInput::press(const BoardPointer& at) {
    if (trayShown()) {
        pressWithTray(at);
    } else {
        pressWithoutTray(at);
    }
}

void FreeDragInput::take(const std::shared_ptr<PuzzlePiece>& piece, double ms) {
    pickedUpPiece = piece;
    actuallyPicked = true;
    piece->inTray = false;
    if (piece->cluster) piece->cluster->pickUp();
    touchTimestamp = int64_t(ms);
}

void FreeDragInput::pressWithoutTray(const BoardPointer& at) {
    // This test comes before the reset, so a press ignored while a cluster is moving leaves the
    // gesture in hand as it was.
    if (PieceCluster::moving) return;
    pickedUpPiece.reset();
    const int reach = FreeDragRules::hitReach(board_.geometry().cellWidth, false);
    auto piece = pieceUnderPoint(at.x, at.y, board_.pieceCanvas(), reach);
    if (!piece) return;
    touchBegan = orgClick = {at.x, at.y};
    take(piece, at.ms);
}

void FreeDragInput::pressWithTray(const BoardPointer& at) {
    if (PieceCluster::moving) return;
    pickedUpPiece.reset();
    touchBegan = orgClick = {at.x, at.y};
    const int reach = FreeDragRules::hitReach(board_.geometry().cellWidth, true);
    if (tray_.inTrayArea(at.y)) {
        // With the last release at 1000 ms, a tray press at 1200 is ignored and one at 1250
        // counts. Only releases of a taken cluster set upTimestamp.
        if (FreeDragRules::trayPressTooSoon(int64_t(at.ms), upTimestamp)) return;
        if (auto onBoard = pieceUnderPoint(at.x, at.y, board_.pieceCanvas(), reach)) {
            // A board piece lying over the tray comes first; the tray must not scroll under it.
            tray_.setTakesTouches(false);
            take(onBoard, at.ms);
            return;
        }
        if (auto inTray = tray_.pieceUnder(at.x, at.y, reach)) {
            // The piece is only touched for now: it keeps its place in the tray, and
            // touchTimestamp stays 0, so this gesture can never end in a turn.
            pickedUpPiece = inTray;
            actuallyPicked = false;
        }
        return;
    }
    if (auto onBoard = pieceUnderPoint(at.x, at.y, board_.pieceCanvas(), reach)) take(onBoard, at.ms);
}

void FreeDragInput::move(const BoardPointer& at) {
    if (!pickedUpPiece) return;
    PieceCluster* cluster = pickedUpPiece->cluster.get();
    if (!cluster || !cluster->canPick) return;
    const double dx = orgClick.x - at.x;
    const double dy = orgClick.y - at.y;
    if (actuallyPicked) {
        // The step is measured from the previous point, hence orgClick moves along after it. For a
        // touched tray piece orgClick stays at the press, so small moves add up until one lifts it
        // or lets it go.
        cluster->move(-dx, -dy, 0);
        orgClick = {at.x, at.y};
    } else {
        switch (FreeDragRules::trayTouchMove(dx, dy)) {
            case FreeDragRules::TrayTouch::Lift: actuallyPickUp(); break;
            case FreeDragRules::TrayTouch::LetGo: pickedUpPiece.reset(); return;
            case FreeDragRules::TrayTouch::Hold: break;
        }
    }
    if (allowRotation && FreeDragRules::strayedFromTap(touchBegan.x, touchBegan.y, orgClick.x, orgClick.y))
        allowRotation = false;
}

// Makes a touched tray piece a dragged one. The tray stops taking touches and scrolling before the
// piece leaves it, and is rearranged only once the piece is out; release gives it its touches
// back.
void FreeDragInput::actuallyPickUp() {
    actuallyPicked = true;
    tray_.setTakesTouches(false);
    tray_.stopScrolling();
    tray_.pickUp(pickedUpPiece, false);
    pickedUpPiece->inTray = false;
    if (pickedUpPiece->cluster) pickedUpPiece->cluster->pickUp();
    tray_.arrangePieces(false);
}

void FreeDragInput::release(const BoardPointer& at) {
    if (!pickedUpPiece) return;
    // The gesture ends before anything acts on it: a drop may complete the puzzle, and the completion
    // makes the board untouchable, which must find no gesture left to end.
    auto piece = pickedUpPiece;
    const bool taken = actuallyPicked;
    const bool mayTurn = allowRotation;
    const int64_t pressedAt = touchTimestamp;
    const pf::Point last = orgClick;
    pickedUpPiece.reset();
    touchTimestamp = 0;
    actuallyPicked = false;
    if (!taken) return;

    const int64_t now = int64_t(at.ms);
    upTimestamp = now;
    PieceCluster* cluster = piece->cluster.get();
    if (!cluster) return;
    const bool shown = trayShown();
    if (shown) tray_.setTakesTouches(true);
    // Only a single piece goes back into the tray; a larger cluster let go over it is turned or
    // dropped like anywhere else.
    if (shown && cluster->size() == 1 && tray_.inTrayArea(last.y)) {
        piece->dropShadow = false;
        piece->redraw();
        tray_.pushPiece(piece, false);
        return;
    }
    const LevelModel& lm = *Model::instance->level;
    // A press at 1000 released at 1150 is quick enough to turn. If the last join was at 800, a
    // cluster of three is dropped all the same, since 350 ms is not over 500, while a single piece
    // still turns.
    FreeDragRules::Release r;
    r.allowRotation = mayTurn;
    r.rotationOn = lm.current && lm.current->rotateChance > 0;
    r.now = now;
    r.pressedAt = pressedAt;
    r.lastJoinAt = int64_t(PieceCluster::lastConnectionTimestamp);
    r.clusterSize = cluster->size();
    if (FreeDragRules::releaseTurns(r)) {
        BoardHost::current().playSound("sfx_pieceRotate2");
        cluster->rotate();
    } else {
        board_.settleDrop(piece.get());
    }
}

void FreeDragInput::stop() {
    // Cleared first so that the release made up below, at the last drag point, can never turn the
    // cluster.
    allowRotation = false;
    release({.x = orgClick.x, .y = orgClick.y, .ms = double(pf::getTimer())});
}
