/*
 * Builds a grid of quads, one for each tile, so that repetition comes from geometry and not from
 * texture wrapping. The constructor, setSize and setTexture all end in rebuild, which replaces the
 * whole mesh from the current size, texture and scale.
 */
#include "platform/ui/TiledImage.h"

#include "platform/render/Texture.h"
#include "platform/support/Log.h"

#include <algorithm>
#include <cmath>

namespace pf {

TiledImage::TiledImage(std::shared_ptr<Texture> texture, double textureScale)
    : textureScale_(textureScale > 0 ? textureScale : 1.0) {
    // A null texture becomes the placeholder, so rebuild can use texture() without a check. The
    // starting size is one tile.
    Mesh::setTexture(texture ? std::move(texture) : Texture::placeholder());
    width_ = this->texture()->width() * textureScale_;
    height_ = this->texture()->height() * textureScale_;
    rebuild();
}

void TiledImage::setSize(double width, double height) {
    width_ = std::max(0.0, width);
    height_ = std::max(0.0, height);
    rebuild();
}

void TiledImage::setTexture(std::shared_ptr<Texture> texture) {
    // The size is kept, so a texture of other dimensions changes the number of tiles.
    Mesh::setTexture(texture ? std::move(texture) : Texture::placeholder());
    rebuild();
}

void TiledImage::rebuild() {
    const std::shared_ptr<Texture>& tex = texture();
    const double tileW = tex->width() * textureScale_, tileH = tex->height() * textureScale_;
    if (tileW <= 0 || tileH <= 0) return;
    // The small subtraction absorbs rounding: a quotient a hair above 3 stays 3 columns instead of
    // gaining an empty fourth.
    const int cols = int(std::ceil(width_ / tileW - 1e-9)), rows = int(std::ceil(height_ / tileH - 1e-9));
    if (double(cols) * rows > kMaxTiles) {
        log("Tiled image of " + std::to_string(cols) + " by " + std::to_string(rows) + " tiles is too large; cut short");
    }
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;
    // Read before setGeometry replaces the vertices, so a tint survives the rebuild; the first
    // build starts white.
    const uint32_t color = numVertices() > 0 ? this->color() : 0xffffff;
    int tiles = 0;
    for (int r = 0; r < rows && tiles < kMaxTiles; ++r) {
        for (int c = 0; c < cols && tiles < kMaxTiles; ++c, ++tiles) {
            const double x0 = c * tileW, y0 = r * tileH;
            const double x1 = std::min(width_, x0 + tileW), y1 = std::min(height_, y0 + tileH);
            // At width 250 with tiles of 100, the third column runs from 200 to 250 and takes u up
            // to 0.5, cutting the picture without squeezing it.
            const double u1 = (x1 - x0) / tileW, v1 = (y1 - y0) / tileH;
            // Sixteen-bit indices are enough because 16384 tiles of 4 vertices end at index 65535.
            // Raising kMaxTiles would make them wrap.
            const auto base = uint16_t(vertices.size());
            const double px[4] = {x0, x1, x0, x1}, py[4] = {y0, y0, y1, y1};
            const double pu[4] = {0, u1, 0, u1}, pv[4] = {0, 0, v1, v1};
            for (int k = 0; k < 4; ++k) {
                MeshVertex v;
                v.x = float(px[k]);
                v.y = float(py[k]);
                const Point uv = tex->rootUV(pu[k], pv[k]);
                v.u = float(uv.x);
                v.v = float(uv.y);
                v.color = color;
                vertices.push_back(v);
            }
            indices.insert(indices.end(), {base, uint16_t(base + 1), uint16_t(base + 2), uint16_t(base + 1),
                                           uint16_t(base + 3), uint16_t(base + 2)});
        }
    }
    setGeometry(std::move(vertices), std::move(indices));
    setTransformationChanged();
}

}  // namespace pf
