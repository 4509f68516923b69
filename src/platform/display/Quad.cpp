/*
 * Keeps a four-vertex rectangle in step with a width and height, and answers bounds and hit tests
 * from those two numbers instead of the vertices. A size that is not finite becomes 0.
 */
#include "platform/display/Quad.h"

#include <cmath>

namespace pf {

Quad::Quad(double width, double height, uint32_t color)
    : width_(std::isfinite(width) ? width : 0), height_(std::isfinite(height) ? height : 0) {
    std::vector<MeshVertex> v(4);
    v[1].u = 1; v[2].v = 1; v[3].u = 1; v[3].v = 1;
    // The triangles share the edge between corners 1 and 2. The geometry must come first, as
    // setupVertices() writes to indices 0 to 3 unchecked. Called from this constructor, that
    // virtual method runs Quad's own version, not a subclass's.
    setGeometry(std::move(v), {0, 1, 2, 1, 3, 2});
    setColor(color);
    setupVertices();
}

void Quad::readjustSize(double width, double height) {
    width_ = std::isfinite(width) ? width : 0;
    height_ = std::isfinite(height) ? height : 0;
    setupVertices();
    setTransformationChanged();
}

void Quad::setupVertices() {
    vertices_[0].x = 0; vertices_[0].y = 0;
    vertices_[1].x = static_cast<float>(width_); vertices_[1].y = 0;
    vertices_[2].x = 0; vertices_[2].y = static_cast<float>(height_);
    vertices_[3].x = static_cast<float>(width_); vertices_[3].y = static_cast<float>(height_);
    vertexDataChanged();
}

Rectangle Quad::bounds(const DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect(Rectangle(0, 0, width_, height_));
}

DisplayObject* Quad::hitTest(const Point& local) {
    if (!visible() || !touchable() || !hitTestMask(local)) return nullptr;
    return Rectangle(0, 0, width_, height_).contains(local.x, local.y) ? this : nullptr;
}

}  // namespace pf
