#include "game/view/puzzle/parts/BoardJoins.h"

#include <memory>

#include "game/model/LevelModel.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/parts/BoardContext.h"
#include "platform/runtime/Clock.h"

BoardJoins::BoardJoins(BoardContext& board, JoinEffects effects) : board_(board), effects_(std::move(effects)) {}

JoinResult BoardJoins::settle(LevelModel& puzzle, PuzzlePiece* piece, PuzzlePiece* partner, bool instant) {
    if (!piece || !piece->cluster) return {};
    // The drop may hand its pieces to another cluster; the one that made the join must outlive this.
    const std::shared_ptr<PieceCluster> cluster = piece->cluster;
    JoinResult join = cluster->drop(piece, partner, instant);
    const bool complete = puzzle.countJoints(join.newConnections, board_.pieceCount());
    // Completion is tested only by a drop that joined.
    if (!join.joined) return join;
    join.complete = complete;
    effects_.joined(join);
    PieceCluster::lastConnectionTimestamp = double(pf::getTimer());
    const JoinScore score = puzzle.scoreJoin(join.newConnections, join.coinGained, instant);
    if (complete && join.cluster && !join.pieces.empty()) {
        // The finished picture shifts at once into its exact place before the completion is told.
        const pf::Point rest = PieceCluster::restingPosition(join.pieces.front());
        const auto c = board_.geometry().cellCentre(0);
        join.cluster->move(c.x - rest.x, c.y - rest.y, 0);
    }
    puzzle.finishJoin(complete, instant);
    effects_.shown(join, score, complete);
    return join;
}
