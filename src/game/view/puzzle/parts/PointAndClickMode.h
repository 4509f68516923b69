#pragma once
// The point-and-click mode, which plays every puzzle the start card starts. Its spread stands every
// piece on its own cell and keeps at least 30% of them there; the rest wait hidden on the base below
// the board and come up one at a time as the waiting piece, always a neighbour of a placed piece. A tap
// within the tap square of a cell whose piece is not placed sends the waiting piece flying there; on its
// own cell it joins (through the board's settleDrop), elsewhere it flies back. Taps during a flight or
// while a cluster moves are ignored, not queued. A press is a whole tap: move and release do nothing.
#include <memory>
#include <string>
#include <vector>

#include "game/view/puzzle/parts/BoardMode.h"
#include "platform/display/Point.h"

class BoardContext;
class PuzzlePiece;

class PointAndClickMode : public BoardMode {
public:
    explicit PointAndClickMode(BoardContext& board);
    ~PointAndClickMode() override;

    // The spread (spreadPiecesBrisko).
    void start() override;
    // The tap (mouseDownBrisko), at a design-space point.
    void press(const BoardPointer& at) override;
    // Ends the waiting piece's tweens (stopBriskoIdleAnim).
    void stop() override;
    const std::vector<std::shared_ptr<PuzzlePiece>>& placedPieces() const override { return briskoPlacedPieces; }

    void popNextBriskoPiece();
    void animateBriskoPiece();
    void placeBriskoPiece(double oldPosX, double oldPosY);
    void pieceBackToPlace();

    // The pieces in place, in the order they were placed: the spread's first, then each that joined.
    std::vector<std::shared_ptr<PuzzlePiece>> briskoPlacedPieces;
    // The pieces not yet in place, in the spread's order; the waiting piece stays here until placed.
    std::vector<std::shared_ptr<PuzzlePiece>> briskoNotPlacedPieces;
    std::shared_ptr<PuzzlePiece> nextPiece;
    bool briskoFlying = false;
    // The board's corner as the spread laid it.
    pf::Point puzzleTopLeftCorner;

    static const std::vector<std::string>& greetings();

private:
    // Wraps a callback that runs later on the animation clock so that it does nothing once the mode is gone.
    template <class F>
    auto whileAlive(F fn) {
        return [alive = std::weak_ptr<bool>(alive_), fn] {
            if (alive.lock()) fn();
        };
    }

    BoardContext& board_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
