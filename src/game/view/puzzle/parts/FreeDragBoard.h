#pragma once
// What the free-drag mode with its spreads, and the board's helpers, ask of the board beyond what every
// piece asks of it (BoardContext: the grid and cell, the scale, the built pieces, the piece canvas, the
// repaint and settleDrop): the board's centre, the piece tray, the work area of a scaled board, the
// build's shuffled order, the tray pieces the edges filter set aside, and the scale the pieces' bevels
// were built with. The board implements it and hands itself to these classes when it makes them; they
// never reach it another way (the mode hands its drag input only the BoardContext and the tray).
//
// A caller may rely on: the tray is one object for the board's life, shown only on tray levels; every
// answer about pieces is about the puzzle built last (the shuffled order holds exactly its pieces,
// shuffled once per build); the set-aside list is emptied by the filter switched off, the reset and the
// clean-up, and loses a piece the magnet brings out of the tray. A new need of these classes goes here
// as one more question that the board answers from its own fields.
#include <memory>
#include <vector>

#include "game/view/puzzle/parts/BoardContext.h"
#include "platform/display/Rectangle.h"

class PuzzlePiece;
class Tray;

class FreeDragBoard : public BoardContext {
public:
    // The board's centre in design points: where the spreads fly the pieces from and the greeting shows.
    virtual int centreX() const = 0;
    virtual int centreY() const = 0;

    virtual Tray& pieceTray() = 0;
    // Where the scaled spread lays loose pieces out, in the piece canvas's space; set by each build of a
    // scaled or big board.
    virtual pf::Rectangle spreadArea() const = 0;
    // The built pieces in the build's shuffled order (the magnet's pass order, find pieces' order).
    virtual const std::vector<std::shared_ptr<PuzzlePiece>>& shuffledOrder() const = 0;
    // The tray pieces the edges filter set aside, to go back into the tray when it is switched off.
    virtual std::vector<std::shared_ptr<PuzzlePiece>>& setAside() = 0;
    // The visual scale each piece's bevels were built with, which a reset piece is given again.
    virtual double bevelScale() const = 0;
};
