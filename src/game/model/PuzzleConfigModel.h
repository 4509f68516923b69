#pragma once
// The configurations of the supported piece counts (24, 54 and 96), each with the cut pattern
// drawn for it once per run. Built by the model's start-up and reached as the model's
// `puzzleConfig`; the catalogue, the running puzzle, the summary and the board read it.
#include <string>
#include <unordered_map>

#include "game/model/data/PuzzleConfigData.h"

class PuzzleConfigModel {
public:
    static constexpr int TOP = 0;
    static constexpr int RIGHT = 1;
    static constexpr int BOTTOM = 2;
    static constexpr int LEFT = 3;
    static constexpr int STRAIGHT = 0;
    static constexpr int MALE = 1;
    static constexpr int FEMALE = 2;

    static const std::string PUZZLES_PATH;
    static const std::string PUZZLES_EXT;

    std::unordered_map<int, PuzzleConfigData> puzzleConfigs;

    // Builds the 24, 54 and 96 piece configurations, in that order.
    void initPuzzleConfigurations(int gameType);
    // Draws a cut pattern for the grid of `values` and stores the configuration under `pieces`,
    // replacing an earlier one. The play cost goes through set_playCost.
    void generatePuzzleConfig(int pieces, PuzzleConfigData values, int playCost);

    // MALE when the given side of the cut is FEMALE, else FEMALE.
    static int opposite(const PieceCut& kinds, int side);
    // Draws a cut pattern: border sides straight, every inner joint a tab on one side and a
    // blank on the other; the right side of each piece is drawn before its bottom.
    static CutPattern drawCutPattern(int columns, int rows);

    // The configuration of a piece count, or nullptr.
    const PuzzleConfigData* find(int pieces) const;
    int getColumns(int pieces) const;
    int getRows(int pieces) const;
    // The cut pattern of a piece count; an empty pattern (with a log line) when the count has no
    // configuration.
    const CutPattern& getPieceConfig(int pieces) const;
    int getTotalConnections(int pieces) const;
};
