#pragma once
// The configuration of one piece count: the grid and its cut pattern, the rule values (points,
// combo window, reward coins, coin-bonus ranges, minutes) and the free-drag spread layout.
// PuzzleConfigModel builds one per supported piece count at start-up and owns it; the same record
// also serves as the options that the configurations are generated from.
#include <array>
#include <vector>

class Model;

// The kinds of a piece's four sides in side order [top, right, bottom, left].
using PieceCut = std::array<int, 4>;
// One cut per piece, row-major.
using CutPattern = std::vector<PieceCut>;

struct PuzzleConfigData {
    CutPattern pieceConfig;
    int columns = 0;
    int rows = 0;
    // Minutes of the dashboard's puzzle timer.
    double time = 0;
    int blindBonus = 0;
    // Completion payout for three stars.
    int rewardCoins = 0;
    int coinBonusAmountMin = 0;
    int coinBonusAmountMax = 0;
    int coinBonusValueMin = 0;
    int coinBonusValueMax = 0;
    int coinBonusMultiplier = 0;
    double xSpacingMultiplier = 0;
    double ySpacingMultiplier = 0;
    int xSpreadCount = 0;
    int ySpreadCount = 0;
    int useSideColumns = 0;
    double cornerOffset = 0;
    double scale = 1;
    double xOffset = 0;
    double yOffset = 0;
    int minPoints = 0;
    // Points cap and three-star threshold.
    int maxPoints = 0;
    // Seconds of the combo window.
    double comboTime = 0;
    Model* model = nullptr;

    // (minPoints + maxPoints) / 2, rounded up.
    int get_midPoints() const;
    // 0 while the player has fewer than 24 stars, else the stored cost.
    int get_playCost() const;
    int set_playCost(int cost);

private:
    int playCost_ = 0;
};
