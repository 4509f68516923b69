#pragma once
// The point-and-click HUD's layout constants that the board reads at every build and tap, and the base
// below the board on which the waiting piece sits. Stand-in: the HUD with its score gauge comes with the
// level screen, which extends this class and keeps these names.
#include <memory>

#include "platform/display/Sprite.h"

class Brisko : public pf::Sprite {
public:
    // The board scale of every build; start-up sets it from the screen's shape (1.45 to 1.11).
    static double BRISKO_PUZZLE_SCALE;
    // The y of the base; start-up sets it from the screen's shape (1160 to 1035).
    static int PIECE_POP_Y;

    Brisko();

    // The base is drawn twice at the same point, under the board's layers.
    void layoutPieceBase();

private:
    std::shared_ptr<pf::DisplayObject> base1_;
    std::shared_ptr<pf::DisplayObject> base2_;
};
