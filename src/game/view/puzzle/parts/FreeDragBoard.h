#pragma once
// What the free-drag mode (its spreads and its drag input) and the board's helpers ask of the board,
// beyond what every piece asks of it (BoardContext: the grid and cell, the scale, the built pieces, the
// piece canvas, the repaint and settleDrop): the board's centre, the piece tray, the work area of a
// scaled board, the build's shuffled order, the pieces the edges filter set aside, and the scale the
// pieces' bevels were built with. The board implements it and hands itself to these classes when it
// makes them; they never reach it another way. Everything answered belongs to the puzzle built last
// and lives as long as the board.
//
// A caller may rely on: the tray is the same object for the board's life (shown only on tray levels);
// the shuffled order holds exactly the built pieces, shuffled once per build; the put-aside list holds
// only pieces of the running puzzle that the edges filter took out of the tray, and whoever puts a
// piece back in the tray or on the canvas takes it off the list. A new need of these classes goes here
// as one more question, answered by the board from its own fields.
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
