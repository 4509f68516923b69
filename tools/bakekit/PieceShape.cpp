/*
 * Builds a jigsaw piece's outline as a cairo path. A normalised outline of 13 points is stretched
 * between two corners and pushed along the side's normal, and four such sides are chained into one
 * closed path. Each side begins at cairo's current point, so the sides have to be traced in order,
 * corner to corner.
 */
#include "PieceShape.h"

namespace bake {

namespace {
// Across (1 is the side's line, above 1 outward) and along the side, for a tab; a blank mirrors across.
constexpr double kAcross[13] = {0.87, 0.95, 1.03, 1.10, 1.20, 1.35, 1.35, 1.20, 1.10, 1.03, 0.95, 0.87, 1.0};
constexpr double kAlong[13] = {0.30, 0.37, 0.44, 0.34, 0.35, 0.38, 0.62, 0.65, 0.66, 0.56, 0.63, 0.70, 1.0};
}  // namespace

void traceSide(cairo_t* cr, double ax, double ay, double bx, double by, double nx, double ny, int kind,
               double size) {
    if (kind == kStraight) {
        cairo_line_to(cr, bx, by);
        return;
    }
    double px[13], py[13];
    for (int i = 0; i < 13; ++i) {
        // For a blank the peak 1.35 becomes 0.65, so the offset flips from 0.35 of the size
        // outward to 0.35 inward.
        double across = (kind == kTab || i == 12) ? kAcross[i] : 2 - kAcross[i];
        double out = (across - 1) * size;
        px[i] = ax + (bx - ax) * kAlong[i] + nx * out;
        py[i] = ay + (by - ay) * kAlong[i] + ny * out;
    }
    // Cairo has only cubic curves, so each quadratic is raised to one with both handles two thirds
    // of the way from an end to its control point.
    auto quadTo = [&](double cx, double cy, double x, double y) {
        double x0, y0;
        cairo_get_current_point(cr, &x0, &y0);
        cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                       y + 2.0 / 3 * (cy - y), x, y);
    };
    quadTo(px[0], py[0], px[1], py[1]);
    cairo_curve_to(cr, px[2], py[2], px[3], py[3], px[4], py[4]);
    cairo_curve_to(cr, px[5], py[5], px[6], py[6], px[7], py[7]);
    cairo_curve_to(cr, px[8], py[8], px[9], py[9], px[10], py[10]);
    quadTo(px[11], py[11], px[12], py[12]);
}

void piecePath(cairo_t* cr, double x, double y, double s, int top, int right, int bottom, int left) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x, y);
    traceSide(cr, x, y, x + s, y, 0, -1, top, s);
    traceSide(cr, x + s, y, x + s, y + s, 1, 0, right, s);
    traceSide(cr, x + s, y + s, x, y + s, 0, 1, bottom, s);
    traceSide(cr, x, y + s, x, y, -1, 0, left, s);
    cairo_close_path(cr);
}

}  // namespace bake
