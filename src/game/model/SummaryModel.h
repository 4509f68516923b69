#pragma once
// The reckoning of a completed puzzle: stars by points, completion coins by stars, the coin-bonus
// coins collected on the board and a newly reached experience level with its coins. It records
// the stars, credits all coins in one sum and reports the completion to analytics. Owned by the
// running puzzle, which resets it at each start and runs it from its completion listener, before
// any view hears the completion.
#include <array>

class SummaryModel {
public:
    static constexpr double STAR_3_TIME = 0.5;

    std::array<int, 4> starPayouts{0, 0, 0, 0};
    int rewardStars = 0;
    int rewardCoins = 0;
    int bonusCoins = 0;
    int levelUpLevel = 0;
    int previousPlayerStars = 0;
    double puzzleTimeLeft = 0;

    void reset();
    void calculateSummery();
};
