#pragma once
// One way of playing the board (the point-and-click mode, the free-drag mode). The board builds the
// pieces; the mode in charge lays them out when the puzzle starts (its spread), receives every press,
// move and release that passes the board's input gate, already mapped into the design space, and ends
// what it runs (idle pulses, flights, drags) when the puzzle completes, the player leaves or the next
// build begins. A mode reaches the board only through the interface it is made with: BoardContext (and
// the board's centre statics, PuzzleLayout::puzzleCenterX and puzzleCenterY) for the point-and-click
// mode, FreeDragBoard, which answers the centre too, for the free-drag mode.
//
// Rule: a mode never listens to the stage itself and never reads the window; BoardInput hands it
// BoardPointer values, whose time is the runtime's millisecond clock at the event, so a test replays a
// gesture exactly. A mode in which a press is a whole tap leaves move and release as they are.
//
// A new mode: derive from this, answer it from PuzzleLayout::mode for the puzzles it plays, and route
// its drops through BoardContext::settleDrop so that joints, points and effects follow as in every mode.
#include <memory>
#include <vector>

class PuzzlePiece;

// A pointer event in design-space points, with the runtime's millisecond clock at the event.
struct BoardPointer {
    double x = 0;
    double y = 0;
    double ms = 0;
};

class BoardMode {
public:
    virtual ~BoardMode() = default;

    // Lays the freshly built pieces out for play.
    virtual void start() = 0;
    virtual void press(const BoardPointer& at) = 0;
    virtual void move(const BoardPointer& at) {}
    virtual void release(const BoardPointer& at) {}
    // Ends what the mode runs on the animation clock (its pieces keep where they are).
    virtual void stop() {}

    // The pieces in their places, whose shadows the board paints under the pieces; none by default.
    virtual const std::vector<std::shared_ptr<PuzzlePiece>>& placedPieces() const {
        static const std::vector<std::shared_ptr<PuzzlePiece>> none;
        return none;
    }
};
