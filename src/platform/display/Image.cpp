/*
 * Fits a textured quad to its texture. The corner coordinates set by callers stay in the texture's
 * own space, and a second set, mapped through the texture to its root, is written into the
 * vertices whenever the texture or a corner changes. For a texture with a frame, the corners are
 * moved so that the region covers only its part of the quad.
 */
#include "platform/display/Image.h"

#include "platform/render/SubTexture.h"
#include "platform/render/Texture.h"

namespace pf {

Image::Image(std::shared_ptr<Texture> texture)
    : Quad(texture ? texture->width() : Texture::placeholder()->width(),
           texture ? texture->height() : Texture::placeholder()->height()) {
    setTexture(texture ? std::move(texture) : Texture::placeholder());
}

void Image::setTexture(std::shared_ptr<Texture> texture) {
    Mesh::setTexture(texture ? std::move(texture) : Texture::placeholder());
    // Needs the new texture in place, as its frame decides the corners.
    setupVertices();
    updateRootUVs();
}

void Image::readjustSize() {
    if (texture()) Quad::readjustSize(texture()->width(), texture()->height());
}

void Image::setTexCoords(int corner, double u, double v) {
    if (corner < 0 || corner > 3) return;
    ownUV_[corner] = {u, v};
    updateRootUVs();
}

Point Image::texCoords(int corner) const { return corner >= 0 && corner <= 3 ? ownUV_[corner] : Point(); }

void Image::updateRootUVs() {
    if (!texture()) return;
    for (int i = 0; i < 4; ++i) {
        Point r = texture()->rootUV(ownUV_[i].x, ownUV_[i].y);
        vertices_[i].u = static_cast<float>(r.x);
        vertices_[i].v = static_cast<float>(r.y);
    }
    setRequiresRedraw();
}

void Image::setupVertices() {
    Quad::setupVertices();
    const auto* tex = texture().get();
    if (!tex || !tex->frame()) return;
    // A trimmed region sits inside its frame: place the drawn quad where the region lies.
    const Rectangle& f = *tex->frame();
    auto* sub = dynamic_cast<const SubTexture*>(tex);
    double rw = sub ? sub->regionWidth() : tex->width(), rh = sub ? sub->regionHeight() : tex->height();
    // Scales frame units to the quad's current size. With a frame of x -10 and width 100, a region
    // 40 wide and a quad 200 wide, sx is 2 and the drawn part runs from 20 to 100. An empty frame
    // side uses scale 1.
    double sx = f.width > 0 ? width_ / f.width : 1.0, sy = f.height > 0 ? height_ / f.height : 1.0;
    float l = static_cast<float>(-f.x * sx), t = static_cast<float>(-f.y * sy);
    float r = static_cast<float>(l + rw * sx), b = static_cast<float>(t + rh * sy);
    vertices_[0].x = l; vertices_[0].y = t;
    vertices_[1].x = r; vertices_[1].y = t;
    vertices_[2].x = l; vertices_[2].y = b;
    vertices_[3].x = r; vertices_[3].y = b;
    vertexDataChanged();
}

}  // namespace pf
