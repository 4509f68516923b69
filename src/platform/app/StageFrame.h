#pragma once
// Where one frame of a stage goes on the window. Its rule: the design space is drawn onto the
// stage's viewport, turned from window pixels into drawable pixels (a high-density display has more
// of them than the window has), bottom-up as the back buffer's rows run. When the window shows more
// than the design space, the bars get the stage's backdrop over the whole buffer, in window points,
// and then its covers in the display list's order (Stage::backdropPlacement, barsCoverPlacements).
#include "platform/render/Painter.h"

namespace pf {

class Stage;

struct StageFrame {
    Painter::Target target;
    bool hasBackdrop = false;
    Painter::Backdrop backdrop;

    struct Window {
        int drawableWidth, drawableHeight;  // pixels of the back buffer
        int width, height;                  // window pixels; 0 for the drawable's own size
    };
    static StageFrame of(const Stage& stage, const Window& window);
};

}  // namespace pf
