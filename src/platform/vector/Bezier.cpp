#include "platform/vector/Bezier.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
double cleanTolerance(double tolerance) { return std::isfinite(tolerance) && tolerance > 0.0 ? tolerance : 0.5; }
}  // namespace

// Wang's bound: uniform steps of a degree-d curve stay within tolerance when their count n satisfies
// n^2 >= d (d - 1) / 8 * M / tolerance, M the largest second difference of the control points.
int Bezier::segmentsFor(const Point* p, int degree, double tolerance) {
    double m = 0.0;
    for (int i = 0; i + 2 <= degree; ++i) {
        const Point dd = p[i] - p[i + 1] * 2.0 + p[i + 2];
        m = std::max(m, dd.length());
    }
    const double n = std::ceil(std::sqrt(degree * (degree - 1) / 8.0 * m / cleanTolerance(tolerance)));
    if (!std::isfinite(n)) return kMaxSegments;
    return std::clamp(static_cast<int>(n), 1, kMaxSegments);
}

void Bezier::flattenQuadratic(Point start, Point control, Point end, double tolerance,
                              std::vector<Point>& out) {
    const Point p[3] = {start, control, end};
    const int n = segmentsFor(p, 2, tolerance);
    for (int i = 1; i < n; ++i) {
        const double t = double(i) / n, u = 1.0 - t;
        out.push_back(start * (u * u) + control * (2.0 * u * t) + end * (t * t));
    }
    out.push_back(end);
}

void Bezier::flattenCubic(Point start, Point control1, Point control2, Point end,
                          double tolerance, std::vector<Point>& out) {
    const Point p[4] = {start, control1, control2, end};
    const int n = segmentsFor(p, 3, tolerance);
    for (int i = 1; i < n; ++i) {
        const double t = double(i) / n, u = 1.0 - t;
        out.push_back(start * (u * u * u) + control1 * (3.0 * u * u * t) + control2 * (3.0 * u * t * t) +
                      end * (t * t * t));
    }
    out.push_back(end);
}

}  // namespace pf
