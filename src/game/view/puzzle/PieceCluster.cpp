#include "game/view/puzzle/PieceCluster.h"

#include <algorithm>
#include <cmath>

#include "engine/view/common/PuzzlePieceBase.h"
#include "game/view/puzzle/BoardGeometry.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/RotationHelper.h"
#include "game/view/puzzle/parts/BoardContext.h"
#include "platform/anim/Juggler.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/support/Random.h"

namespace {

constexpr double kGlideTime = 0.15;
constexpr double kTurnTime = 0.2 * 0.7;
constexpr double kPi = 3.14159265358979323846;

}  // namespace

int PieceCluster::tolerance = 17;
int PieceCluster::snapTolerance = 17;
bool PieceCluster::moving = false;
bool PieceCluster::globalRotating = false;
double PieceCluster::lastConnectionTimestamp = 0;
const std::vector<std::string> PieceCluster::progressQuipsAwesome = {"AMAZING!", "AWESOME!", "SUPER!", "WOW!"};

PieceCluster::PieceCluster() = default;

PieceCluster::~PieceCluster() = default;

pf::Point PieceCluster::restingPosition(const PuzzlePiece* p) {
    return {p->finalXY.x > 0 ? p->finalXY.x : p->x(), p->finalXY.y > 0 ? p->finalXY.y : p->y()};
}

void PieceCluster::resetBox() {
    minX = 15000;
    minY = 15000;
    maxX = 0;
    maxY = 0;
}

int PieceCluster::sortFuncPieceIndex(const PuzzlePiece* x, const PuzzlePiece* y) {
    if (x->pieceIndex > y->pieceIndex) return 1;
    if (x->pieceIndex < y->pieceIndex) return -1;
    return 0;
}

void PieceCluster::sortOrdered() {
    std::stable_sort(orderedPieces.begin(), orderedPieces.end(),
                     [](const PuzzlePiece* a, const PuzzlePiece* b) { return sortFuncPieceIndex(a, b) < 0; });
}

void PieceCluster::updateMinMax(double x, double y, double addX, double addY) {
    if (x < minX) minX = int(std::trunc(x + addX));
    if (y < minY) minY = int(std::trunc(y + addY));
    if (x > maxX) maxX = int(std::trunc(x + addX));
    if (y > maxY) maxY = int(std::trunc(y + addY));
}

JoinResult PieceCluster::drop(PuzzlePiece* droppedPiece, PuzzlePiece* connectToPiece, bool instant) {
    JoinResult result;
    result.instant = instant;
    result.withPartner = connectToPiece != nullptr;
    if (!droppedPiece || !droppedPiece->cluster || !board_) return result;
    // The pieces may change cluster during the drop; this one must outlive it.
    auto self = shared_from_this();
    BoardContext& board = *board_;
    coinGained = false;
    bool joined = false;

    if (connectToPiece) {
        if (rotation != 0) rotate(true, 0, nullptr, false);
        if (connectToPiece->cluster && connectToPiece->cluster->rotation != 0)
            connectToPiece->cluster->rotate(true, 0, nullptr, false);
        const int side = droppedPiece->getAdjacentPieceSide(connectToPiece);
        if (side == -1) throw std::runtime_error("connectToPiece is wrong.. side cant be determined");
        connect(connectToPiece, side, droppedPiece);
        joined = true;
    }

    // The list grows and is re-sorted while it is walked: a piece absorbed at a position before the
    // cursor is not scanned in this drop.
    for (size_t i = 0; i < orderedPieces.size(); ++i) {
        PuzzlePiece* p = orderedPieces[i];
        p->dropShadow = false;
        PuzzlePiece* sides[4] = {p->getLeftPiece(), p->getRightPiece(), p->getTopPiece(), p->getBottomPiece()};
        const int ids[4] = {PuzzlePieceBase::SIDE_LEFT, PuzzlePieceBase::SIDE_RIGHT, PuzzlePieceBase::SIDE_TOP,
                            PuzzlePieceBase::SIDE_BOTTOM};
        for (int k = 0; k < 4; ++k) {
            PuzzlePiece* n = sides[k];
            if (n && n->cluster != p->cluster && isPlacedRightForConnection(p, n, ids[k])) {
                connect(n, ids[k], p, instant);
                joined = true;
            }
        }
    }

    if (joined && !instant) board.seamStrokes().removeChildren();

    resetBox();
    newConnections = 0;
    connectedTopSides.clear();
    connectedLeftSides.clear();

    PuzzlePiece* candidate = orderedPieces.empty() ? droppedPiece : orderedPieces.front();
    const std::vector<PuzzlePiece*> members = orderedPieces;
    for (PuzzlePiece* q : members) {
        oldBevelSides = q->bevelRenderSides;
        q->updateBevelRenderSides();
        q->redraw();
        board.pieceCanvas().addChild(q->sharedPiece());
        if (joined) {
            for (int side : {PuzzlePieceBase::SIDE_TOP, PuzzlePieceBase::SIDE_LEFT, PuzzlePieceBase::SIDE_RIGHT,
                             PuzzlePieceBase::SIDE_BOTTOM})
                addHighlightStroke(q, side, &board.seamStrokes(), true, instant);
        }
        if (q->x() < candidate->x() && q->y() < candidate->y()) candidate = q;
    }

    snapToGrid(candidate, joined, instant);

    result.joined = joined;
    result.newConnections = newConnections;
    result.coinGained = coinGained;
    result.cluster = this;
    result.pieces = orderedPieces;
    reportSeams(result);
    return result;
}

