#pragma once
// An image whose texture is cut by a grid rectangle into nine parts: the corners keep their size,
// the edges stretch along one axis and the centre along both, so a panel can take any size without
// blurring its frame. The grid is given in the texture's points; textureScale scales the fixed
// parts. Made by the views (through the engine's assets), which own it.
#include "platform/display/Mesh.h"
#include "platform/display/Rectangle.h"

namespace pf {

class Scale9Image : public Mesh {
public:
    Scale9Image(std::shared_ptr<Texture> texture, const Rectangle& grid, double textureScale = 1.0);

    // The drawn size (not a scale): the centre takes what the corners leave.
    void setSize(double width, double height);
    void setWidth(double width) { setSize(width, height_); }
    void setHeight(double height) { setSize(width_, height); }
    double width() const { return width_; }
    double height() const { return height_; }

    void setTexture(std::shared_ptr<Texture> texture) override;
    const Rectangle& grid() const { return grid_; }
    double textureScale() const { return textureScale_; }

private:
    void rebuild();

    Rectangle grid_;
    double textureScale_;
    double width_ = 0, height_ = 0;
};

}  // namespace pf
