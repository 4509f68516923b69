#pragma once
// The board's free-drag mode: the pieces are spread loose (around the edges, over a work area, or into
// the tray) and the player drags clusters, drops them to join and snap, and taps them to turn. The board
// starts it, hands it every press, move and release in design points while the puzzle in play is not a
// point-and-click one, and stops it when it stops taking input. The spreads and the input are its two
// halves; the helpers that act on its pieces are the board's (BoardHelpers), since the model's signals
// reach them in any mode. It reaches the board only through the FreeDragBoard it is made with, and
// hands its halves what each uses of it.
#include "game/view/puzzle/FreeDragInput.h"
#include "game/view/puzzle/FreeDragSpread.h"
#include "game/view/puzzle/parts/BoardMode.h"
#include "game/view/puzzle/parts/FreeDragBoard.h"

class FreeDragMode : public BoardMode {
public:
    explicit FreeDragMode(FreeDragBoard& board) : board_(board), spread_(board), input_(board, board.pieceTray()) {}

    // Lays the built puzzle out: the scaled spread for scaled or big boards, the tray spread on tray
    // levels, else the spread around the edges.
    void start() override;
    void press(const BoardPointer& at) override { input_.press(at); }
    void move(const BoardPointer& at) override { input_.move(at); }
    void release(const BoardPointer& at) override { input_.release(at); }
    // A drag in progress is dropped where it is.
    void stop() override { input_.stop(); }

    FreeDragSpread& spread() { return spread_; }
    FreeDragInput& input() { return input_; }

private:
    FreeDragBoard& board_;
    FreeDragSpread spread_;
    FreeDragInput input_;
};
