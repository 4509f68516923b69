/*
 * Fits the grid into the texture once, at construction, then rebuilds a four by four vertex mesh
 * on each change of size or texture. The drawn size starts as the texture's size times
 * textureScale_ and is held apart from it, so setTexture() keeps the current size.
 */
#include "platform/ui/Scale9Image.h"

#include "platform/render/Texture.h"
#include "platform/support/Log.h"
#include "platform/ui/GridMesh.h"

#include <algorithm>

namespace pf {

Scale9Image::Scale9Image(std::shared_ptr<Texture> texture, const Rectangle& grid, double textureScale)
    : grid_(grid), textureScale_(textureScale > 0 ? textureScale : 1.0) {
    Mesh::setTexture(texture ? std::move(texture) : Texture::placeholder());
    const double tw = this->texture()->width(), th = this->texture()->height();
    // A grid outside the texture is pulled inside it, so every part keeps a size of zero or more.
    grid_.x = std::clamp(grid_.x, 0.0, tw);
    grid_.y = std::clamp(grid_.y, 0.0, th);
    // Needs the clamped x: in a texture 100 wide, x 80 and width 50 leave a width of 20.
    grid_.width = std::clamp(grid_.width, 0.0, tw - grid_.x);
    grid_.height = std::clamp(grid_.height, 0.0, th - grid_.y);
    if (grid_.x != grid.x || grid_.y != grid.y || grid_.width != grid.width || grid_.height != grid.height)
        log("Scale-9 grid lies outside its texture; pulled inside");
    width_ = tw * textureScale_;
    height_ = th * textureScale_;
    rebuild();
}

void Scale9Image::setSize(double width, double height) {
    width_ = std::max(0.0, width);
    height_ = std::max(0.0, height);
    rebuild();
}

void Scale9Image::setTexture(std::shared_ptr<Texture> texture) {
    Mesh::setTexture(texture ? std::move(texture) : Texture::placeholder());
    rebuild();
}

void Scale9Image::rebuild() {
    const double tw = texture()->width(), th = texture()->height();
    if (tw <= 0 || th <= 0) return;
    const double s = textureScale_;
    // The right and bottom caps are what the grid leaves over. For tw 100, x 20 and grid width 50,
    // right is 30 and the cuts are 0, 0.2, 0.7, 1. Only the positions take the scale: at s 2 and
    // width_ 300 they are 0, 40, 240, 300.
    const double left = grid_.x, right = tw - grid_.x - grid_.width;
    const double top = grid_.y, bottom = th - grid_.y - grid_.height;
    GridMesh::build(*this, GridMesh::edges(width_, left * s, right * s),
                    {0.0, left / tw, (left + grid_.width) / tw, 1.0}, GridMesh::edges(height_, top * s, bottom * s),
                    {0.0, top / th, (top + grid_.height) / th, 1.0});
    setTransformationChanged();
}

}  // namespace pf
