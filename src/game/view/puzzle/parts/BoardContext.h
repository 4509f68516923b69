#pragma once
// What pieces and clusters ask of the board that holds them: the built puzzle's grid and cell, the
// pieces by index, the layers they are drawn and turned in, the repaint of the piece textures, and the
// one path by which a drop is counted, scored and shown (settleDrop). The board implements it and hands
// itself to each piece at init, and each piece to the clusters it makes; nothing reaches the board
// through a static. A board test or a part test may implement it with plain values.
#include <memory>
#include <vector>

#include "game/view/puzzle/BoardGeometry.h"
#include "game/view/puzzle/parts/JoinResult.h"

namespace pf {
class DisplayObjectContainer;
class Image;
}  // namespace pf
class PuzzlePiece;

class BoardContext {
public:
    virtual ~BoardContext() = default;

    // The built puzzle's cell arithmetic (corner, shown cell, grid) and the size of its picture.
    virtual BoardGeometry geometry() const = 0;
    virtual double boardScale() const = 0;
    virtual double boardWidth() const = 0;
    virtual double boardHeight() const = 0;
    // The pieces of the built puzzle in index order, and the piece of an index (nullptr outside it).
    virtual const std::vector<std::shared_ptr<PuzzlePiece>>& builtPieces() const = 0;
    virtual PuzzlePiece* pieceAt(int index) const = 0;
    virtual int pieceCount() const = 0;

    // The pieces' layer; the board's own top, over every layer (the waiting piece, short effects); the container that carries a tap
    // turn and its arrow; the container that collects the seam strokes of a join.
    virtual pf::DisplayObjectContainer& pieceCanvas() = 0;
    virtual pf::DisplayObjectContainer& effectLayer() = 0;
    virtual std::shared_ptr<pf::DisplayObjectContainer> turnHelper() = 0;
    virtual std::shared_ptr<pf::Image> turnArrow() = 0;
    virtual pf::DisplayObjectContainer& seamStrokes() = 0;

    // Paints the canvases into the piece textures, now or 0.02 s later.
    virtual void refreshRenderTexture(bool delayed = false) = 0;

    // Drops the cluster of piece (joining partner whatever the positions, when given), lets the running
    // puzzle count and score what joined and plays its effects. Every drop of every mode ends here.
    virtual JoinResult settleDrop(PuzzlePiece* piece, PuzzlePiece* partner = nullptr, bool instant = false) = 0;
};
