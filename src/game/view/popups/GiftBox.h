#pragma once
// A gift box whose lid flies off to show a prize: coins or helpers rise out of it. The level-up
// popup owns two.
#include "platform/display/Sprite.h"

#include <memory>

namespace pf {
class Image;
class ParticleSystem;
class TextField;
}  // namespace pf

class GiftBox : public pf::Sprite {
public:
    GiftBox();

    // Lid back on, upright and opaque; icon and number lowered into the box.
    void reset();
    // Opens the box for one prize: coins when coins > 0, else helpers when powerups > 0, else a
    // puzzle prize (number and icon unchanged).
    void openGift(int coins = 0, int powerups = 0, int puzzleId = 0);

    std::shared_ptr<pf::Image> back;
    std::shared_ptr<pf::Image> icon;
    std::shared_ptr<pf::TextField> value;
    std::shared_ptr<pf::Image> front;
    std::shared_ptr<pf::ParticleSystem> ps;
    std::shared_ptr<pf::Image> lid;
};
