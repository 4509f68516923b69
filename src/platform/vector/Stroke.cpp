/*
 * Gathers lines of points and widens them into one mesh on demand. Changes to the points or the
 * thickness set dirty_; build() then regenerates the lines through StrokeBuilder, which numbers
 * vertices by their place in the shared array, so no index offset is added here. Measuring, hit
 * testing and drawing build first and so see the latest points.
 */
#include "platform/vector/Stroke.h"

#include <cmath>

#include "platform/render/Material.h"
#include "platform/support/Log.h"
#include "platform/vector/StrokeBuilder.h"
#include "platform/vector/VectorShaders.h"

namespace pf {

Stroke::Stroke(double thickness, std::shared_ptr<Material> material) : thickness_(1.0) {
    setThickness(thickness);
    setMaterial(material ? std::move(material) : defaultMaterial());
}

std::shared_ptr<Material> Stroke::defaultMaterial() {
    return std::make_shared<Material>(Shader::standardVertex(), VectorShaders::defaultStroke());
}

void Stroke::setThickness(double t) {
    if (!std::isfinite(t) || t <= 0.0) {
        log("Vector stroke: thickness " + std::to_string(t) + " replaced by 1");
        t = 1.0;
    }
    thickness_ = t;
    dirty_ = true;
}

void Stroke::moveTo(const Point& p) {
    if (!lines_.empty() && lines_.back().size() <= 1) lines_.back().clear();
    else lines_.emplace_back();
    lines_.back().push_back(p);
    dirty_ = true;
}

void Stroke::addPoint(const Point& p) {
    if (lines_.empty()) lines_.emplace_back();
    lines_.back().push_back(p);
    dirty_ = true;
}

void Stroke::addPoints(const std::vector<Point>& points) {
    if (points.empty()) return;
    if (lines_.empty()) lines_.emplace_back();
    lines_.back().insert(lines_.back().end(), points.begin(), points.end());
    dirty_ = true;
}

void Stroke::build() {
    if (!dirty_) return;
    dirty_ = false;
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> triangles;
    for (const auto& line : lines_) {
        if (line.size() < 2) continue;
        // More than three points are required because A, B, A is a path out and back, not a loop.
        // A rectangle's five points end on the first, so it counts as closed, and StrokeBuilder
        // drops the repeat.
        const bool closed = line.size() > 3 && Point::distance(line.front(), line.back()) < 1e-6;
        const size_t before = vertices.size();
        const size_t trianglesBefore = triangles.size();
        StrokeBuilder::build(line, closed, thickness_, vertices, triangles);
        // Checked afterwards because the vertex count depends on the joins: two for a mitre or
        // open end, three for a bevel. An overfull line is rolled back whole, and the lines after
        // it are left out too.
        if (vertices.size() > 65535) {
            log("Vector stroke: line of " + std::to_string(line.size()) + " points left out, the stroke is full");
            vertices.resize(before);
            triangles.resize(trianglesBefore);
            break;
        }
    }
    // Narrowing to 16 bits loses nothing, since the check above keeps indices below 65535.
    std::vector<uint16_t> indices(triangles.begin(), triangles.end());
    setGeometry(std::move(vertices), std::move(indices));
}

Rectangle Stroke::bounds(const DisplayObject* targetSpace) const {
    const_cast<Stroke*>(this)->build();
    return Mesh::bounds(targetSpace);
}

DisplayObject* Stroke::hitTest(const Point& local) {
    build();
    return Mesh::hitTest(local);
}

void Stroke::render(Painter& painter) {
    build();
    Mesh::render(painter);
}

}  // namespace pf
