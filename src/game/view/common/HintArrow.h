#pragma once
// The tutorial's pointing arrow: the picture "tutorial_arrow", which bobs 20 points to the left and
// back in a 2 s cycle while started. The owner mirrors the whole arrow to point the other way.
#include "platform/display/Sprite.h"

#include <memory>

namespace pf {
class Image;
}

class HintArrow : public pf::Sprite {
public:
    HintArrow();
    ~HintArrow() override;

    // Starts the bobbing from x 0; a started arrow keeps its one cycle.
    void start();
    // Stops the bobbing where it is.
    void stop();
    // One cycle: out over 1 s, back over the next, then again.
    void animate();

    std::shared_ptr<pf::Image> arrow;
    bool started = false;
};
