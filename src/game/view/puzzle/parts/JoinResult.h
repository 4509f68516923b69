#pragma once
// What one drop produced, as PieceCluster::drop reports it: whether anything joined, the joints it
// closed (each seam once), whether a piece paid its coin bonus, the cluster and its pieces, and where
// the new seams lie. The running puzzle counts and scores it (and says whether it completed the
// puzzle), then JoinEffects shows it; the drop itself changes no model.
#include <vector>

class PieceCluster;
class PuzzlePiece;

struct JoinResult {
    bool joined = false;
    bool instant = false;      // a spread's drop: counted, never scored or shown
    bool withPartner = false;  // the drop named the neighbour to join (the magnet)
    int newConnections = 0;
    bool coinGained = false;
    // The join made the puzzle's last joint; the running puzzle decides it, so only settleDrop sets it.
    bool complete = false;
    // The cluster that made the join and its members in index order, after it.
    PieceCluster* cluster = nullptr;
    std::vector<PuzzlePiece*> pieces;
    // The box of the resting positions of the pieces with a newly closed side (the seam flash sweeps
    // it), and the effect point: half a cell right of and below the middle of the new seams.
    int minX = 15000, minY = 15000, maxX = 0, maxY = 0;
    double effectX = 0;
    double effectY = 0;
};
