#pragma once
// The small coin-price button: a short caption over a coin icon and a price. Its owners restyle it
// through its parts (the start card makes it the paid "PLAY" button).
#include "engine/view/common/ImageButton.h"

#include <memory>

namespace pf {
class Image;
class TextField;
}  // namespace pf

class PowerupBuyButton : public ImageButton {
public:
    PowerupBuyButton(double x = 0, double y = 0);

    int set_price(int value);
    int get_price() const { return _price; }
    void set_buyAmount(int value);

    std::shared_ptr<pf::TextField> buyAmountText;
    std::shared_ptr<pf::Image> icon;
    std::shared_ptr<pf::TextField> coinsText;

private:
    int _price = 0;
};
