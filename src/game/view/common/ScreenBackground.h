#pragma once
// What a screen asks of the backdrop the root view lays under every screen: the coloured panel's size
// and place (centred on the board unless an offset is given) and its colour. The root view derives from
// this and installs itself with setCurrent while it lives; before that (and in screen tests without a
// root view) the default does nothing. A test that needs to see the calls installs a recorder.
#include <cstdint>

class ScreenBackground {
public:
    virtual ~ScreenBackground() = default;

    // Sizes the panel to width x height design pixels, centred on the board; a positive offset places
    // that edge at it instead. time 0 sets it at once, otherwise it eases there.
    virtual void changeBGSize(int width, int height, double xOffset = 0, double yOffset = 0, double time = 0.5) {}
    virtual void changeBGColor(uint32_t color, double alpha) {}
    virtual void scaleBackground(double) {}

    // The backdrop in charge; the default one until the root view installs itself (nullptr restores it).
    static ScreenBackground& current();
    static void setCurrent(ScreenBackground* background);
};
