#pragma once
// The helpers that act on the free-drag board: the magnet joins two pieces that belong together (taking a
// tray partner out first), rotate-all turns every turned cluster back upright with a pooled helper each,
// the edges filter hides the interior pieces (setting aside those in the tray), and find pieces gathers
// the loose pieces back to their spread spots, or into the tray on tray levels. Before the player pays
// for a helper the model asks wouldAct; a magnet with no pair left or a rotate-all with nothing turned is
// not charged. Owned by the board, which installs it as the model's PowerupTarget; it reaches the board
// only through the FreeDragBoard it is made with.
#include <memory>

#include "game/model/PowerupTarget.h"

class FreeDragBoard;
class PuzzlePiece;

class BoardHelpers : public PowerupTarget {
public:
    explicit BoardHelpers(FreeDragBoard& board) : board_(board) {}

    bool wouldAct(int helperId) const override;
    // A helper the player paid for: the magnet and rotate-all act here; the others act elsewhere.
    void onActivatePowerup(int helperId);
    void magnet();
    void rotateAll();
    void takePieceOutFromTrayForMagnet(const std::shared_ptr<PuzzlePiece>& piece);
    void edgesToggle(bool on);
    void onFindPieces();

private:
    bool hasTurnedCluster() const;

    FreeDragBoard& board_;
};
