/*
 * Turns a target's viewport, and clips given in its points, into whole-pixel boxes, counting y
 * from the buffer's bottom when the target is flipped.
 */
#include "platform/render/TargetPixels.h"

#include <algorithm>
#include <cmath>

namespace pf {

PixelBox TargetPixels::viewport(const Painter::Target& t) {
    const Rectangle& vp = t.viewport;
    const int y = t.flipY ? static_cast<int>(std::lround(t.bufferHeight - (vp.y + vp.height))) : static_cast<int>(vp.y);
    return {.x = static_cast<int>(std::lround(vp.x)), .y = y, .width = static_cast<int>(std::lround(vp.width)),
            .height = static_cast<int>(std::lround(vp.height))};
}

PixelBox TargetPixels::clip(const Painter::Target& t, const Rectangle& clip) {
    const Rectangle& vp = t.viewport;
    double sx = vp.width / t.width, sy = vp.height / t.height;
    double left = vp.x + clip.x * sx, right = vp.x + clip.right() * sx;
    double top = vp.y + clip.y * sy, bottom = vp.y + clip.bottom() * sy;
    // Edges are rounded, not sizes, so clips that share an edge meet without a gap. With a 200 by
    // 100 viewport at 0,0 on a 100 by 50 target, a clip from y 10 to 20 spans 20 to 40, or 60 to
    // 80 when flipped in a buffer 100 high.
    int x0 = static_cast<int>(std::lround(left)), x1 = static_cast<int>(std::lround(right));
    int y0, y1;
    if (t.flipY) {
        y0 = static_cast<int>(std::lround(t.bufferHeight - bottom));
        y1 = static_cast<int>(std::lround(t.bufferHeight - top));
    } else {
        y0 = static_cast<int>(std::lround(top));
        y1 = static_cast<int>(std::lround(bottom));
    }
    return {.x = x0, .y = y0, .width = std::max(0, x1 - x0), .height = std::max(0, y1 - y0)};
}

}  // namespace pf
