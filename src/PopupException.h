#pragma once
// The crash popup: the picture that covers the game after the first uncaught error of a run. The
// application entry builds it once and puts it on top of the stage, over a dark quad that takes
// every touch; it offers no way back, so the player restarts the game.
#include "platform/display/Sprite.h"

namespace pf {
class Image;
}

class PopupException : public pf::Sprite {
public:
    static constexpr const char* PICTURE = "game/textures/exception_popup.png";

    PopupException();

    std::shared_ptr<pf::Image> bg;
};
