// The cluster's moves, turns and pool hooks: glides into line and into its cells, the shift of a drag,
// the stacking order of a pick-up and of a snap, and the quarter turns in a rotation helper.
#include "game/view/puzzle/PieceCluster.h"

#include <numbers>

#include "engine/view/common/PuzzlePieceBase.h"
#include "game/view/puzzle/BoardGeometry.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/RotationHelper.h"
#include "game/view/puzzle/parts/BoardContext.h"
#include "platform/anim/Juggler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/support/Random.h"

namespace {

constexpr double kPi = std::numbers::pi;

}  // namespace

void PieceCluster::move(double diffX, double diffY, double time, bool instant) {
    // Two computations of one cell centre may differ in the last bit; that is no move.
    if ((diffX == 0 && diffY == 0) || BoardGeometry::negligible(diffX, diffY)) return;
    auto& juggler = pf::Juggler::main();
    // Moves add up even when one interrupts another: a piece at x 100 gliding to 150 that is moved
    // by 20 jumps to 150 first and then glides to 170.
    for (PuzzlePiece* p : pieces) {
        if (instant) {
            p->resetFinalXY();
            p->setX(p->x() + diffX);
            p->setY(p->y() + diffY);
            continue;
        }
        // Each piece replaces the timer set by the one before, so a single timer is left to end
        // the glide for the whole cluster.
        juggler.removeTweens(moveTimer_.get());
        juggler.removeTweens(p, {"x", "y"});
        if (p->finalXY.x > 0 && p->finalXY.y > 0) {
            p->setX(p->finalXY.x);
            p->setY(p->finalXY.y);
            p->resetFinalXY();
        }
        if (time > 0) {
            canPick = false;
            moving = true;
            // The target is stored before the tween starts, so that restingPosition already
            // answers the end of the glide.
            p->finalXY = {p->x() + diffX, p->y() + diffY};
            // A weak pointer, so that a pending timer does not keep a cluster alive that its
            // pieces have left.
            std::weak_ptr<PieceCluster> weak = weak_from_this();
            juggler.tween(moveTimer_, time, {.onComplete = [weak] {
                                                 if (auto c = weak.lock()) c->setCanPick();
                                             }});
            juggler.tween(p->sharedPiece(), time, {.transition = "easeOut", .onComplete = [p] { p->resetFinalXY(); }})
                ->moveTo(p->finalXY.x, p->finalXY.y);
        } else {
            p->setX(p->x() + diffX);
            p->setY(p->y() + diffY);
        }
    }
}

void PieceCluster::setCanPick() {
    canPick = true;
    moving = false;
}

void PieceCluster::pickUp() {
    // A cluster that is still gliding cannot be lifted; setCanPick allows it again when the move
    // timer ends.
    if (!canPick || !board_) return;
    for (PuzzlePiece* p : orderedPieces) {
        // Re-adding the members one after another makes them neighbours at the top of the canvas,
        // which lets PieceCanvas draw their shadows as one row.
        board_->pieceCanvas().addChild(p->sharedPiece());
        p->dropShadow = true;
        p->redraw();
    }
}

void PieceCluster::moveToBack() {
    if (!board_) return;
    // Each piece goes in below the one before, so the order ends up reversed: pieces 1, 2, 3 lie
    // from bottom to top as 3, 2, 1.
    for (PuzzlePiece* p : orderedPieces) board_->pieceCanvas().addChildAt(p->sharedPiece(), 0);
}

