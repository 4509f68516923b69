#pragma once
// What follows every drop, in every mode, in this order: the cluster joins what fits (PieceCluster::drop);
// the running puzzle counts the new joints; for a drop that joined, the seams' bevels are repainted
// 0.02 s later with the join sound, the puzzle scores the drop (the combo window read before this join
// opens it again), the finished picture shifts into its exact place on the last joint, the puzzle raises
// its completion or restarts the combo window, and the flash, the flying score and the texts play. The
// listeners of the completion run before the effects, as they always have.
#include "game/view/puzzle/parts/JoinEffects.h"
#include "game/view/puzzle/parts/JoinResult.h"

class BoardContext;
class LevelModel;
class PuzzlePiece;

class BoardJoins {
public:
    BoardJoins(BoardContext& board, JoinEffects effects);

    JoinResult settle(LevelModel& puzzle, PuzzlePiece* piece, PuzzlePiece* partner, bool instant);

private:
    BoardContext& board_;
    JoinEffects effects_;
};
