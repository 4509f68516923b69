#pragma once
// A rectangle of one colour (or a colour per corner), width by height points from its origin.
// Corners are numbered 0 top left, 1 top right, 2 bottom left, 3 bottom right.
#include "platform/display/Mesh.h"

namespace pf {

class Quad : public Mesh {
public:
    explicit Quad(double width = 32, double height = 32, uint32_t color = 0xffffff);

    // Sets the unscaled size (the scale stays).
    void readjustSize(double width, double height);
    double quadWidth() const { return width_; }
    double quadHeight() const { return height_; }

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;

protected:
    // Places the four vertices for the current size; images shift them inside a texture frame.
    virtual void setupVertices();

    double width_;
    double height_;
};

}  // namespace pf
