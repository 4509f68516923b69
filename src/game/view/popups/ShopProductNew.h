#pragma once
// A product tile of the shop: background, picture, amount, the coins label or "OF EACH!", the
// popular ribbon, the percent badge and the price button. Owned by the popup that sells it.
#include "game/view/popups/ShopProductBuyButton.h"

namespace pf {
class Image;
class TextField;
}  // namespace pf

class ShopProductNew : public ShopProductBuyButton {
public:
    ShopProductNew(std::shared_ptr<ShopProductData> product, bool showWas = true);

    // Swells the amount to 1.2 and back over 1.2 s.
    void animateAmountScale();

    std::shared_ptr<pf::Image> bg;
    std::shared_ptr<pf::Image> icon;
    std::shared_ptr<pf::TextField> amountText;
    std::shared_ptr<pf::TextField> amountShadow;
    std::shared_ptr<pf::Image> coinsLabel;
    std::shared_ptr<pf::TextField> ofEachText;
    std::shared_ptr<pf::Image> popularRibbon;
    std::shared_ptr<pf::TextField> extraText;
    std::shared_ptr<pf::TextField> extraWord;
};
