/*
 * Joins clusters when a piece is dropped. drop connects a named partner first, then tests the
 * neighbours of its members; connect shifts this cluster into line and addPiece takes over the
 * other cluster's members, so the walked list grows. Afterwards the members' bevel sides are
 * refreshed, changed sides become counted seams, and snapToGrid may settle the cluster in its
 * cells. The box, the seam lists, oldBevelSides and newConnections are working state of the
 * running drop, handed out through JoinResult.
 */
#include "game/view/puzzle/PieceCluster.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/view/common/PuzzlePieceBase.h"
#include "game/view/puzzle/BoardGeometry.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/parts/BoardContext.h"
#include "platform/display/DisplayObjectContainer.h"

int PieceCluster::tolerance = 17;
int PieceCluster::snapTolerance = 17;
// Shared by all clusters, unlike canPick and rotating: a turn of one cluster makes snapToGrid
// refuse for the others as well.
bool PieceCluster::moving = false;
bool PieceCluster::globalRotating = false;
double PieceCluster::lastConnectionTimestamp = 0;
const std::vector<std::string> PieceCluster::progressQuipsAwesome = {"AMAZING!", "AWESOME!", "SUPER!", "WOW!"};

PieceCluster::PieceCluster() = default;

PieceCluster::~PieceCluster() = default;

pf::Point PieceCluster::restingPosition(const PuzzlePiece* p) {
    // Each axis is judged alone, and a target of 0 or less counts as no glide.
    return {p->finalXY.x > 0 ? p->finalXY.x : p->x(), p->finalXY.y > 0 ? p->finalXY.y : p->y()};
}

