/*
 * Carries out the helpers by changing pieces, clusters and the tray through the FreeDragBoard. For
 * the magnet, the board is reduced to plain states, HelperRules picks a pair from them, and
 * settleDrop gets the two pieces. wouldAct runs the same searches without changing anything, so
 * its answer holds as long as the board stays as it is. The edges filter and the magnet share the
 * set-aside list: the filter fills and empties it, and the magnet strikes out a piece it takes.
 */
#include "game/view/puzzle/BoardHelpers.h"

#include <algorithm>
#include <vector>

#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/LevelData.h"
#include "game/view/puzzle/HelperRules.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/RotationHelper.h"
#include "game/view/puzzle/Tray.h"
#include "game/view/puzzle/parts/FreeDragBoard.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/anim/Juggler.h"
#include "platform/support/Random.h"

namespace {

// States are filed by position in builtPieces while the shuffled list carries pieceIndex, and
// magnet() uses the result as positions in builtPieces. The two numberings must therefore agree,
// or the wrong pieces would be joined.
std::optional<std::pair<int, int>> findMagnetPair(const FreeDragBoard& board) {
    const auto& pieces = board.builtPieces();
    std::vector<HelperRules::PieceState> states(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        const PuzzlePiece& p = *pieces[i];
        // A piece without a cluster counts as a group of one.
        states[i].clusterSize = p.cluster ? p.cluster->size() : 1;
        // The order is top, right, bottom, left; the rule sees only positions in this list, so it
        // must not change on one side alone.
        states[i].joined = {p.get_hasPieceOnTop(), p.get_hasPieceOnRight(), p.get_hasPieceOnBottom(),
                            p.get_hasPieceOnLeft()};
    }
    std::vector<int> shuffled;
    shuffled.reserve(board.shuffledOrder().size());
    for (auto& p : board.shuffledOrder()) shuffled.push_back(p->pieceIndex);
    return HelperRules::magnetPair(shuffled, states, board.geometry().columns);
}

// One missing neighbour is enough to make a piece an edge piece, which the filter leaves visible.
bool isInterior(PuzzlePiece& p) {
    return p.getTopPiece() && p.getRightPiece() && p.getBottomPiece() && p.getLeftPiece();
}

}  // namespace

bool BoardHelpers::hasTurnedCluster() const {
    for (auto& p : board_.builtPieces())
        if (p->cluster && p->cluster->rotation != 0) return true;
    return false;
}

// Ids other than the magnet and rotate-all get true, since nothing here can tell whether they
// would have an effect.
bool BoardHelpers::wouldAct(int id) const {
    if (id == PlayerModel::PU_ID_MAGNET) return findMagnetPair(board_).has_value();
    if (id == PlayerModel::PU_ID_ROTATE) return hasTurnedCluster();
    return true;
}

void BoardHelpers::onActivatePowerup(int id) {
    if (id == PlayerModel::PU_ID_MAGNET) magnet();
    else if (id == PlayerModel::PU_ID_ROTATE) rotateAll();
}

// Searches afresh instead of reusing the pair wouldAct found, and does nothing if there is none.
// Either piece may be in the tray, so both are tested before the join.
void BoardHelpers::magnet() {
    const auto pair = findMagnetPair(board_);
    if (!pair) return;
    auto piece = board_.builtPieces()[size_t(pair->first)];
    auto partner = board_.builtPieces()[size_t(pair->second)];
    if (partner->inTray) takePieceOutFromTrayForMagnet(partner);
    if (piece->inTray) takePieceOutFromTrayForMagnet(piece);
    board_.settleDrop(piece.get(), partner.get());
}

