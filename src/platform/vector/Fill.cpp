/*
 * Collects outlines as lists of points and turns them into one indexed mesh when something needs
 * it. Edits to the points or the UV matrix just set dirty_; build() clears it and replaces the
 * whole geometry, and measuring, hit testing and drawing call build() before handing over to Mesh.
 * Outlines are triangulated one by one, so one lying inside another is covered twice and cuts no
 * hole.
 */
#include "platform/vector/Fill.h"

#include "platform/support/Log.h"
#include "platform/vector/Triangulator.h"

namespace pf {

Fill::Fill(std::shared_ptr<Material> material, const Matrix& uvMatrix) : uvMatrix_(uvMatrix) {
    setMaterial(std::move(material));
}

void Fill::moveTo(const Point& p) {
    // A lone point is a start nothing was drawn from, so the next move replaces it.
    if (!outlines_.empty() && outlines_.back().size() <= 1) outlines_.back().clear();
    else outlines_.emplace_back();
    outlines_.back().push_back(p);
    dirty_ = true;
}

void Fill::addPoint(const Point& p) {
    if (outlines_.empty()) outlines_.emplace_back();
    outlines_.back().push_back(p);
    dirty_ = true;
}

void Fill::addPoints(const std::vector<Point>& points) {
    if (points.empty()) return;
    if (outlines_.empty()) outlines_.emplace_back();
    outlines_.back().insert(outlines_.back().end(), points.begin(), points.end());
    dirty_ = true;
}

void Fill::setUVMatrix(const Matrix& m) {
    uvMatrix_ = m;
    dirty_ = true;
}

void Fill::build() {
    if (!dirty_) return;
    dirty_ = false;
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    std::vector<uint32_t> triangles;
    bool crossed = false;
    for (const auto& outline : outlines_) {
        if (outline.size() < 3) continue;
        // Indices are 16-bit, so the total stays within 65535 vertices; the break drops the
        // outlines after this one too.
        if (vertices.size() + outline.size() > 65535) {
            log("Vector fill: outline of " + std::to_string(outline.size()) + " points left out, the fill is full");
            break;
        }
        triangles.clear();
        // After a 4-point outline, point 0 of the next has index 4. Points that no triangle uses
        // are still pushed below, or this numbering would slip.
        const uint32_t base = uint32_t(vertices.size());
        crossed |= !Triangulator::triangulate(outline, triangles, base);
        for (const Point& p : outline) {
            MeshVertex v;
            v.x = float(p.x);
            v.y = float(p.y);
            const Point uv = uvMatrix_.transformPoint(p);
            v.u = float(uv.x);
            v.v = float(uv.y);
            vertices.push_back(v);
        }
        for (uint32_t i : triangles) indices.push_back(uint16_t(i));
    }
    if (crossed) log("Vector fill: an outline crosses itself; it is filled roughly");
    setGeometry(std::move(vertices), std::move(indices));
}

Rectangle Fill::bounds(const DisplayObject* targetSpace) const {
    const_cast<Fill*>(this)->build();
    return Mesh::bounds(targetSpace);
}

DisplayObject* Fill::hitTest(const Point& local) {
    build();
    return Mesh::hitTest(local);
}

void Fill::render(Painter& painter) {
    build();
    Mesh::render(painter);
}

}  // namespace pf