void PieceCluster::reportSeams(JoinResult& result) {
    result.minX = minX;
    result.minY = minY;
    result.maxX = maxX;
    result.maxY = maxY;
    // The effect point: each new seam's midpoint plus half a cell, boxed; the box's middle.
    const BoardGeometry g = board_->geometry();
    resetBox();
    for (auto& s : connectedLeftSides) updateMinMax(s->x(), s->y(), 0, int(g.cellHeight / 2));
    for (auto& s : connectedTopSides) updateMinMax(s->x(), s->y(), int(g.cellWidth / 2), 0);
    result.effectX = int(maxX + minX) * 0.5;
    result.effectY = int(maxY + minY) * 0.5;
    resetBox();
}

void PieceCluster::connect(PuzzlePiece* newPiece, int whichSideNewPiece, PuzzlePiece* clusterPiece, bool instant) {
    const BoardGeometry g = board_ ? board_->geometry() : BoardGeometry{};
    const int r = clusterPiece->cluster ? clusterPiece->cluster->rotation : 0;
    const int s = (whichSideNewPiece + r) % 4;
    const double pw = g.cellWidth;
    const double ph = g.cellHeight;
    const double across = (r == 1 || r == 3) ? ph : pw;
    const double down = (r == 1 || r == 3) ? pw : ph;
    const pf::Point n = restingPosition(newPiece);
    pf::Point target = n;
    switch (s) {
        case PuzzlePieceBase::SIDE_LEFT: target = {n.x + across, n.y}; break;
        case PuzzlePieceBase::SIDE_RIGHT: target = {n.x - across, n.y}; break;
        case PuzzlePieceBase::SIDE_TOP: target = {n.x, n.y + down}; break;
        default: target = {n.x, n.y - down}; break;
    }
    const pf::Point rest = restingPosition(clusterPiece);
    move(target.x - rest.x, target.y - rest.y, kGlideTime, instant);
    addPiece(newPiece);
}

void PieceCluster::addPiece(PuzzlePiece* piece) {
    auto self = shared_from_this();
    std::shared_ptr<PieceCluster> other = piece->cluster;
    if (other && other.get() != this) {
        const std::vector<PuzzlePiece*> members = other->pieces;
        for (PuzzlePiece* m : members) m->storePreviousConnections();
        for (PuzzlePiece* m : members) {
            m->cluster = self;
            if (m != piece) {
                pieces.push_back(m);
                orderedPieces.push_back(m);
            }
            m->checkNewConnectionsAndCollectCoins();
        }
    }
    piece->cluster = self;
    if (std::find(pieces.begin(), pieces.end(), piece) == pieces.end()) {
        pieces.push_back(piece);
        orderedPieces.push_back(piece);
    }
    sortOrdered();
}

