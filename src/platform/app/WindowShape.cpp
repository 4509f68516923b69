/*
 * Works out the window's opening size and the width that goes with a later height.
 */
#include "platform/app/WindowShape.h"

#include <algorithm>
#include <cmath>

namespace pf {

WindowShape::Size WindowShape::opened(int usableDisplayHeight) const {
    int w = width, h = height;
    if (w <= 0 || h <= 0) {
        w = 720;
        h = 1280;
    }
    if (usableDisplayHeight <= 0) return {w, h};
    // With 1000 usable pixels the limit is 900, so 720 by 1280 opens as 506 by 900.
    const int maxH = std::max(320, static_cast<int>(usableDisplayHeight * 0.9));
    if (h > maxH) {
        w = static_cast<int>(std::lround(static_cast<double>(w) * maxH / h));
        h = maxH;
    }
    return {w, h};
}

int WindowShape::widthFor(int h) const {
    const double shape = width > 0 && height > 0 ? static_cast<double>(width) / height : 9.0 / 16.0;
    return static_cast<int>(std::lround(h * shape));
}

}  // namespace pf
