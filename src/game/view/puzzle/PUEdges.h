#pragma once
// The edges-filter helper button (helper 2): the piece's edge fades out and back in a 4.4 s loop.
#include <memory>

#include "engine/utils/IdleAnimation.h"
#include "game/view/puzzle/PUBase.h"

namespace pf {
class Image;
}

class PUEdges : public PUBase {
public:
    PUEdges(double x = 0, double y = 0);

    void animatePreClick() override;

    std::shared_ptr<pf::Image> piece, edge;

private:
    void blink();
    IdleAnimation idle_;
};
