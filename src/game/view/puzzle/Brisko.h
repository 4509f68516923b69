#pragma once
// The level screen's heads-up layer of the point-and-click mode: the base below the board on which the
// waiting piece pops up, the round score gauge, and a combo ring that is never shown but whose
// countdown closes the combo window. The level screen builds one and shows it only in that mode; the
// board reads the two layout constants that start-up sets from the screen's shape.
#include <memory>

#include "platform/display/Sprite.h"

class CircularProgressMask;
class GameScore;
class Model;
namespace pf {
class Image;
class Juggler;
}  // namespace pf

class Brisko : public pf::Sprite {
public:
    // Extra y of the gauge and of the level screen's back button (0 on 16:9 .. -20 on 4:3).
    static double SCORE_OFFSET;
    // Extra scale of the gauge (1 .. 1.25).
    static double SCORE_SCALE;
    // The board scale of every build and the scale base of this layer (1.45 .. 1.11).
    static double BRISKO_PUZZLE_SCALE;
    // The y of the piece base (1160 .. 1035).
    static int PIECE_POP_Y;

    Brisko();
    ~Brisko() override;

    // Called when the level screen starts to slide in.
    void reset();
    // A joining drop opened a new combo window: the ring runs down over the window's length.
    void onStartComboTimer();
    // The ring has run down: the combo window is closed.
    void onTimeout();

    std::shared_ptr<pf::Image> pieceBase;
    std::shared_ptr<CircularProgressMask> combo;
    std::shared_ptr<GameScore> score;
    Model* model = nullptr;
    pf::Juggler* juggler = nullptr;
};
