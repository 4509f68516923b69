#pragma once
// The outline of a rectangle, with sharp or rounded corners, drawn as one vector stroke; optionally
// with a repeating texture that scrolls along the stroke. The completion animation flashes one around
// the finished board; each setTo replaces the earlier outline, so one frame serves any size.
#include <memory>

#include "platform/vector/Shape.h"

namespace pf {
class AnimatedUVMaterial;
class Material;
class Texture;
}  // namespace pf

class BorderFrame : public pf::Shape {
public:
    BorderFrame();

    void setTo(double thickness, int frameWidth, int frameHeight, double radius = 0);
    // Gives the stroke the texture, repeated and scrolling by uSpeed texture lengths a second along it.
    void initAnimatedUV(std::shared_ptr<pf::Texture> texture, double uSpeed = 2);

    std::shared_ptr<pf::Material> material;
    std::shared_ptr<pf::Texture> strokeTexture;
    std::shared_ptr<pf::AnimatedUVMaterial> animatingVertices;
};
