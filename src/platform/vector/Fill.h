#pragma once
// One finished or growing fill of the path drawer: the closed outlines traced while it was open,
// triangulated and coloured by its material, with texture coordinates from its UV matrix (a local
// point mapped to root texture coordinates). It is a display object of its own, placed into the
// drawer's container when the fill begins; its triangles are rebuilt when its outline has changed,
// at the latest when it is drawn or measured.
#include <memory>
#include <vector>

#include "platform/display/Matrix.h"
#include "platform/display/Mesh.h"

namespace pf {

class Fill : public Mesh {
public:
    Fill(std::shared_ptr<Material> material, const Matrix& uvMatrix);

    // Outline building, called by the path drawer: moveTo starts another outline.
    void moveTo(const Point& p);
    void addPoints(const std::vector<Point>& points);
    void addPoint(const Point& p);

    const Matrix& uvMatrix() const { return uvMatrix_; }
    void setUVMatrix(const Matrix& m);
    const std::vector<std::vector<Point>>& outlines() const { return outlines_; }

    // Triangulates now when the outline changed.
    void build();

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;
    void render(Painter& painter) override;

private:
    std::vector<std::vector<Point>> outlines_;
    Matrix uvMatrix_;
    bool dirty_ = false;
};

}  // namespace pf
