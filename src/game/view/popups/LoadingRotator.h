#pragma once
// The wait overlay's spinner: a round plate with a turning light over it. The wait overlay owns it.
#include "platform/display/Sprite.h"

#include <memory>

namespace pf {
class Image;
}

class LoadingRotator : public pf::Sprite {
public:
    LoadingRotator();
    // Stops any turn, sets the angle to 0 and turns one turn a second without pause.
    void start();
    // Stops turning; the spinner keeps its angle.
    void stop();

    std::shared_ptr<pf::Image> bg;
    std::shared_ptr<pf::Image> rotator;
};
