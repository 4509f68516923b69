/*
 * Answers the board's geometric questions without keeping or changing any state. Pieces are
 * numbered row by row from the top left, so neighbours are found by index arithmetic, with
 * NO_PIECE beyond an edge. Screen positions are compared by cell centres: joinFits measures one
 * piece against another, snapCell measures a point against the grid. The rest serves the tap mode,
 * from the starting share to mapping a press into design space.
 */
#include "game/view/puzzle/BoardGeometry.h"

#include "engine/view/common/PieceOutline.h"

#include <cmath>

// With 4 columns, piece 6 has piece 2 above it, while piece 2 gives -2 and so has none.
int BoardGeometry::topOf(int index, int columns, int pieceCount) {
    const int i = index - columns;
    return i >= 0 ? i : NO_PIECE;
}

int BoardGeometry::bottomOf(int index, int columns, int pieceCount) {
    const int i = index + columns;
    return i < pieceCount ? i : NO_PIECE;
}

int BoardGeometry::leftOf(int index, int columns, int pieceCount) {
    if (columns <= 0) return NO_PIECE;
    const int i = index - 1;
    // The row comparison stops wrapping: with 4 columns, piece 4 starts row 1 and piece 3 ends row
    // 0. The test for i >= 0 is needed too, because -1 / 4 truncates to 0 and would pass as row 0.
    return (i >= 0 && i / columns == index / columns) ? i : NO_PIECE;
}

int BoardGeometry::rightOf(int index, int columns, int pieceCount) {
    if (columns <= 0) return NO_PIECE;
    const int i = index + 1;
    return (i < pieceCount && i / columns == index / columns) ? i : NO_PIECE;
}

// For a piece at (100, 100), width 50 and tolerance 17, a right neighbour fits with x between 133
// and 167 and y between 83 and 117, the limits themselves excluded.
bool BoardGeometry::joinFits(int screenSide, double px, double py, double qx, double qy, double pw, double ph,
                             double t) {
    switch (screenSide) {
        case PieceOutline::SIDE_LEFT:
            return qx > px - pw - t && qx < px - pw + t && qy > py - t && qy < py + t;
        case PieceOutline::SIDE_RIGHT:
            return qx > px + pw - t && qx < px + pw + t && qy > py - t && qy < py + t;
        case PieceOutline::SIDE_TOP:
            return qx > px - t && qx < px + t && qy > py - ph - t && qy < py - ph + t;
        case PieceOutline::SIDE_BOTTOM:
            return qx > px - t && qx < px + t && qy > py + ph - t && qy < py + ph + t;
        default:
            return false;
    }
}

std::optional<BoardGeometry::Snap> BoardGeometry::snapCell(double x, double y, double width, double height,
                                                           double t) const {
    // An empty cell size would make the remainders and divisions below meaningless.
    if (cellWidth <= 0 || cellHeight <= 0) return std::nullopt;
    if (x < cornerX || x > cornerX + width || y < cornerY || y > cornerY + height) return std::nullopt;
    const double ox = x - cornerX;
    const double oy = y - cornerY;
    const double rx = std::fmod(ox, cellWidth);
    const double ry = std::fmod(oy, cellHeight);
    // With corner 0, cells of 50 and tolerance 17, x = 60 leaves remainder 10, inside 8 to 42.
    // That gives column 1 with centre 75 and offset -15; subtracting the offset puts the piece on
    // the centre.
    if (!(rx > cellWidth / 2 - t && rx < cellWidth / 2 + t && ry > cellHeight / 2 - t && ry < cellHeight / 2 + t))
        return std::nullopt;
    Snap s;
    s.column = int(std::floor(ox / cellWidth));
    s.row = int(std::floor(oy / cellHeight));
    s.offsetX = x - cellCentreX(s.column);
    s.offsetY = y - cellCentreY(s.row);
    return s;
}

// Counts up to the first whole number that reaches 30%: 35 pieces give 10.5 and so 11, and no
// pieces give 0.
int BoardGeometry::placedAtStart(int pieceCount) {
    int placed = 0;
    while (placed < 0.3 * pieceCount) ++placed;
    return placed;
}

int BoardGeometry::tapTolerance(double pieceWidth, double boardScale) {
    return int(std::trunc(pieceWidth * 0.5 * boardScale));
}

// Unlike the join test, the borders count as inside.
bool BoardGeometry::inTapSquare(int x, int y, double cx, double cy, int t) {
    return cx - t <= x && x <= cx + t && cy - t <= y && y <= cy + t;
}

BoardGeometry::Point BoardGeometry::nativeToDesign(double ex, double ey, double vx, double vy, double vw, double vh,
                                                   double stageWidth, double stageHeight) {
    // A viewport without area cannot be divided by, so the press maps to the origin. Otherwise, a
    // press 250 into a 500-wide viewport lands at 500 on a 1000-wide stage.
    if (vw <= 0 || vh <= 0) return {0, 0};
    return {std::trunc(stageWidth * (ex - vx) / vw), std::trunc(stageHeight * (ey - vy) / vh)};
}
