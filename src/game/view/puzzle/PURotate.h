#pragma once
// The rotate-all helper button (helper 4): its arrow pulses and turns every six seconds while the button
// is enabled, and spins away when pressed; the dashboard restarts the idle turn at every level entry.
#include <memory>

#include "engine/utils/IdleAnimation.h"
#include "game/view/puzzle/PUBase.h"

namespace pf {
class Image;
}

class PURotate : public PUBase {
public:
    PURotate(double x = 0, double y = 0);

    // (Re)starts the idle turn.
    void reset();
    void animatePreClick() override;

    std::shared_ptr<pf::Image> icon;

private:
    void turn();
    IdleAnimation idle_;
};