void PieceCluster::rotate(bool instant, int customRotation, std::shared_ptr<pf::DisplayObjectContainer> helper,
                          bool dropOnFinalize) {
    if (!board_) return;
    auto& juggler = pf::Juggler::main();
    const auto sharedHelper = board_->turnHelper();
    // The helper also serves as the identity of the turn: finalizeRotation accepts only the one
    // stored in turnHelper_.
    if (!helper) helper = sharedHelper;
    auto self = shared_from_this();
    if (rotating && turnHelper_) {
        // The turn still running ends first, at once and through its own helper, as the turn it was;
        // the new turn then takes its own helper, so each helper goes back to its pool once.
        auto running = turnHelper_;
        juggler.removeTweens(running.get());
        // A single tray piece is turned by a tween on itself, not on the helper, so that tween has
        // to be stopped as well.
        if (pieces.size() == 1 && pieces.front()->inTray) juggler.removeTweens(pieces.front());
        running->setRotation(turnAngle_);
        finalizeRotation(running, dropOnFinalize);
    }
    rotating = true;
    globalRotating = true;
    resetBox();
    rotation = (rotation + 1) % 4;
    int turns = 1;
    if (customRotation != -1) {
        // rotation has already advanced by one here, hence the + 1. From 1 to 0 it is now 2,
        // giving 0 - 2 + 1 = -1, a quarter turn back; from 3 to 0 it has wrapped to 0, giving 1, a
        // quarter turn on.
        turns = customRotation - rotation + 1;
        rotation = customRotation;
    }
    helper->setRotation(0);
    turnHelper_ = helper;
    // Kept so that a later rotate can bring an interrupted turn straight to its end.
    turnAngle_ = turns * kPi / 2;
    const double d = instant ? 0 : TURN_TIME;

    // A piece alone in the tray turns in place and is never put into the helper, which here only
    // marks the turn.
    if (pieces.size() == 1 && pieces.front()->inTray) {
        PuzzlePiece* p = pieces.front();
        settleGlide(p);
        juggler.removeTweens(p);
        if (d == 0) {
            p->coinBonus->setRotation(-kPi / 2);
            p->setRotation(turns * kPi / 2);
            finalizeRotation(helper, dropOnFinalize);
        } else {
            juggler.tween(p->coinBonus, d, {})->rotateTo(-kPi / 2);
            juggler
                .tween(p->sharedPiece(), d,
                       {.onComplete = [self, helper, dropOnFinalize] { self->finalizeRotation(helper, dropOnFinalize); }})
                ->rotateTo(turns * kPi / 2);
        }
        return;
    }

    for (PuzzlePiece* p : orderedPieces) {
        // Must come before removeTweens, and before the position is read for the box below.
        settleGlide(p);
        juggler.removeTweens(p);
        p->dropShadow = false;
        p->redraw();
        helper->addChild(p->sharedPiece());
        updateMinMax(p->x(), p->y());
        if (d == 0) {
            p->coinBonus->setRotation(-kPi / 2);
        } else {
            juggler.tween(p->coinBonus, d, {})->rotateTo(-kPi / 2);
        }
    }
    // The middle of the members' positions: with x from 100 to 200 it is 100 * 0.5 + 100 = 150.
    // Pivot and position of the helper differ only by 0.5 in x, so the pieces stay practically
    // where they were until the turn begins.
    const double pivX = int(maxX - minX) * 0.5 + minX;
    const double pivY = int(maxY - minY) * 0.5 + minY;
    helper->setPivotX(pivX);
    helper->setPivotY(pivY);
    helper->setX(pivX + 0.5);
    helper->setY(pivY);

    if (instant) {
        helper->setRotation(turns * kPi / 2);
        finalizeRotation(helper, dropOnFinalize);
        return;
    }
    // The arrow belongs to the shared helper; a turn carried by a helper of the caller's own runs
    // without it.
    if (helper == sharedHelper) {
        auto arrow = board_->turnArrow();
        arrow->setX(helper->x());
        arrow->setY(helper->y());
        juggler.removeTweens(arrow.get());
        juggler.tween(arrow, 0.07, {})->fadeTo(1);
        juggler.tween(arrow, 0.21, {.delay = 0.1})->fadeTo(0);
        juggler.tween(arrow, 0.28, {})->rotateTo(arrow->rotation() + kPi);
    }
    // The callback holds the cluster by shared pointer, so it lives at least until its turn is
    // finalized.
    juggler.tween(helper, TURN_TIME,
                  {.onComplete = [self, helper, dropOnFinalize] { self->finalizeRotation(helper, dropOnFinalize); }})
        ->rotateTo(turns * kPi / 2);
}

void PieceCluster::settleGlide(PuzzlePiece* p) {
    // A turn stops the piece's tweens; a glide it cuts short is finished first, so no stale target is
    // left to throw the piece back later.
    if (p->finalXY.x > 0 && p->finalXY.y > 0) {
        p->setX(p->finalXY.x);
        p->setY(p->finalXY.y);
        p->resetFinalXY();
    }
}

void PieceCluster::finalizeRotation(std::shared_ptr<pf::DisplayObjectContainer> helper, bool dropOnFinalize) {
    auto self = shared_from_this();
    // Each turn ends once, through the helper that carried it.
    if (!helper || helper != turnHelper_) return;
    // Cleared before the work below, so that a second call with the same helper stops at the check
    // above.
    turnHelper_.reset();
    bool trayTurn = false;
    const std::vector<PuzzlePiece*> members = orderedPieces;
    for (PuzzlePiece* p : members) {
        if (p->inTray) {
            trayTurn = true;
            // The temporary display angle goes back to 0, because set_pieceRotation now carries
            // the orientation.
            p->setRotation(0);
        }
        p->set_pieceRotation(rotation);
        p->redrawShadows();
        p->forceBevelUpdate();
        p->redraw();
        p->coinBonus->setRotation(0);
        if (!trayTurn && board_ && helper) {
            // The piece's coordinates are still those inside the helper. They are mapped through
            // its matrix to the board before the piece returns to the canvas, or it would jump
            // back to its place before the turn.
            const pf::Point onBoard = helper->transformationMatrix().transformPoint(p->x(), p->y());
            p->setX(onBoard.x);
            p->setY(onBoard.y);
            board_->pieceCanvas().addChild(p->sharedPiece());
        }
    }
    // A tray turn settles no drop. The turning flags are still set here, so a snapToGrid reached
    // from settleDrop returns without moving the cluster.
    if (!trayTurn && dropOnFinalize && !members.empty() && board_) board_->settleDrop(members.back());
    globalRotating = false;
    rotating = false;
    if (board_) board_->refreshRenderTexture();
    // Released last, after its matrix has been read and its pieces taken out; a container of
    // another type is left alone.
    if (auto pooledHelper = std::dynamic_pointer_cast<RotationHelper>(helper)) RotationHelper::release(pooledHelper);
}

void PieceCluster::setRandomInitialRotation() {
    // Sets the orientation directly, with no helper, animation or drop; the pieces keep their
    // positions.
    rotation = int(pf::Random::intRange(1, 4));
    for (PuzzlePiece* p : orderedPieces) {
        p->set_pieceRotation(rotation);
        p->forceBevelUpdate();
        p->redraw();
    }
}

// Only marks the cluster as pooled; its lists are emptied when initFromPool takes it into use
// again.
void PieceCluster::resetForPool() { pooled = true; }

void PieceCluster::initFromPool() {
    pooled = false;
    pieces.clear();
    orderedPieces = {};
}
