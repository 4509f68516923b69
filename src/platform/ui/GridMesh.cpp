/*
 * Turns edge positions along two axes into a triangle grid and hands it to the mesh. Callers get
 * the stretched axis from edges() and pass it to build() with matching texture cuts. Nothing is
 * kept between calls, so each build replaces the whole geometry.
 */
#include "platform/ui/GridMesh.h"

#include "platform/render/Texture.h"

#include <algorithm>

namespace pf {

void GridMesh::build(Mesh& mesh, const std::vector<double>& xs, const std::vector<double>& us,
                     const std::vector<double>& ys, const std::vector<double>& vs) {
    const std::shared_ptr<Texture>& tex = mesh.texture();
    // Read before setGeometry replaces the vertices, so a rebuild keeps the mesh's colour; a mesh
    // without vertices starts white.
    const uint32_t color = mesh.numVertices() > 0 ? mesh.color() : 0xffffff;
    const size_t cols = xs.size(), rows = ys.size();
    std::vector<MeshVertex> vertices;
    vertices.reserve(cols * rows);
    for (size_t r = 0; r < rows; ++r) {
        for (size_t c = 0; c < cols; ++c) {
            MeshVertex v;
            v.x = float(xs[c]);
            v.y = float(ys[r]);
            const Point uv = tex ? tex->rootUV(us[c], vs[r]) : Point(us[c], vs[r]);
            v.u = float(uv.x);
            v.v = float(uv.y);
            v.color = color;
            vertices.push_back(v);
        }
    }
    std::vector<uint16_t> indices;
    for (size_t r = 0; r + 1 < rows; ++r) {
        for (size_t c = 0; c + 1 < cols; ++c) {
            // Cells of no area are left out, so a zero-sized cap draws nothing.
            if (xs[c + 1] <= xs[c] || ys[r + 1] <= ys[r]) continue;
            // Vertices are stored row by row: with 4 columns, row 1, column 2 gives i = 6 and
            // below = 10, hence triangles 6,7,10 and 7,11,10.
            const auto i = uint16_t(r * cols + c);
            const auto below = uint16_t(i + cols);
            indices.insert(indices.end(), {i, uint16_t(i + 1), below, uint16_t(i + 1), uint16_t(below + 1), below});
        }
    }
    mesh.setGeometry(std::move(vertices), std::move(indices));
}

std::vector<double> GridMesh::edges(double length, double firstCap, double lastCap) {
    length = std::max(0.0, length);
    firstCap = std::max(0.0, firstCap);
    lastCap = std::max(0.0, lastCap);
    const double caps = firstCap + lastCap;
    if (caps > length && caps > 0) {
        // Length 30 with caps 20 and 40 gives f = 0.5 and edges 0, 10, 10, 30; build() then skips
        // the empty middle.
        const double f = length / caps;
        firstCap *= f;
        lastCap *= f;
    }
    return {0.0, firstCap, length - lastCap, length};
}

}  // namespace pf
