/*
 * Builds one configuration per piece count and answers lookups from them. initPuzzleConfigurations
 * passes fixed values to generatePuzzleConfig, which draws the cut pattern for the grid, sets the
 * play cost and stores the record in puzzleConfigs. The lookups go through find, and the getters
 * fall back to default values for a count that was never stored.
 */
#include "game/model/PuzzleConfigModel.h"

#include "game/model/Model.h"
#include "engine/Logger.h"
#include "platform/support/Random.h"

const std::string PuzzleConfigModel::PUZZLES_PATH = "game/textures/puzzles/";
const std::string PuzzleConfigModel::PUZZLES_EXT = ".jpg";

namespace {

// A tab or a blank with equal chance: a uniform draw from 1 to 2 rounded to the nearest kind.
int drawSideKind() { return pf::Random::real() < 0.5 ? PuzzleConfigModel::MALE : PuzzleConfigModel::FEMALE; }

PuzzleConfigData shippedValues(int columns, int rows, int rewardCoins, int bonusAmountMax, int minPoints,
                               int maxPoints, double comboTime) {
    PuzzleConfigData v;
    v.columns = columns;
    v.rows = rows;
    v.time = 8;
    v.blindBonus = 25;
    v.rewardCoins = rewardCoins;
    v.coinBonusAmountMin = 1;
    v.coinBonusAmountMax = bonusAmountMax;
    v.coinBonusValueMin = 1;
    v.coinBonusValueMax = 1;
    v.coinBonusMultiplier = 1;
    v.xSpacingMultiplier = 1.16;
    v.ySpacingMultiplier = 1.4;
    v.xSpreadCount = 9;
    v.ySpreadCount = 4;
    v.useSideColumns = 1;
    v.cornerOffset = 0.1;
    v.scale = 1;
    v.xOffset = 0;
    v.yOffset = 40;
    v.minPoints = minPoints;
    v.maxPoints = maxPoints;
    v.comboTime = comboTime;
    return v;
}

}  // namespace

void PuzzleConfigModel::initPuzzleConfigurations(int /*gameType*/) {
    // The key is columns times rows (4 x 6 = 24, 6 x 9 = 54, 8 x 12 = 96) and has to be kept in
    // step by hand.
    generatePuzzleConfig(24, shippedValues(4, 6, 6, 4, 60, 120, 5), 20);
    generatePuzzleConfig(54, shippedValues(6, 9, 6, 8, 96, 158, 4), 20);
    generatePuzzleConfig(96, shippedValues(8, 12, 10, 12, 172, 304, 5), 20);
}

void PuzzleConfigModel::generatePuzzleConfig(int pieces, PuzzleConfigData values, int playCost) {
    values.pieceConfig = drawCutPattern(values.columns, values.rows);
    values.set_playCost(playCost);
    // Takes the root as it is at this moment; a root set later does not reach the stored record.
    values.model = Model::instance;
    puzzleConfigs[pieces] = std::move(values);
}

// A STRAIGHT side also gives FEMALE, so call this only for a joint between two pieces, as
// drawCutPattern does.
int PuzzleConfigModel::opposite(const PieceCut& kinds, int side) {
    return kinds[size_t(side)] == FEMALE ? MALE : FEMALE;
}

// Walks the grid row by row, so the left and upper neighbours are already drawn when a piece
// copies their joints. With 4 columns, the piece at index 5 takes LEFT from index 4 and TOP from
// index 1.
CutPattern PuzzleConfigModel::drawCutPattern(int columns, int rows) {
    CutPattern pattern;
    if (columns <= 0 || rows <= 0) return pattern;
    pattern.reserve(size_t(columns) * size_t(rows));
    size_t k = 0;
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= columns; ++c) {
            PieceCut cut{STRAIGHT, STRAIGHT, STRAIGHT, STRAIGHT};
            if (c > 1) cut[LEFT] = opposite(pattern[k - 1], RIGHT);
            if (c < columns) cut[RIGHT] = drawSideKind();
            if (r > 1) cut[TOP] = opposite(pattern[k - size_t(columns)], BOTTOM);
            if (r < rows) cut[BOTTOM] = drawSideKind();
            pattern.push_back(cut);
            ++k;
        }
    }
    return pattern;
}

const PuzzleConfigData* PuzzleConfigModel::find(int pieces) const {
    auto it = puzzleConfigs.find(pieces);
    return it == puzzleConfigs.end() ? nullptr : &it->second;
}

int PuzzleConfigModel::getColumns(int pieces) const {
    const PuzzleConfigData* config = find(pieces);
    return config ? config->columns : 5;
}

int PuzzleConfigModel::getRows(int pieces) const {
    const PuzzleConfigData* config = find(pieces);
    return config ? config->rows : 3;
}

const CutPattern& PuzzleConfigModel::getPieceConfig(int pieces) const {
    // Static, so the returned reference stays valid after the call.
    static const CutPattern none;
    const PuzzleConfigData* config = find(pieces);
    if (!config) {
        Logger::log("No puzzle configuration for " + std::to_string(pieces) + " pieces");
        return none;
    }
    return config->pieceConfig;
}

// Counts side-by-side joints plus stacked ones: for 24 pieces 3 * 6 + 5 * 4 = 38. An unknown count
// uses the 5 by 3 defaults and gives 22.
int PuzzleConfigModel::getTotalConnections(int pieces) const {
    const int columns = getColumns(pieces);
    const int rows = getRows(pieces);
    return (columns - 1) * rows + (rows - 1) * columns;
}
