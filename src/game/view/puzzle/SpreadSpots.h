#pragma once
// Where the free-drag spreads lay loose pieces, as plain arithmetic: the spots around the board's edges
// (two side columns and a clockwise inward spiral, then further rows below so that no two pieces share a
// spot) brought onto the screen, the cells of a work area walked in a clockwise inward spiral, the plain grid, and whether a
// saved puzzle still fits the puzzle being started. The board's free-drag mode calls these and adds the
// randomness (shuffle, jitter, fly-in times) itself, so a test checks the places exactly.
#include <vector>

struct PuzzleSaveData;

namespace SpreadSpots {

struct Spot {
    double x = 0;
    double y = 0;
};

// The spread layout of a puzzle configuration; the defaults are the shipped values.
struct EdgeLayout {
    double xSpacingMultiplier = 1.16;  // horizontal step, in cell widths
    double ySpacingMultiplier = 1.4;   // vertical step, in cell widths (not heights)
    int xSpreadCount = 9;              // spots of the spiral's first row
    int ySpreadCount = 4;              // the spiral's first column has one more
    int useSideColumns = 1;            // 1: a column of spots on each side before the spiral
    double cornerOffset = 0.1;         // steps (plus half a cell) the walk starts outside the corner
    double xOffset = 0;
    double yOffset = 40;
};

// The spread around the edges of a board centred at (centerX, centerY), spreadWidth by spreadHeight, for
// `count` pieces of cell width cellWidth. The first spots are the side columns (bottom spot first) and the
// spiral, exactly as the layout describes; once the spiral has used every one of its spots, the further
// pieces take further rows of the same grid below it, left to right, so every piece has a spot of its own.
std::vector<Spot> edges(int count, int centerX, int centerY, int spreadWidth, int spreadHeight, double cellWidth,
                        const EdgeLayout& layout = {});

// A rectangle of the board's space, such as the part of it that the screen shows.
struct Area {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// The spots brought inside area, so that a piece reaching `reach` points from its spot on every side lies
// wholly inside it, on whole points. Each axis on its own: a pattern that fits is moved in only as far as it must (one
// already inside stays exactly where it was), and a wider one is shrunk onto the area, which keeps the
// spots' order, their spacing relative to each other and every spot distinct. An area narrower than a
// piece puts the spots on its centre line.
std::vector<Spot> fitInto(std::vector<Spot> spots, const Area& area, double reach);

// How many distinct spots the layout's own walk (side columns and spiral) gives.
int edgeWalkSpots(const EdgeLayout& layout);

// The cell centres of a work area (x, y, width by height) holding cells of cellWidth by cellHeight, in a
// clockwise inward spiral from the top-left cell. The outer cells touch the area's edges; an area that
// holds a single column or row centres nothing and uses the plain cell pitch on that axis. With fewer
// cells than pieces the walk starts over, so each piece still gets a cell.
std::vector<Spot> workAreaSpiral(int count, double x, double y, double width, double height, double cellWidth,
                                 double cellHeight);

// The plain grid spread: cell (c, r) of a columns by rows grid spanning spreadWidth by spreadHeight around
// the centre, in row-major order (the caller adds its jitter). A grid of one column or row keeps the
// centre on that axis.
std::vector<Spot> grid(int count, int columns, int rows, int centerX, int centerY, int spreadWidth, int spreadHeight);

// Whether a saved puzzle can be restored into the puzzle being started: same piece count (and one record
// per piece), same rotation flag, and not a post-puzzle level. A null record never fits.
bool savedPuzzleFits(const PuzzleSaveData* saved, int pieceCount, bool rotationOn, bool postPuzzle);

}  // namespace SpreadSpots
