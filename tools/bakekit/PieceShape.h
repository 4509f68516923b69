#pragma once
// The jigsaw outline the board cuts: a side is straight, a tab (bulging outward) or a blank (biting
// inward), traced from the board's 13-point tab table as two quadratic and three cubic curves. The art
// tools draw pieces, bevels, shadows and icons with it so that all of them match the pieces in play.
#include <cairo.h>

namespace bake {

enum SideKind { kStraight = 0, kTab = 1, kBlank = 2 };

// Continues the current path from corner (ax, ay) to corner (bx, by); (nx, ny) is the unit normal
// pointing out of the piece and `size` the cell's extent across the side.
void traceSide(cairo_t* cr, double ax, double ay, double bx, double by, double nx, double ny, int kind,
               double size);

// A whole piece in a square cell of side s at (x, y); sides clockwise from the top.
void piecePath(cairo_t* cr, double x, double y, double s, int top, int right, int bottom, int left);

}  // namespace bake
