#pragma once
// A display container that owns a vector-path drawing: its drawer puts fills and strokes into the
// shape itself. Outline frames and other drawn decorations derive from it.
#include "platform/display/Sprite.h"
#include "platform/vector/Graphics.h"

namespace pf {

class Shape : public Sprite {
public:
    Shape() : graphics_(*this) {}

    Graphics& graphics() { return graphics_; }

private:
    Graphics graphics_;
};

}  // namespace pf
