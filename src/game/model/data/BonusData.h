#pragma once
// One coin bonus waiting in the running puzzle's queue. The running puzzle makes it when a puzzle
// starts and hands it to the board through its spawn signal once the points reach its activation
// point.

struct BonusData {
    static constexpr int COINS = 1;

    int type = 0;
    // Coins paid when the bonus is collected.
    int value = 0;
    // Fraction of the configuration's maximum points at which the bonus is released.
    double activationTime = 0.0;

    BonusData() = default;
    BonusData(int type, int value, double activationTime)
        : type(type), value(value), activationTime(activationTime) {}
};
