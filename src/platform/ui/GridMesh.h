#pragma once
// Builds the vertices of a texture cut into a grid of cells, each cell stretched to its own span:
// the shared geometry of scale-9 and scale-3 images. Edges are given twice: where they sit in the
// image (points) and where they cut the texture (its own 0..1 coordinates).
#include "platform/display/Mesh.h"

#include <vector>

namespace pf {

class GridMesh {
public:
    // xs/us and ys/vs hold the same number of edges (at least two each).
    static void build(Mesh& mesh, const std::vector<double>& xs, const std::vector<double>& us,
                      const std::vector<double>& ys, const std::vector<double>& vs);
    // The three spans of a length cut as first cap, stretching middle, last cap; caps shrink
    // together when the length is shorter than both.
    static std::vector<double> edges(double length, double firstCap, double lastCap);
};

}  // namespace pf
