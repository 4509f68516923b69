#pragma once
// Tells tablets from phones by the screen's diagonal: at least 5 inches is a tablet. The size comes
// from the display's resolution and density; without a display (headless) the device counts as a
// phone.
namespace pf {

class TabletDetection {
public:
    static constexpr double kTabletMinimumInches = 5.0;

    // The current display.
    static bool isTablet();
    // A screen of these pixels at this density (dots per inch).
    static bool isTablet(double widthPixels, double heightPixels, double dpi);
};

}  // namespace pf
