#pragma once
// The pointer input of the free-drag mode: a press takes the topmost piece within reach and raises its
// cluster, moves drag the cluster, and a release drops it where it is, turns it a quarter turn when the
// gesture was a quick tap, or (a single piece over the open tray) puts it back into the tray. While the
// tray is shown, a press on a tray piece only touches it: a small vertical move lifts it out, a small
// horizontal one lets the tray scroll. Points come in design space with the runtime's milliseconds at
// the event; the numbers live in FreeDragRules.
// Owned by the board's free-drag mode, which hands it the board as its pieces see it (the piece canvas,
// the cell, settleDrop) and the board's tray; it reaches nothing else of the board.
#include <cstdint>
#include <memory>

#include "game/view/puzzle/parts/BoardMode.h"
#include "platform/display/Point.h"

class BoardContext;
class PuzzlePiece;
class Tray;
namespace pf {
class DisplayObjectContainer;
}

class FreeDragInput {
public:
    FreeDragInput(BoardContext& board, Tray& tray) : board_(board), tray_(tray) {}

    void press(const BoardPointer& at);
    void move(const BoardPointer& at);
    void release(const BoardPointer& at);
    // The board stopped taking input in the middle of a gesture: a taken cluster is dropped where it is,
    // a touched tray piece stays in the tray.
    void stop();

    // The topmost piece of the container whose centre lies within reach of the design point; pieces that
    // are hidden or fully transparent are not found.
    static std::shared_ptr<PuzzlePiece> pieceUnderPoint(double x, double y, const pf::DisplayObjectContainer& container,
                                                        int reach);

    // The gesture in progress.
    std::shared_ptr<PuzzlePiece> pickedUpPiece;
    bool actuallyPicked = false;
    bool allowRotation = false;
    int64_t touchTimestamp = 0;
    int64_t upTimestamp = 0;
    pf::Point touchBegan;
    pf::Point orgClick;

private:
    void pressWithoutTray(const BoardPointer& at);
    void pressWithTray(const BoardPointer& at);
    void take(const std::shared_ptr<PuzzlePiece>& piece, double ms);
    void actuallyPickUp();
    bool trayShown() const;

    BoardContext& board_;
    Tray& tray_;
};
