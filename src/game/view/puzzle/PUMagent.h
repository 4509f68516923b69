#pragma once
// The magnet helper button (helper 1): two pieces that hop apart and back every few seconds.
#include <memory>

#include "engine/utils/IdleAnimation.h"
#include "game/view/puzzle/PUBase.h"

namespace pf {
class Image;
}

class PUMagent : public PUBase {
public:
    PUMagent(double x = 0, double y = 0);

    std::shared_ptr<pf::Image> purplePiece, yellowPiece;

private:
    void hop();
    IdleAnimation idle_;
};
