#pragma once
// What the board in play answers before a helper is paid for: whether using it now would act on
// anything (the magnet needs a pair of pieces that belong together, rotate-all a turned cluster). The
// player's activatePowerup asks it and charges nothing for a helper that would do nothing. The board
// installs itself with setCurrent; the default answers yes, so without a board every helper is spent as
// before. Tests install their own.
class PowerupTarget {
public:
    virtual ~PowerupTarget() = default;

    virtual bool wouldAct(int /*helperId*/) const { return true; }

    // The target in charge; the default one until a board installs itself (nullptr restores it).
    static PowerupTarget& current();
    static void setCurrent(PowerupTarget* target);
};
