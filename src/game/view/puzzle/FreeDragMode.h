#pragma once
// The board's free-drag mode: the pieces are spread loose (around the edges, over a work area, or into
// the tray) and the player drags clusters, drops them to join and snap, and taps them to turn. The board
// starts it, hands it every press, move and release in design points while the puzzle in play is not a
// point-and-click one, and stops it when it stops taking input. The spreads and the input are its two
// halves; the helpers that act on its pieces are the board's (BoardHelpers), since the model's signals
// reach them in any mode.
#include "game/view/puzzle/FreeDragInput.h"
#include "game/view/puzzle/FreeDragSpread.h"

class PuzzleLayout;

class FreeDragMode {
public:
    explicit FreeDragMode(PuzzleLayout& board) : board_(board), spread_(board), input_(board) {}

    // Lays the built puzzle out: the scaled spread for scaled or big boards, the tray spread on tray
    // levels, else the spread around the edges.
    void start();
    // A press; true when no later listener of the same press should see it.
    bool press(double x, double y) { return input_.press(x, y); }
    void move(double x, double y) { input_.move(x, y); }
    void release() { input_.release(); }
    void stop() { input_.stop(); }

    FreeDragSpread& spread() { return spread_; }
    FreeDragInput& input() { return input_; }

private:
    PuzzleLayout& board_;
    FreeDragSpread spread_;
    FreeDragInput input_;
};
