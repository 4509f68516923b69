/*
 * Holds a triangle mesh and answers for its bounds, hit tests and drawing. New geometry is checked
 * once on entry, so the hit test can follow the indices without testing them; it also marks the
 * local box as stale, and the box is computed again when it is next asked for. A hit test uses
 * that box to reject distant points before it walks the triangles. Changes of colour or alpha
 * leave the box alone and just ask for a redraw.
 */
#include "platform/display/Mesh.h"

#include "platform/render/Painter.h"
#include "platform/support/Log.h"

#include <algorithm>
#include <cmath>

namespace pf {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint16_t> indices, std::shared_ptr<Material> material)
    : material_(std::move(material)) {
    setGeometry(std::move(vertices), std::move(indices));
}

void Mesh::setGeometry(std::vector<MeshVertex> vertices, std::vector<uint16_t> indices) {
    // Indices are 16-bit, so vertex 65535 is the last one a triangle can name.
    if (vertices.size() > 65536) {
        log("Mesh of " + std::to_string(vertices.size()) + " vertices cut to 65536");
        vertices.resize(65536);
    }
    // Drops an incomplete last triangle: 8 indices become 6.
    indices.resize(indices.size() / 3 * 3);
    size_t n = vertices.size();
    bool bad = false;
    std::vector<uint16_t> kept;
    kept.reserve(indices.size());
    for (size_t i = 0; i < indices.size(); i += 3) {
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) {
            bad = true;
            continue;
        }
        kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    }
    if (bad) log("Mesh triangles naming missing vertices were dropped");
    // An empty mesh that stays empty shows no change (a particle system at rest).
    const bool showsChange = !(vertices_.empty() && vertices.empty());
    vertices_ = std::move(vertices);
    indices_ = std::move(kept);
    boundsDirty_ = true;
    if (showsChange) setRequiresRedraw();
}

void Mesh::setColor(uint32_t rgb) {
    for (auto& v : vertices_) v.color = rgb & 0xffffff;
    setRequiresRedraw();
}

uint32_t Mesh::vertexColor(int i) const {
    return i >= 0 && i < numVertices() ? vertices_[i].color : 0xffffff;
}

void Mesh::setVertexColor(int i, uint32_t rgb) {
    if (i >= 0 && i < numVertices()) vertices_[i].color = rgb & 0xffffff;
    setRequiresRedraw();
}

double Mesh::vertexAlpha(int i) const { return i >= 0 && i < numVertices() ? vertices_[i].alpha : 1.0; }

void Mesh::setVertexAlpha(int i, double a) {
    if (i >= 0 && i < numVertices()) vertices_[i].alpha = static_cast<float>(std::clamp(a, 0.0, 1.0));
    setRequiresRedraw();
}

const Rectangle& Mesh::localBounds() const {
    if (boundsDirty_) {
        boundsDirty_ = false;
        if (vertices_.empty()) {
            localBounds_ = {};
        } else {
            float l = vertices_[0].x, t = vertices_[0].y, r = l, b = t;
            for (auto& v : vertices_) {
                l = std::min(l, v.x); r = std::max(r, v.x);
                t = std::min(t, v.y); b = std::max(b, v.y);
            }
            localBounds_ = {l, t, r - l, b - t};
        }
    }
    return localBounds_;
}

Rectangle Mesh::bounds(const DisplayObject* targetSpace) const {
    // There is no first vertex to start from below, so the base class answers.
    if (vertices_.empty()) return DisplayObject::bounds(targetSpace);
    Matrix m = getTransformationMatrix(targetSpace);
    // Without rotation or skew the box corners map to the extremes, so the cached box gives the
    // exact result without a walk over the vertices.
    if (m.isAxisAligned()) return m.transformRect(localBounds());
    // Rotated: the bounds of the transformed vertices are tighter than those of the box.
    Point p = m.transformPoint(vertices_[0].x, vertices_[0].y);
    double l = p.x, t = p.y, r = p.x, b = p.y;
    for (auto& v : vertices_) {
        Point q = m.transformPoint(v.x, v.y);
        l = std::min(l, q.x); r = std::max(r, q.x);
        t = std::min(t, q.y); b = std::max(b, q.y);
    }
    return {l, t, r - l, b - t};
}

DisplayObject* Mesh::hitTest(const Point& local) {
    if (!visible() || !touchable() || !hitTestMask(local)) return nullptr;
    const Rectangle& lb = localBounds();
    if (local.x < lb.x || local.y < lb.y || local.x > lb.right() || local.y > lb.bottom()) return nullptr;
    // Inside one of the triangles (barycentric test).
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const MeshVertex& a = vertices_[indices_[i]];
        const MeshVertex& b = vertices_[indices_[i + 1]];
        const MeshVertex& c = vertices_[indices_[i + 2]];
        // Solves local - a = u (c - a) + v (b - a). For a (0,0), b (10,0), c (0,10) and the point
        // (2,3), d00 and d11 are 100, d01 is 0, d02 is 30 and d12 is 20, so u is 0.3 and v is 0.2:
        // a hit. The point (8,7) gives 0.7 and 0.8, whose sum exceeds 1: a miss.
        double v0x = c.x - a.x, v0y = c.y - a.y, v1x = b.x - a.x, v1y = b.y - a.y;
        double v2x = local.x - a.x, v2y = local.y - a.y;
        double d00 = v0x * v0x + v0y * v0y, d01 = v0x * v1x + v0y * v1y, d11 = v1x * v1x + v1y * v1y;
        double d02 = v0x * v2x + v0y * v2y, d12 = v1x * v2x + v1y * v2y;
        double den = d00 * d11 - d01 * d01;
        // A triangle without area is skipped, since den would divide by zero below.
        if (den == 0.0) continue;
        double u = (d11 * d02 - d01 * d12) / den, v = (d00 * d12 - d01 * d02) / den;
        // Points on an edge count as hits, and the winding of the triangle does not matter.
        if (u >= 0 && v >= 0 && u + v <= 1) return this;
    }
    return nullptr;
}

void Mesh::render(Painter& painter) { painter.batchMesh(*this); }

}  // namespace pf
