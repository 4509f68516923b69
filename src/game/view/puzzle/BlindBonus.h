#pragma once
// A coin-value badge: "BLIND BONUS", a coin icon and the coins, on a stretched bar. The dashboard keeps
// it off the display and sets the current puzzle's blind-bonus coins at every level entry. The bar is
// the scale-3 image under the texts, since that image holds no children of its own.
#include <memory>

#include "platform/display/Sprite.h"

namespace pf {
class Image;
class Scale3Image;
class TextField;
}  // namespace pf

class BlindBonus : public pf::Sprite {
public:
    BlindBonus();

    int set_value(int val);

    std::shared_ptr<pf::Scale3Image> bg;
    std::shared_ptr<pf::TextField> bonusText;
    std::shared_ptr<pf::Image> icon;
    std::shared_ptr<pf::TextField> coinsText;
};
