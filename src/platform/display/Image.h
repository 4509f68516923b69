#pragma once
// A quad that shows a texture, sized to it at creation. Its texture coordinates can be set per
// corner (in the texture's own 0..1 space, so an atlas region keeps working) and it can be tinted.
#include "platform/display/Quad.h"

namespace pf {

class Image : public Quad {
public:
    explicit Image(std::shared_ptr<Texture> texture);

    // Shows another texture at the current size; readjustSize() takes the new texture's size.
    void setTexture(std::shared_ptr<Texture> texture) override;
    void readjustSize();
    using Quad::readjustSize;

    // Per-corner coordinates in the texture's own space (corner numbers as in Quad).
    void setTexCoords(int corner, double u, double v);
    Point texCoords(int corner) const;

protected:
    void setupVertices() override;

private:
    void updateRootUVs();

    Point ownUV_[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
};

}  // namespace pf