bool PieceCluster::isPlacedRightForConnection(PuzzlePiece* piece, PuzzlePiece* sidePiece, int sideId) const {
    if (!piece->cluster || !sidePiece->cluster || piece->cluster->rotation != sidePiece->cluster->rotation) return false;
    if (!board_) return false;
    const BoardGeometry g = board_->geometry();
    const int s = (sideId + piece->cluster->rotation) % 4;
    return BoardGeometry::joinFits(s, piece->x(), piece->y(), sidePiece->x(), sidePiece->y(), g.cellWidth,
                                   g.cellHeight, tolerance);
}

void PieceCluster::addHighlightStroke(PuzzlePiece* piece, int sideId, pf::DisplayObjectContainer* container,
                                      bool isConnectionStroke, bool instant) {
    const bool changed = isConnectionStroke ? piece->bevelRenderSides[sideId] != oldBevelSides[sideId]
                                            : piece->bevelRenderSides[sideId] > 0;
    if (!changed) return;
    const bool counts = sideId == PuzzlePieceBase::SIDE_TOP || sideId == PuzzlePieceBase::SIDE_LEFT;
    if (instant) {
        if (counts) ++newConnections;
        return;
    }
    auto stroke = piece->cachedHighlightStrokes[sideId];
    if (counts) ++newConnections;
    if (!stroke) return;
    if (container) container->addChild(stroke);
    if (sideId == PuzzlePieceBase::SIDE_TOP) connectedTopSides.push_back(stroke);
    if (sideId == PuzzlePieceBase::SIDE_LEFT) connectedLeftSides.push_back(stroke);
    const pf::Point rest = restingPosition(piece);
    stroke->setX(rest.x);
    stroke->setY(rest.y);
    const double s = board_ ? board_->boardScale() : 1;
    stroke->setScaleX(s);
    stroke->setScaleY(s);
    updateMinMax(rest.x, rest.y);
}

void PieceCluster::snapToGrid(PuzzlePiece* topLeftPiece, bool isConnected, bool instant) {
    if (rotating || globalRotating || !topLeftPiece) return;
    if (!board_) return;
    const BoardGeometry g = board_->geometry();
    auto snap = g.snapCell(topLeftPiece->x(), topLeftPiece->y(), board_->boardWidth(), board_->boardHeight(),
                           snapTolerance);
    if (!snap) return;
    if (snap->column != g.column(topLeftPiece->pieceIndex) || snap->row != g.row(topLeftPiece->pieceIndex)) return;
    if (!isConnected || instant) move(-snap->offsetX, -snap->offsetY, kGlideTime, instant);
    moveToBack();
}

