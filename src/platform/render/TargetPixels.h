#pragma once
// Where a render target's points land in its buffer's pixels, in the terms glViewport and glScissor
// take (x, y of the corner GL counts from, width, height). The rule: the viewport's pixel edges
// are rounded to the nearest pixel; a target whose rows run bottom-up (flipY, the back buffer)
// measures y from the bottom of the buffer, a framebuffer's from the top. A clip, given in target
// points, is scaled onto the viewport first and gets no negative size.
//
// A new use of target pixels (a read-back of a region, say): add it here so that the rounding and
// the flip stay the same for all of them.
#include "platform/render/Painter.h"

namespace pf {

struct PixelBox {
    int x = 0, y = 0, width = 0, height = 0;
};

class TargetPixels {
public:
    static PixelBox viewport(const Painter::Target& target);
    static PixelBox clip(const Painter::Target& target, const Rectangle& clip);
};

}  // namespace pf
