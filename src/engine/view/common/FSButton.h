#pragma once
// An image button that clicks the moment a press begins and keeps its size while pressed (the
// full-screen toggle and other buttons that must answer at once).
#include "engine/view/common/ImageButton.h"

class FSButton : public ImageButton {
public:
    FSButton(double x, double y, std::shared_ptr<pf::Texture> texture, Signal0* clickSignal = nullptr,
             bool quickClick = true, bool allowAnim = true, Signal0* clickSignalUp = nullptr, bool animOnUp = false,
             double width = 0, double height = 0, bool isTab = false)
        : ImageButton(x, y, std::move(texture), clickSignal, true, allowAnim, clickSignalUp, animOnUp, width, height,
                      isTab) {
        (void)quickClick;
        clickScaleAmount = 0;
    }

    // The full-screen action; the game runs full screen already, so there is nothing to switch.
    void goFullScreen() {}
};
