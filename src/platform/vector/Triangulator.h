#pragma once
// Cuts a simple polygon, convex or concave (a jigsaw outline), into triangles by ear clipping.
// Pure function; the fill of the path drawer calls it for each closed outline it holds.
#include <cstdint>
#include <vector>

#include "platform/display/Point.h"

namespace pf {

class Triangulator {
public:
    // Appends three indices (into polygon, plus base) per triangle, each triangle wound like the
    // polygon. Repeated and collinear points are allowed. Answers false when the outline crosses
    // itself: the triangles then cover it only roughly, but every point is still used.
    static bool triangulate(const std::vector<Point>& polygon, std::vector<uint32_t>& indices, uint32_t base = 0);

    // Signed area by the shoelace formula: positive for clockwise outlines in y-down space.
    static double signedArea(const std::vector<Point>& polygon);
};

}  // namespace pf
