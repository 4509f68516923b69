#pragma once
// Cuts quadratic and cubic Bézier curves into straight segments for the path drawer. The number of
// segments follows from the curve's bend and the allowed error (the furthest a segment may stray
// from the true curve, in points): a smaller tolerance gives a finer cut. Pure functions.
#include <vector>

#include "platform/display/Point.h"

namespace pf {

class Bezier {
public:
    // The most segments one curve is ever cut into, whatever its tolerance.
    static constexpr int kMaxSegments = 256;

    // Appends the points after start up to and including end (the points are copied first, so they
    // may come from out itself); a tolerance that is not a positive
    // number is replaced by 0.5.
    static void flattenQuadratic(Point start, Point control, Point end, double tolerance,
                                 std::vector<Point>& out);
    static void flattenCubic(Point start, Point control1, Point control2, Point end,
                             double tolerance, std::vector<Point>& out);

    // How many segments keep a curve of that degree within tolerance (at least 1).
    static int segmentsFor(const Point* points, int degree, double tolerance);
};

}  // namespace pf
