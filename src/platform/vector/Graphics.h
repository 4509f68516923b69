#pragma once
// The vector-path drawer bound to one display container. It keeps a pen position and appends
// straight segments and quadratic and cubic Bézier curves (cut into segments to a given error
// tolerance) to the fill and the stroke that are open. Each fill or stroke is a display object of
// its own that the drawer adds to its container when it begins; clear() takes them all out again.
// The container's owner owns the drawer and keeps the container alive as long as the drawer.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/Matrix.h"
#include "platform/display/Point.h"
#include "platform/vector/Fill.h"
#include "platform/vector/Stroke.h"

namespace pf {

class DisplayObjectContainer;
class Material;

class Graphics {
public:
    // Error tolerance of a curve when the caller gives none, in points.
    static constexpr double kDefaultTolerance = 0.5;

    explicit Graphics(DisplayObjectContainer& container);

    // Reserves room for this many path points before the first outlines are traced, so that a
    // burst of drawing does not grow its buffers piecemeal.
    static void preparePool(size_t points);

    // Takes every fill and stroke this drawer placed out of its parent and forgets them; the pen
    // goes back to (0, 0) and nothing is open.
    void clear();

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Quadratic Bézier from the pen through control (cx, cy) to anchor (ax, ay).
    void curveTo(double cx, double cy, double ax, double ay, double tolerance = kDefaultTolerance);
    // Cubic Bézier from the pen with controls (c1x, c1y) and (c2x, c2y) to anchor (ax, ay).
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay,
                      double tolerance = kDefaultTolerance);
    // Closed outlines that start and end at their top-left corner (radius: rounded corners,
    // no larger than half the shorter side).
    void drawRect(double x, double y, double width, double height);
    void drawRoundRect(double x, double y, double width, double height, double radius,
                       double tolerance = kDefaultTolerance);

    // Starts a fill (ending an open one) at the pen: flat colour, or a material whose texture
    // coordinates are uvMatrix applied to the local point.
    std::shared_ptr<Fill> beginFill(uint32_t color, double alpha = 1.0);
    std::shared_ptr<Fill> beginMaterialFill(std::shared_ptr<Material> material, const Matrix& uvMatrix = {});
    // Finishes the open fill: its outline is closed and triangulated.
    void endFill();

    // Starts a stroke (ending an open one) at the pen; thickness 0 only ends the open one.
    std::shared_ptr<Stroke> lineStyle(double thickness, std::shared_ptr<Material> material = nullptr);
    std::shared_ptr<Stroke> lineStyle(double thickness, uint32_t color, double alpha = 1.0);
    void endStroke();

    const std::shared_ptr<Fill>& currentFill() const { return fill_; }
    const std::shared_ptr<Stroke>& currentStroke() const { return stroke_; }
    Point pen() const { return pen_; }
    DisplayObjectContainer& container() const { return container_; }
    // Everything drawn since the last clear, in order.
    const std::vector<std::shared_ptr<Mesh>>& drawn() const { return drawn_; }

private:
    void append(const std::vector<Point>& points);
    std::vector<Point>& scratch();

    DisplayObjectContainer& container_;
    std::shared_ptr<Fill> fill_;
    std::shared_ptr<Stroke> stroke_;
    std::vector<std::shared_ptr<Mesh>> drawn_;
    Point pen_;
};

}  // namespace pf
