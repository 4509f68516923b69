/*
 * Finds an unjoined pair of neighbouring pieces for the magnet without touching the board itself.
 * The shuffled order decides which piece is considered first, and BoardGeometry supplies its
 * neighbour on each side. The search stops at the first pair that fits, so the same input gives
 * the same answer.
 */
#include "game/view/puzzle/HelperRules.h"

#include "engine/view/common/PieceOutline.h"
#include "game/view/puzzle/BoardGeometry.h"

namespace HelperRules {

std::optional<std::pair<int, int>> magnetPair(const std::vector<int>& shuffled, const std::vector<PieceState>& pieces,
                                              int columns) {
    const int count = int(pieces.size());
    const int sides[4] = {PieceOutline::SIDE_LEFT, PieceOutline::SIDE_RIGHT, PieceOutline::SIDE_TOP,
                          PieceOutline::SIDE_BOTTOM};
    auto neighbour = [&](int index, int side) {
        switch (side) {
            case PieceOutline::SIDE_LEFT: return BoardGeometry::leftOf(index, columns, count);
            case PieceOutline::SIDE_RIGHT: return BoardGeometry::rightOf(index, columns, count);
            case PieceOutline::SIDE_TOP: return BoardGeometry::topOf(index, columns, count);
            default: return BoardGeometry::bottomOf(index, columns, count);
        }
    };
    // The second pass runs only if the first found no two adjacent singles. It then accepts
    // clusters of any size, as long as the shared side is still open.
    for (int pass = 0; pass < 2; ++pass) {
        const bool singlesOnly = pass == 0;
        for (int index : shuffled) {
            if (index < 0 || index >= count) continue;
            if (singlesOnly && pieces[size_t(index)].clusterSize > 1) continue;
            for (int side : sides) {
                const int n = neighbour(index, side);
                // The side constants also index the joined array, so their values must match its
                // order: top, right, bottom, left.
                if (n == BoardGeometry::NO_PIECE || pieces[size_t(index)].joined[size_t(side)]) continue;
                if (singlesOnly && pieces[size_t(n)].clusterSize > 1) continue;
                return std::make_pair(index, n);
            }
        }
    }
    return std::nullopt;
}

}  // namespace HelperRules