void PieceCluster::move(double diffX, double diffY, double time, bool instant) {
    // Two computations of one cell centre may differ in the last bit; that is no move.
    if ((diffX == 0 && diffY == 0) || BoardGeometry::negligible(diffX, diffY)) return;
    auto& juggler = pf::Juggler::main();
    for (PuzzlePiece* p : pieces) {
        if (instant) {
            p->resetFinalXY();
            p->setX(p->x() + diffX);
            p->setY(p->y() + diffY);
            continue;
        }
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
            p->finalXY = {p->x() + diffX, p->y() + diffY};
            pf::TweenOptions timer;
            std::weak_ptr<PieceCluster> weak = weak_from_this();
            timer.onComplete = [weak] {
                if (auto c = weak.lock()) c->setCanPick();
            };
            juggler.tween(moveTimer_, time, timer);
            pf::TweenOptions glide;
            glide.transition = "easeOut";
            glide.onComplete = [p] { p->resetFinalXY(); };
            juggler.tween(p->sharedPiece(), time, glide)->moveTo(p->finalXY.x, p->finalXY.y);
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
    if (!canPick || !board_) return;
    for (PuzzlePiece* p : orderedPieces) {
        board_->pieceCanvas().addChild(p->sharedPiece());
        p->dropShadow = true;
        p->redraw();
    }
}

void PieceCluster::moveToBack() {
    if (!board_) return;
    for (PuzzlePiece* p : orderedPieces) board_->pieceCanvas().addChildAt(p->sharedPiece(), 0);
}

void PieceCluster::rotate(bool instant, int customRotation, std::shared_ptr<pf::DisplayObjectContainer> helper,
                          bool dropOnFinalize) {
    if (!board_) return;
    auto& juggler = pf::Juggler::main();
    const auto sharedHelper = board_->turnHelper();
    if (!helper) helper = sharedHelper;
    auto self = shared_from_this();
    if (rotating && turnHelper_) {
        // The turn still running ends first, at once and through its own helper, as the turn it was;
        // the new turn then takes its own helper, so each helper goes back to its pool once.
        auto running = turnHelper_;
        juggler.removeTweens(running.get());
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
        turns = customRotation - rotation + 1;
        rotation = customRotation;
    }
    helper->setRotation(0);
    turnHelper_ = helper;
    turnAngle_ = turns * kPi / 2;
    const double d = instant ? 0 : kTurnTime;

    if (pieces.size() == 1 && pieces.front()->inTray) {
        PuzzlePiece* p = pieces.front();
        settleGlide(p);
        juggler.removeTweens(p);
        if (d == 0) {
            p->coinBonus->setRotation(-kPi / 2);
            p->setRotation(turns * kPi / 2);
            finalizeRotation(helper, dropOnFinalize);
        } else {
            pf::TweenOptions o;
            juggler.tween(p->coinBonus, d, o)->rotateTo(-kPi / 2);
            pf::TweenOptions po;
            po.onComplete = [self, helper, dropOnFinalize] { self->finalizeRotation(helper, dropOnFinalize); };
            juggler.tween(p->sharedPiece(), d, po)->rotateTo(turns * kPi / 2);
        }
        return;
    }

    for (PuzzlePiece* p : orderedPieces) {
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
    if (helper == sharedHelper) {
        auto arrow = board_->turnArrow();
        arrow->setX(helper->x());
        arrow->setY(helper->y());
        juggler.removeTweens(arrow.get());
        juggler.tween(arrow, 0.07, {})->fadeTo(1);
        pf::TweenOptions fadeOut;
        fadeOut.delay = 0.1;
        juggler.tween(arrow, 0.21, fadeOut)->fadeTo(0);
        juggler.tween(arrow, 0.28, {})->rotateTo(arrow->rotation() + kPi);
    }
    pf::TweenOptions o;
    o.onComplete = [self, helper, dropOnFinalize] { self->finalizeRotation(helper, dropOnFinalize); };
    juggler.tween(helper, kTurnTime, o)->rotateTo(turns * kPi / 2);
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
    turnHelper_.reset();
    bool trayTurn = false;
    const std::vector<PuzzlePiece*> members = orderedPieces;
    for (PuzzlePiece* p : members) {
        if (p->inTray) {
            trayTurn = true;
            p->setRotation(0);
        }
        p->set_pieceRotation(rotation);
        p->redrawShadows();
        p->forceBevelUpdate();
        p->redraw();
        p->coinBonus->setRotation(0);
        if (!trayTurn && board_ && helper) {
            const pf::Point onBoard = helper->transformationMatrix().transformPoint(p->x(), p->y());
            p->setX(onBoard.x);
            p->setY(onBoard.y);
            board_->pieceCanvas().addChild(p->sharedPiece());
        }
    }
    if (!trayTurn && dropOnFinalize && !members.empty() && board_) board_->settleDrop(members.back());
    globalRotating = false;
    rotating = false;
    if (board_) board_->refreshRenderTexture();
    if (auto pooledHelper = std::dynamic_pointer_cast<RotationHelper>(helper)) RotationHelper::release(pooledHelper);
}

void PieceCluster::setRandomInitialRotation() {
    rotation = int(pf::Random::intRange(1, 4));
    for (PuzzlePiece* p : orderedPieces) {
        p->set_pieceRotation(rotation);
        p->forceBevelUpdate();
        p->redraw();
    }
}

void PieceCluster::resetForPool() { pooled = true; }

void PieceCluster::initFromPool() {
    pooled = false;
    pieces.clear();
    orderedPieces = {};
}
