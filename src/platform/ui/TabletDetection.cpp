/*
 * Divides the screen's pixel diagonal by its density to get inches; the version without arguments
 * feeds in the first display's values.
 */
#include "platform/ui/TabletDetection.h"

#include "platform/runtime/DeviceCapabilities.h"

#include <SDL.h>

#include <cmath>

namespace pf {

bool TabletDetection::isTablet(double widthPixels, double heightPixels, double dpi) {
    // A NaN density passes the first comparison, hence isfinite. For example, 1920 by 1200 at 320
    // dpi gives about 7.1 inches, a tablet.
    if (dpi <= 0 || !std::isfinite(dpi) || widthPixels <= 0 || heightPixels <= 0) return false;
    return std::hypot(widthPixels, heightPixels) / dpi >= kTabletMinimumInches;
}

bool TabletDetection::isTablet() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) return false;
    // The diagonal density spread over the diagonal gives the size in inches.
    return isTablet(DeviceCapabilities::screenResolutionX(), DeviceCapabilities::screenResolutionY(), ddpi);
}

}  // namespace pf
