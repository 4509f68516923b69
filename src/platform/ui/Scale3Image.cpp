/*
 * Keeps a drawn size and two region sizes, and derives the mesh from them again whenever the size
 * or texture changes. The constructor and both setters end in rebuild(), which cuts the texture
 * along the chosen direction and leaves the vertices to GridMesh.
 */
#include "platform/ui/Scale3Image.h"

#include "platform/render/Texture.h"
#include "platform/support/Log.h"
#include "platform/ui/GridMesh.h"

#include <algorithm>

namespace pf {

Scale3Image::Scale3Image(std::shared_ptr<Texture> texture, double firstRegionSize, double secondRegionSize,
                         const std::string& direction, double textureScale)
    : first_(firstRegionSize), second_(secondRegionSize), horizontal_(direction != VERTICAL),
      textureScale_(textureScale > 0 ? textureScale : 1.0) {
    if (direction != HORIZONTAL && direction != VERTICAL) log("Scale-3 direction \"" + direction + "\" unknown; horizontal used");
    // The base call swaps the texture without a rebuild, since the drawn size is only derived from
    // it below.
    Mesh::setTexture(texture ? std::move(texture) : Texture::placeholder());
    width_ = this->texture()->width() * textureScale_;
    height_ = this->texture()->height() * textureScale_;
    rebuild();
}

void Scale3Image::setSize(double width, double height) {
    width_ = std::max(0.0, width);
    height_ = std::max(0.0, height);
    rebuild();
}

void Scale3Image::setTexture(std::shared_ptr<Texture> texture) {
    Mesh::setTexture(texture ? std::move(texture) : Texture::placeholder());
    rebuild();
}

void Scale3Image::rebuild() {
    const double tw = texture()->width(), th = texture()->height();
    // Leaves the geometry as it was and avoids dividing by zero below.
    if (tw <= 0 || th <= 0) return;
    const double along = horizontal_ ? tw : th;
    // Clamped here rather than in the constructor, so the regions are fitted to each new texture.
    // Along 100 with regions 30 and 90, second becomes 70 and last 0.
    const double first = std::clamp(first_, 0.0, along);
    const double second = std::clamp(second_, 0.0, along - first);
    const double last = along - first - second;
    const std::vector<double> cuts = {0.0, first / along, (first + second) / along, 1.0};
    const double s = textureScale_;
    if (horizontal_)
        GridMesh::build(*this, GridMesh::edges(width_, first * s, last * s), cuts, {0.0, height_}, {0.0, 1.0});
    else
        GridMesh::build(*this, {0.0, width_}, {0.0, 1.0}, GridMesh::edges(height_, first * s, last * s), cuts);
    setTransformationChanged();
}

}  // namespace pf
