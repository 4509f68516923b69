#pragma once
// One finished or growing stroke of the path drawer: the lines traced while it was open, widened
// to its thickness and drawn with its material (by default the anti-aliased stroke shader in
// white). A line that comes back to its first point is closed with a join there. It is a display
// object of its own, placed into the drawer's container when the stroke begins; its triangles are
// rebuilt when a line has changed, at the latest when it is drawn or measured.
#include <memory>
#include <vector>

#include "platform/display/Mesh.h"

namespace pf {

class Stroke : public Mesh {
public:
    Stroke(double thickness, std::shared_ptr<Material> material);

    // The material strokes get when none is given: the crisp anti-aliased stroke shader, white.
    static std::shared_ptr<Material> defaultMaterial();

    void moveTo(const Point& p);
    void addPoints(const std::vector<Point>& points);
    void addPoint(const Point& p);

    double thickness() const { return thickness_; }
    void setThickness(double t);
    const std::vector<std::vector<Point>>& lines() const { return lines_; }

    void build();

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;
    void render(Painter& painter) override;

private:
    std::vector<std::vector<Point>> lines_;
    double thickness_;
    bool dirty_ = false;
};

}  // namespace pf
