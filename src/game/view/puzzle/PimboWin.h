#pragma once
// The mascot's winning pose for the completion animation: body and arms with their shadows, bobbing and
// swinging on a clock of the owner's choice, and two coin bursts that ride along. Its position is the
// bottom centre of its body. Owned by the completion animation.
#include <memory>

#include "platform/display/Sprite.h"

namespace pf {
class Image;
class Juggler;
class ParticleSystem;
}  // namespace pf

class PimboWin : public pf::Sprite {
public:
    // The clock is shared: the mascot may outlive the animation that moved it onto the stage.
    explicit PimboWin(std::shared_ptr<pf::Juggler> juggler = nullptr);
    ~PimboWin() override;

    // Starts the arm-and-body cycle with half-swings of h seconds; with reset it first stops and puts
    // the parts at their rest heights.
    void animate(double h, bool reset = true);
    // Fades the mascot out at once and ends the cycle.
    void stop();

    std::shared_ptr<pf::Image> body, armLeft, armRight;
    std::shared_ptr<pf::Image> bodyShadow, armLeftShadow, armRightShadow;
    std::shared_ptr<pf::ParticleSystem> winCoins, winCoinsWhite;

private:
    pf::Juggler& clock();
    std::shared_ptr<pf::Juggler> juggler_;
};