void BoardHelpers::takePieceOutFromTrayForMagnet(const std::shared_ptr<PuzzlePiece>& piece) {
    // Only x and y tweens are dropped; one left running would go on moving the piece after it has
    // been placed below.
    pf::Juggler::main().removeTweens(piece, {"x", "y"});
    // A finalXY of (0, 0) stands for no pending target. Otherwise the piece jumps to where its
    // cancelled move was heading, and the target is cleared.
    if (piece->finalXY.x != 0 || piece->finalXY.y != 0) {
        piece->setPosition(piece->finalXY.x, piece->finalXY.y);
        piece->resetFinalXY();
    }
    board_.pieceTray().pickUp(piece, true);
    piece->inTray = false;
    // A piece the edges filter had set aside comes back with it, so switching the filter off does not
    // push a joined piece back into the tray.
    auto& aside = board_.setAside();
    aside.erase(std::remove(aside.begin(), aside.end(), piece), aside.end());
    board_.pieceCanvas().addChild(piece);
    // The centre goes on the top-left corner of the piece's own cell.
    const BoardGeometry g = board_.geometry();
    // With cornerX 50, cellWidth 100 and a piece in column 2, x becomes 50 + 2 * 100 = 250.
    piece->setPosition(g.cornerX + g.column(piece->pieceIndex) * g.cellWidth,
                       g.cornerY + g.row(piece->pieceIndex) * g.cellHeight);
    board_.pieceTray().arrangePieces(false);
}

// Pieces of one cluster share the same pointer, so the find keeps each cluster once: three pieces
// of a turned cluster give one entry and one turn. All are collected before the first turn starts,
// so no rotation changes while the pieces are still being read.
void BoardHelpers::rotateAll() {
    std::vector<std::shared_ptr<PieceCluster>> turned;
    for (auto& p : board_.builtPieces()) {
        const auto& c = p->cluster;
        if (c && c->rotation != 0 && std::find(turned.begin(), turned.end(), c) == turned.end()) turned.push_back(c);
    }
    for (auto& c : turned) c->rotate(false, 0, RotationHelper::take());
}

// Interior pieces turn transparent wherever they are, but only those the tray holds move to the
// set-aside list. Switching off makes every piece opaque, while the list is emptied only if the
// tray is visible; otherwise the pieces stay set aside.
void BoardHelpers::edgesToggle(bool on) {
    Tray& tray = board_.pieceTray();
    auto& aside = board_.setAside();
    const bool shown = tray.visible();
    if (on) {
        for (auto& p : board_.builtPieces()) {
            if (!isInterior(*p)) continue;
            p->setAlpha(0);
            // Asking the tray itself, not just the flag, keeps a piece that was already taken out
            // from being listed twice.
            if (p->inTray && tray.holds(*p)) {
                aside.push_back(p);
                tray.removePiece(*p);
            }
        }
    } else {
        for (auto& p : board_.builtPieces()) p->setAlpha(1);
        if (shown) {
            // The list was filled in build order; without the shuffle the pieces would go back
            // into the tray in that order.
            pf::Random::shuffle(aside);
            for (auto& p : aside) tray.pushPiece(p, true);
            aside.clear();
        }
    }
    if (shown) {
        tray.arrangePieces(true);
        tray.readdQuad();
    }
}

// Opacity is restored before the skip tests, so joined pieces become visible too. Pieces in a
// cluster of two or more stay where they are, and so does a piece with no cluster.
void BoardHelpers::onFindPieces() {
    const bool trayLevel = Model::instance->level->current && Model::instance->level->current->get_isTray();
    for (auto& p : board_.shuffledOrder()) {
        p->setAlpha(1);
        if (!p->cluster || p->cluster->size() > 1) continue;
        // A piece carried by a turn that still runs comes back with the turn.
        if (p->cluster->rotating) continue;
        if (trayLevel) {
            if (!p->inTray) board_.pieceTray().pushPiece(p, true);
            continue;
        }
        if (p->inTray) continue;
        board_.pieceCanvas().addChild(p);
        // A piece already on its start spot gets no tween.
        if (p->x() != p->startXY.x || p->y() != p->startXY.y) {
            pf::TweenOptions o;
            o.transition = "easeOutSine";
            pf::Juggler::main().tween(p, 0.4, o)->moveTo(p->startXY.x, p->startXY.y);
        }
    }
}
