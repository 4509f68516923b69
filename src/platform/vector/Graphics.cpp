/*
 * Turns path commands into points and feeds them to the open fill and the open stroke, which are
 * independent: either, both or neither may be open. Lines and curves go through scratch() and
 * append(), which also moves the pen, so a segment starts where the last one ended. Beginning a
 * fill or stroke first finishes the open one of its kind, then seeds the new mesh with the pen
 * position.
 */
#include "platform/vector/Graphics.h"

#include <algorithm>
#include <cmath>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderProgram.h"
#include "platform/support/Log.h"
#include "platform/vector/Bezier.h"

namespace pf {

namespace {
// One buffer serves all drawers, so a reference from scratch() keeps its points only until the
// next scratch() call on any of them.
std::vector<Point>& sharedScratch() {
    static std::vector<Point> points;
    return points;
}
bool finitePoint(double x, double y) { return std::isfinite(x) && std::isfinite(y); }
// Bézier handle length that makes a cubic curve follow a quarter circle.
constexpr double kArcHandle = 0.5522847498;
}  // namespace

Graphics::Graphics(DisplayObjectContainer& container) : container_(container) {}

void Graphics::preparePool(size_t points) { sharedScratch().reserve(points); }

std::vector<Point>& Graphics::scratch() {
    auto& s = sharedScratch();
    s.clear();
    return s;
}

void Graphics::clear() {
    // A mesh that has since moved to another parent stays there and is only forgotten here.
    for (auto& mesh : drawn_)
        if (mesh->parent() == &container_) mesh->removeFromParent();
    drawn_.clear();
    fill_.reset();
    stroke_.reset();
    pen_ = Point();
}

void Graphics::moveTo(double x, double y) {
    if (!finitePoint(x, y)) {
        log("Vector path: pen move to a point that is not a number was ignored");
        return;
    }
    pen_ = Point(x, y);
    if (fill_) fill_->moveTo(pen_);
    if (stroke_) stroke_->moveTo(pen_);
}

// With nothing open the pen still advances, so a fill begun later starts at the path's end.
void Graphics::append(const std::vector<Point>& points) {
    if (points.empty()) return;
    if (fill_) fill_->addPoints(points);
    if (stroke_) stroke_->addPoints(points);
    pen_ = points.back();
}

void Graphics::lineTo(double x, double y) {
    if (!finitePoint(x, y)) {
        log("Vector path: segment to a point that is not a number was ignored");
        return;
    }
    auto& pts = scratch();
    pts.emplace_back(x, y);
    append(pts);
}

void Graphics::curveTo(double cx, double cy, double ax, double ay, double tolerance) {
    if (!finitePoint(cx, cy) || !finitePoint(ax, ay)) {
        log("Vector path: curve through a point that is not a number was ignored");
        return;
    }
    auto& pts = scratch();
    // The result leaves out the pen position, which the open outlines already hold. From (0, 0)
    // through (50, 100) to (100, 0) the second difference is 200 long, so tolerance 0.5 gives
    // sqrt(0.25 * 200 / 0.5) = 10 segments.
    Bezier::flattenQuadratic(pen_, {cx, cy}, {ax, ay}, tolerance, pts);
    append(pts);
}

void Graphics::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay, double tolerance) {
    if (!finitePoint(c1x, c1y) || !finitePoint(c2x, c2y) || !finitePoint(ax, ay)) {
        log("Vector path: curve through a point that is not a number was ignored");
        return;
    }
    auto& pts = scratch();
    Bezier::flattenCubic(pen_, {c1x, c1y}, {c2x, c2y}, {ax, ay}, tolerance, pts);
    append(pts);
}

void Graphics::drawRect(double x, double y, double width, double height) {
    moveTo(x, y);
    lineTo(x + width, y);
    lineTo(x + width, y + height);
    lineTo(x, y + height);
    lineTo(x, y);
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double radius, double tolerance) {
    // A radius that is not finite counts as 0 and gives the plain rectangle. For 100 by 40 with
    // radius 30, r is min(30, 50, 20) = 20, and the straight parts of the left and right sides
    // shrink to nothing.
    const double r = std::min({std::isfinite(radius) ? radius : 0.0, std::abs(width) / 2, std::abs(height) / 2});
    if (r <= 0.0) {
        drawRect(x, y, width, height);
        return;
    }
    const double k = r * kArcHandle;
    const double right = x + width, bottom = y + height;
    // Clockwise from the top-left corner, so the outline closes where it began.
    moveTo(x, y + r);
    cubicCurveTo(x, y + r - k, x + r - k, y, x + r, y, tolerance);
    lineTo(right - r, y);
    cubicCurveTo(right - r + k, y, right, y + r - k, right, y + r, tolerance);
    lineTo(right, bottom - r);
    cubicCurveTo(right, bottom - r + k, right - r + k, bottom, right - r, bottom, tolerance);
    lineTo(x + r, bottom);
    cubicCurveTo(x + r - k, bottom, x, bottom - r + k, x, bottom - r, tolerance);
    lineTo(x, y + r);
}

std::shared_ptr<Fill> Graphics::beginFill(uint32_t color, double alpha) {
    auto material = std::make_shared<Material>(ShaderProgram::vertexColor());
    material->setColor(color);
    material->setAlpha(alpha);
    return beginMaterialFill(std::move(material));
}

std::shared_ptr<Fill> Graphics::beginMaterialFill(std::shared_ptr<Material> material, const Matrix& uvMatrix) {
    endFill();
    if (!material) material = std::make_shared<Material>(ShaderProgram::vertexColor());
    fill_ = std::make_shared<Fill>(std::move(material), uvMatrix);
    // Without this seed the first lineTo would become the outline's start and the pen position
    // would be lost.
    fill_->moveTo(pen_);
    container_.addChild(fill_);
    drawn_.push_back(fill_);
    return fill_;
}

void Graphics::endFill() {
    if (!fill_) return;
    fill_->build();
    fill_.reset();
}

std::shared_ptr<Stroke> Graphics::lineStyle(double thickness, std::shared_ptr<Material> material) {
    endStroke();
    // Negated so that NaN, like zero and negative values, opens no stroke; infinity passes and the
    // Stroke constructor turns it into 1.
    if (!(thickness > 0.0)) return nullptr;
    stroke_ = std::make_shared<Stroke>(thickness, std::move(material));
    stroke_->moveTo(pen_);
    container_.addChild(stroke_);
    drawn_.push_back(stroke_);
    return stroke_;
}

std::shared_ptr<Stroke> Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
    // The material is new on each call, so setting its colour leaves other strokes alone.
    auto material = Stroke::defaultMaterial();
    material->setColor(color);
    material->setAlpha(alpha);
    return lineStyle(thickness, std::move(material));
}

void Graphics::endStroke() {
    if (!stroke_) return;
    stroke_->build();
    stroke_.reset();
}

}  // namespace pf
