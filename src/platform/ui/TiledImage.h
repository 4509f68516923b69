#pragma once
// An image that repeats its texture over its size from the top left, cutting the last row and
// column of tiles short; it works with atlas regions, which cannot wrap on the GPU. textureScale
// scales the tile.
#include "platform/display/Mesh.h"

namespace pf {

class TiledImage : public Mesh {
public:
    // A size beyond this many tiles is cut to it (one batch of vertices).
    static constexpr int kMaxTiles = 16384;

    explicit TiledImage(std::shared_ptr<Texture> texture, double textureScale = 1.0);

    void setSize(double width, double height);
    void setWidth(double width) { setSize(width, height_); }
    void setHeight(double height) { setSize(width_, height); }
    double width() const { return width_; }
    double height() const { return height_; }

    void setTexture(std::shared_ptr<Texture> texture) override;

private:
    void rebuild();

    double textureScale_;
    double width_ = 0, height_ = 0;
};

}  // namespace pf
