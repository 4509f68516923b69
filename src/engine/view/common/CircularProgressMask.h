#pragma once
// A round gauge that shows a fraction as a clockwise sector from twelve o'clock: two half pictures,
// each under a rotating half-size mask. With invert the picture fills as the fraction grows, without
// it the picture drains. The score gauge, the combo rings and the puzzle timer are these; their views
// own them and tween `prog`.
#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>

namespace pf {
class Image;
class Quad;
class Texture;
}  // namespace pf

class CircularProgressMask : public pf::Sprite {
public:
    explicit CircularProgressMask(std::shared_ptr<pf::Texture> tex, bool _invert = false);

    double set_prog(double val);
    double get_prog() const { return _prog; }
    double prog() const { return _prog; }
    void setProg(double val) { set_prog(val); }
    // Tints both halves with a 24-bit colour.
    void set_color(uint32_t val);

    std::shared_ptr<pf::Image> firstHalf, secondHalf;
    std::shared_ptr<pf::Quad> firstHalfMask, secondHalfMask;
    bool invert;

private:
    // Each half sits in a holder at the widget's origin, so its mask is laid out in widget space.
    std::shared_ptr<pf::Sprite> firstHolder_, secondHolder_;
    double _prog = 0;
};
