#include "platform/vector/Triangulator.h"

#include <cmath>

namespace pf {

namespace {

double cross(const Point& a, const Point& b, const Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Whether p lies inside or on the border of the triangle abc, whose winding sign is given.
bool inTriangle(const Point& a, const Point& b, const Point& c, const Point& p, double sign) {
    return sign * cross(a, b, p) >= 0.0 && sign * cross(b, c, p) >= 0.0 && sign * cross(c, a, p) >= 0.0;
}

}  // namespace

double Triangulator::signedArea(const std::vector<Point>& polygon) {
    double area = 0.0;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area / 2.0;
}

bool Triangulator::triangulate(const std::vector<Point>& polygon, std::vector<uint32_t>& indices, uint32_t base) {
    // Ring of the remaining vertices, without repeated neighbours or a closing repeat of the start.
    std::vector<uint32_t> ring;
    ring.reserve(polygon.size());
    for (uint32_t i = 0; i < polygon.size(); ++i)
        if (ring.empty() || !(polygon[ring.back()] == polygon[i])) ring.push_back(i);
    while (ring.size() > 1 && polygon[ring.front()] == polygon[ring.back()]) ring.pop_back();
    if (ring.size() < 3) return true;

    const double area = signedArea(polygon);
    if (area == 0.0) return true;
    const double sign = area > 0.0 ? 1.0 : -1.0;
    const double epsilon = 1e-12 * std::abs(area);

    size_t n = ring.size();
    std::vector<uint32_t> next(n), prev(n);
    for (size_t i = 0; i < n; ++i) {
        next[i] = uint32_t((i + 1) % n);
        prev[i] = uint32_t((i + n - 1) % n);
    }
    auto at = [&](uint32_t slot) -> const Point& { return polygon[ring[slot]]; };

    auto isEar = [&](uint32_t slot) {
        const uint32_t pa = prev[slot], pc = next[slot];
        const Point &a = at(pa), &b = at(slot), &c = at(pc);
        if (sign * cross(a, b, c) <= epsilon) return false;  // reflex or flat
        for (uint32_t s = next[pc]; s != pa; s = next[s]) {
            const Point& p = at(s);
            if (p == a || p == b || p == c) continue;
            // Only a vertex that turns the other way can reach into a convex corner's triangle.
            if (sign * cross(at(prev[s]), p, at(next[s])) > epsilon) continue;
            if (inTriangle(a, b, c, p, sign)) return false;
        }
        return true;
    };
    auto cut = [&](uint32_t slot, bool emit) {
        if (emit) {
            indices.push_back(base + ring[prev[slot]]);
            indices.push_back(base + ring[slot]);
            indices.push_back(base + ring[next[slot]]);
        }
        next[prev[slot]] = next[slot];
        prev[next[slot]] = prev[slot];
        --n;
    };

    bool simple = true;
    uint32_t slot = 0;
    size_t stalled = 0;
    while (n > 3) {
        const Point &a = at(prev[slot]), &b = at(slot), &c = at(next[slot]);
        const uint32_t following = next[slot];
        if (std::abs(cross(a, b, c)) <= epsilon) {
            cut(slot, false);  // a point on a straight run adds nothing
            slot = following;
            stalled = 0;
        } else if (isEar(slot)) {
            cut(slot, true);
            slot = following;
            stalled = 0;
        } else {
            slot = following;
            if (++stalled > n) {
                // No ear left: the outline crosses itself. Cut where we stand so the work ends.
                simple = false;
                cut(slot, true);
                slot = next[slot];
                stalled = 0;
            }
        }
    }
    if (n == 3 && std::abs(cross(at(prev[slot]), at(slot), at(next[slot]))) > epsilon) cut(slot, true);
    return simple;
}

}  // namespace pf
