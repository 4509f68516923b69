#pragma once
// The board's arithmetic in one place: cell centres, grid neighbours, the join test, the snap to the
// grid and the tap square and starting share of the point-and-click mode (the points of a drop are the
// running puzzle's, LevelModel::dropPoints). Every caller computes a
// cell centre here, the same way, so a piece set on its own cell lies there to the last bit and a drop
// on it moves nothing. Plain values, owned by whoever holds them (the board keeps the current one).
#include <optional>

struct BoardGeometry {
    double cornerX = 0;   // the picture's top-left corner on the screen
    double cornerY = 0;
    double cellWidth = 0;   // one shown cell (the unscaled cell times the board scale)
    double cellHeight = 0;
    int columns = 1;
    int rows = 1;

    struct Point {
        double x = 0;
        double y = 0;
    };

    static constexpr int NO_PIECE = -1;

    int column(int index) const { return columns > 0 ? index % columns : 0; }
    int row(int index) const { return columns > 0 ? index / columns : 0; }
    int pieceCount() const { return columns * rows; }

    // The centre of cell (c, r) and of the cell of a piece index.
    double cellCentreX(int c) const { return cornerX + c * cellWidth + cellWidth / 2; }
    double cellCentreY(int r) const { return cornerY + r * cellHeight + cellHeight / 2; }
    Point cellCentre(int index) const { return {cellCentreX(column(index)), cellCentreY(row(index))}; }

    // Grid neighbours of a piece index among pieceCount pieces, or NO_PIECE.
    static int topOf(int index, int columns, int pieceCount);
    static int bottomOf(int index, int columns, int pieceCount);
    static int leftOf(int index, int columns, int pieceCount);
    static int rightOf(int index, int columns, int pieceCount);

    // The join test: whether a neighbour at (qx, qy) lies on screen side screenSide of a piece at
    // (px, py), within tolerance points on each axis (strictly). The cell width is used across and the
    // height up and down, whatever the turn.
    static bool joinFits(int screenSide, double px, double py, double qx, double qy, double cellWidth,
                         double cellHeight, double tolerance = 17);

    // The snap: when (x, y) lies within the picture and within tolerance of the centre of the cell that
    // holds it, that cell's column and row and the offset from its centre.
    struct Snap {
        int column = 0;
        int row = 0;
        double offsetX = 0;
        double offsetY = 0;
    };
    std::optional<Snap> snapCell(double x, double y, double width, double height, double tolerance = 17) const;

    // The point-and-click mode: how many pieces start in place (the smallest count not below 30%).
    static int placedAtStart(int pieceCount);
    // Half the side of the tap square: the unscaled cell width times half the board scale, truncated.
    static int tapTolerance(double pieceWidth, double boardScale);
    // Whether a tap at (x, y) selects the cell centred at (cx, cy).
    static bool inTapSquare(int x, int y, double cx, double cy, int tolerance);
    // Maps a native press into the design space through the viewport, truncating toward zero.
    static Point nativeToDesign(double eventX, double eventY, double viewX, double viewY, double viewWidth,
                                double viewHeight, double stageWidth, double stageHeight);

    // Offsets smaller than this are rounding noise of the same centre computed twice; a move treats
    // them as no move at all.
    static bool negligible(double dx, double dy) { return dx * dx + dy * dy < 1e-12; }
};
