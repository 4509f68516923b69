#pragma once
// Widens a line of points into the triangles of a stroke: mitred joins, cut to a bevel where a
// corner is too sharp, square-cut ends on open lines, and a closed line joined at its start.
// Texture coordinates run along (u: distance from the start in units of the thickness) and across
// (v: 0 on the left edge, 1 on the right), which the anti-aliased and scrolling stroke shaders read.
// Pure function; the stroke display object calls it for each line it holds.
#include <vector>

#include "platform/display/Mesh.h"
#include "platform/display/Point.h"

namespace pf {

class StrokeBuilder {
public:
    // A mitre longer than this many half-thicknesses becomes a bevel.
    static constexpr double kMiterLimit = 2.5;

    // Appends the vertices and triangles of one line. A line of fewer than two distinct points
    // adds nothing; a closed line needs three.
    static void build(const std::vector<Point>& points, bool closed, double thickness,
                      std::vector<MeshVertex>& vertices, std::vector<uint32_t>& indices);
};

}  // namespace pf
