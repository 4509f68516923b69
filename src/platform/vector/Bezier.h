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

    // Appends the points after start up to and including end; a tolerance that is not a positive
    // number is replaced by 0.5.
    static void flattenQuadratic(const Point& start, const Point& control, const Point& end, double tolerance,
                                 std::vector<Point>& out);
    static void flattenCubic(const Point& start, const Point& control1, const Point& control2, const Point& end,
                             double tolerance, std::vector<Point>& out);

    // How many segments keep a curve of that degree within tolerance (at least 1).
    static int segmentsFor(const Point* points, int degree, double tolerance);
};

}  // namespace pf