void PieceCluster::resetBox() {
    // The box starts inside out so that the first point sets its bounds: (100, 50) makes both x
    // bounds 100 and both y bounds 50.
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
    // Without a piece, its cluster or a board the result keeps its defaults, apart from instant
    // and withPartner.
    if (!droppedPiece || !droppedPiece->cluster || !board_) return result;
    // The pieces may change cluster during the drop; this one must outlive it.
    auto self = shared_from_this();
    BoardContext& board = *board_;
    coinGained = false;
    bool joined = false;

    if (connectToPiece) {
        // A named partner is joined upright, so both clusters are first turned to rotation 0 at
        // once. The last argument keeps these turns from settling a drop of their own in the
        // middle of this one.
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
        // The order must match ids below, since index k pairs a neighbour with its side.
        PuzzlePiece* sides[4] = {p->getLeftPiece(), p->getRightPiece(), p->getTopPiece(), p->getBottomPiece()};
        const int ids[4] = {PuzzlePieceBase::SIDE_LEFT, PuzzlePieceBase::SIDE_RIGHT, PuzzlePieceBase::SIDE_TOP,
                            PuzzlePieceBase::SIDE_BOTTOM};
        for (int k = 0; k < 4; ++k) {
            PuzzlePiece* n = sides[k];
            // Neighbours already in this cluster are skipped. The test reads the clusters afresh,
            // because each connect may have brought in further neighbours.
            if (n && n->cluster != p->cluster && isPlacedRightForConnection(p, n, ids[k])) {
                connect(n, ids[k], p, instant);
                joined = true;
            }
        }
    }

    // Strokes left by an earlier drop give way only when this one is about to show its own.
    if (joined && !instant) board.seamStrokes().removeChildren();

    // Reset only now, because the turns made above use the same box.
    resetBox();
    newConnections = 0;
    connectedTopSides.clear();
    connectedLeftSides.clear();

    PuzzlePiece* candidate = orderedPieces.empty() ? droppedPiece : orderedPieces.front();
    const std::vector<PuzzlePiece*> members = orderedPieces;
    for (PuzzlePiece* q : members) {
        // Must be taken before the update: addHighlightStroke finds new seams by comparing the old
        // sides with the new ones.
        oldBevelSides = q->bevelRenderSides;
        q->updateBevelRenderSides();
        q->redraw();
        // Adding the members again in index order puts the whole cluster on top, in that order.
        board.pieceCanvas().addChild(q->sharedPiece());
        if (joined) {
            for (int side : {PuzzlePieceBase::SIDE_TOP, PuzzlePieceBase::SIDE_LEFT, PuzzlePieceBase::SIDE_RIGHT,
                             PuzzlePieceBase::SIDE_BOTTOM})
                addHighlightStroke(q, side, &board.seamStrokes(), true, instant);
        }
        // The candidate starts as the member with the lowest index and gives way only to a piece
        // that lies both further left and further up.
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
    // The seam box is copied out first, since the same fields are then reused for the effect
    // point. With no strokes collected, as in an instant drop, the box stays at 15000 and 0 and
    // the effect point comes out as (7500, 7500).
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
    // Turns the side in the picture into the side on the board: side 3 in a cluster rotated by 2
    // gives (3 + 2) % 4 = 1.
    const int s = (whichSideNewPiece + r) % 4;
    const double pw = g.cellWidth;
    const double ph = g.cellHeight;
    // After an odd number of quarter turns a cell's width and height change places.
    const double across = (r == 1 || r == 3) ? ph : pw;
    const double down = (r == 1 || r == 3) ? pw : ph;
    // Resting positions are used so that a running glide counts as finished. If newPiece rests at
    // (100, 200) on the left side and cells are 50 wide and unrotated, clusterPiece must rest at
    // (150, 200).
    const pf::Point n = restingPosition(newPiece);
    pf::Point target = n;
    switch (s) {
        case PuzzlePieceBase::SIDE_LEFT: target = {n.x + across, n.y}; break;
        case PuzzlePieceBase::SIDE_RIGHT: target = {n.x - across, n.y}; break;
        case PuzzlePieceBase::SIDE_TOP: target = {n.x, n.y + down}; break;
        default: target = {n.x, n.y - down}; break;
    }
    const pf::Point rest = restingPosition(clusterPiece);
    // This cluster moves and the other stays put. The move must come before addPiece, or the
    // absorbed pieces would be shifted too.
    move(target.x - rest.x, target.y - rest.y, GLIDE_TIME, instant);
    addPiece(newPiece);
}

void PieceCluster::addPiece(PuzzlePiece* piece) {
    auto self = shared_from_this();
    std::shared_ptr<PieceCluster> other = piece->cluster;
    if (other && other.get() != this) {
        const std::vector<PuzzlePiece*> members = other->pieces;
        // All members record their old connections before the first one changes cluster, so that
        // the check below can tell new ones apart.
        for (PuzzlePiece* m : members) m->storePreviousConnections();
        for (PuzzlePiece* m : members) {
            m->cluster = self;
            // The named piece is left out here and added once after the loop, which also covers a
            // piece that had no other cluster.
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
    // Clusters at different rotations never join by position, however close they lie.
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
    // A seam is shared by two pieces, so only top and left sides count. For two pieces side by
    // side, the right side of one and the left side of the other both change, and the count is 1.
    const bool counts = sideId == PuzzlePieceBase::SIDE_TOP || sideId == PuzzlePieceBase::SIDE_LEFT;
    // An instant drop counts its seams but shows no strokes and leaves the box untouched.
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
    // The stroke goes where the piece will rest, not where its glide is now.
    const pf::Point rest = restingPosition(piece);
    stroke->setX(rest.x);
    stroke->setY(rest.y);
    const double s = board_ ? board_->boardScale() : 1;
    stroke->setScaleX(s);
    stroke->setScaleY(s);
    updateMinMax(rest.x, rest.y);
}

void PieceCluster::snapToGrid(PuzzlePiece* topLeftPiece, bool isConnected, bool instant) {
    // Positions are not reliable for a snap while any cluster turns.
    if (rotating || globalRotating || !topLeftPiece) return;
    if (!board_) return;
    const BoardGeometry g = board_->geometry();
    auto snap = g.snapCell(topLeftPiece->x(), topLeftPiece->y(), board_->boardWidth(), board_->boardHeight(),
                           snapTolerance);
    if (!snap) return;
    // Being close to a cell is not enough: it must be the piece's own cell.
    if (snap->column != g.column(topLeftPiece->pieceIndex) || snap->row != g.row(topLeftPiece->pieceIndex)) return;
    // After an animated join the glide started by connect already aligns the cluster; another move
    // would cut it short. Then only the stacking order changes.
    if (!isConnected || instant) move(-snap->offsetX, -snap->offsetY, GLIDE_TIME, instant);
    moveToBack();
}
