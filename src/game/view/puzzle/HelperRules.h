#pragma once
// Which two pieces the magnet joins, decided on plain numbers: the board's shuffled order, each piece's
// cluster size and which of its sides are joined. The first pass looks for two single pieces that belong
// together, the second for any piece with an open side; within a piece the sides are tried left, right,
// top, bottom. The board's magnet asks here and then makes the join.
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace HelperRules {

struct PieceState {
    int clusterSize = 1;
    // Per side (top, right, bottom, left): the neighbour on that side is joined to the piece.
    std::array<bool, 4> joined{false, false, false, false};
};

// The pair (piece index, neighbour index) for the magnet, or none when the puzzle is complete.
// `pieces` is indexed by piece index; `shuffled` lists piece indexes in the board's shuffled order.
std::optional<std::pair<int, int>> magnetPair(const std::vector<int>& shuffled, const std::vector<PieceState>& pieces,
                                              int columns);

}  // namespace HelperRules
