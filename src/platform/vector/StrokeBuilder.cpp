#include "platform/vector/StrokeBuilder.h"

#include <cmath>

namespace pf {

namespace {

Point unit(const Point& p) {
    const double l = p.length();
    return l > 0.0 ? Point(p.x / l, p.y / l) : Point(0.0, 0.0);
}
// The left-hand normal of a direction (y down: left of the direction of travel).
Point normal(const Point& d) { return {d.y, -d.x}; }

struct Pair {
    uint32_t left;
    uint32_t right;
};

}  // namespace

void StrokeBuilder::build(const std::vector<Point>& input, bool closed, double thickness,
                          std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices) {
    if (!(thickness > 0.0) || !std::isfinite(thickness)) return;
    std::vector<Point> pts;
    pts.reserve(input.size() + 1);
    for (const Point& p : input) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (pts.empty() || Point::distance(pts.back(), p) > 1e-9) pts.push_back(p);
    }
    if (closed && pts.size() > 1 && Point::distance(pts.front(), pts.back()) <= 1e-9) pts.pop_back();
    if (closed && pts.size() < 3) closed = false;
    if (pts.size() < 2) return;

    const double half = thickness / 2.0;
    const size_t n = pts.size();
    // Joints along the line; a closed line comes back to its first point with the full length as u.
    const size_t joints = closed ? n + 1 : n;
    double along = 0.0;
    bool havePrevious = false;
    Pair previousStart{0, 0};

    auto vertex = [&](const Point& p, double u, double v) {
        MeshVertex mv;
        mv.x = float(p.x);
        mv.y = float(p.y);
        mv.u = float(u);
        mv.v = float(v);
        vertices.push_back(mv);
        return uint32_t(vertices.size() - 1);
    };
    auto quad = [&](Pair a, Pair b) {
        indices.insert(indices.end(), {a.left, a.right, b.left, b.left, a.right, b.right});
    };

    for (size_t j = 0; j < joints; ++j) {
        const size_t i = j % n;
        const Point& p = pts[i];
        if (j > 0) along += Point::distance(pts[(j - 1) % n], p) / thickness;
        const bool hasPrev = closed || j > 0;
        const bool hasNext = closed || j + 1 < n;
        const Point dIn = hasPrev ? unit(p - pts[(i + n - 1) % n]) : Point();
        const Point dOut = hasNext ? unit(pts[(i + 1) % n] - p) : Point();

        // end: where the incoming segment stops; start: where the outgoing one begins.
        Pair start{0, 0};
        Pair end{0, 0};
        if (!hasPrev || !hasNext) {
            // An open end: cut square across the line.
            const Point nn = normal(hasPrev ? dIn : dOut);
            start = {vertex(p + nn * half, along, 0.0), vertex(p - nn * half, along, 1.0)};
            end = start;
        } else {
            const Point n0 = normal(dIn), n1 = normal(dOut);
            Point m = unit(n0 + n1);
            const double cosHalf = m.x * n1.x + m.y * n1.y;
            const double miter = cosHalf > 1e-6 ? half / cosHalf : INFINITY;
            if (miter <= kMiterLimit * half) {
                start = {vertex(p + m * miter, along, 0.0), vertex(p - m * miter, along, 1.0)};
                end = start;
            } else {
                // Bevel: the inner corner is shared, the outer side gets a triangle across the gap.
                const double turn = dIn.x * dOut.y - dIn.y * dOut.x;  // > 0: turning right (y down)
                const double inner = std::isfinite(miter) ? std::min(miter, kMiterLimit * half) : half;
                if (m.length() == 0.0) m = n0;
                if (turn > 0.0) {
                    // Turning right: the right side is inside.
                    const uint32_t in = vertex(p - m * inner, along, 1.0);
                    const uint32_t out0 = vertex(p + n0 * half, along, 0.0);
                    const uint32_t out1 = vertex(p + n1 * half, along, 0.0);
                    end = {out0, in};
                    start = {out1, in};
                    indices.insert(indices.end(), {out0, in, out1});
                } else {
                    const uint32_t in = vertex(p + m * inner, along, 0.0);
                    const uint32_t out0 = vertex(p - n0 * half, along, 1.0);
                    const uint32_t out1 = vertex(p - n1 * half, along, 1.0);
                    end = {in, out0};
                    start = {in, out1};
                    indices.insert(indices.end(), {in, out0, out1});
                }
            }
        }
        if (havePrevious) quad(previousStart, end);
        havePrevious = true;
        previousStart = start;
    }
}

}  // namespace pf
