#pragma once
// The free-drag spreads: laying a freshly built puzzle out for dragging, around the board's edges, over
// the work area of a scaled board, or into the tray, restoring a saved puzzle of the same level when it
// fits, giving pieces their random starting turn, and greeting the player; and resetting every piece as
// a new puzzle does before a restart. The places come from SpreadSpots; this class adds the shuffle, the
// jitter, the fly-in and the restore. Owned by the board's free-drag mode; it reaches the board through
// the mode's FreeDragBoard.
#include <memory>
#include <vector>

#include "game/view/puzzle/SpreadSpots.h"

struct PuzzleSaveData;
struct PieceSaveData;
class FreeDragBoard;
class PuzzlePiece;

class FreeDragSpread {
public:
    explicit FreeDragSpread(FreeDragBoard& board) : board_(board) {}

    // The three spreads (the board's start picks one) and the plain grid that nothing picks.
    void onTheEdges(int centerX, int centerY, int spreadWidth, int spreadHeight);
    void scaled();
    void tray();
    void plainGrid(int centerX, int centerY, int spreadWidth, int spreadHeight);

    // Every piece back in a cluster of its own, upright, opaque and out of the tray, at the screen's
    // centre, as a new build leaves it.
    void resetForTimeout();

    static constexpr double FLY_SECONDS = 0.65;
    static constexpr double FLY_EXTRA_SECONDS = 0.3;
    static constexpr double FLY_DELAY_SECONDS = 0.1;

private:
    // One step of the walk: the piece at place k and its saved record, when a saved puzzle is restored.
    struct Step {
        std::shared_ptr<PuzzlePiece> piece;
        const PieceSaveData* record = nullptr;
        int k = 0;
    };
    // The common steps: the walk order, the restore or the random turn, opacity. Returns the walk.
    std::vector<Step> begin();
    // The common end: restored points, the textures, the shuffle sound and the greeting.
    void finish();
    // A loose piece of the edges and scaled spreads: stays where it was saved, or flies to its spot.
    void placeLoose(const Step& step, double spotX, double spotY, double fromX, double fromY, bool jitter);
    // Pieces saved as joined join their restored neighbours at once, without points, after every saved
    // piece is back in its place (so none joins a piece that still waits at the centre of the screen).
    void joinRestored(const std::vector<Step>& walk);
    void flyTo(PuzzlePiece& piece, double fromX, double fromY, double toX, double toY);
    bool rotationOn() const;
    // The part of the board's space that the screen shows, and how far a piece reaches from its centre.
    SpreadSpots::Area visibleArea() const;
    double pieceReach(const std::vector<Step>& walk);

    FreeDragBoard& board_;
    const PuzzleSaveData* saved_ = nullptr;
};
