#pragma once
// "SUCCESS!": what a completed purchase added (coins, helpers, puzzle sets, or everything free).
// The registry builds it once; the buy button fills it with the product and shows it.
#include "engine/view/common/Popup.h"

#include <memory>

namespace pf {
class Image;
struct Token;
}
struct ShopProductData;
class PopupButton;

class PopupPurchaseConfirm : public Popup {
public:
    PopupPurchaseConfirm();
    ~PopupPurchaseConfirm() override;

    const std::shared_ptr<ShopProductData>& set_product(const std::shared_ptr<ShopProductData>& product);
    void set_value(int amount);
    void initPopup() override;

    std::shared_ptr<pf::Image> coinsBG;
    std::shared_ptr<pf::Image> coinIcon;
    std::shared_ptr<pf::TextField> coinText;
    std::shared_ptr<pf::TextField> coinTextShadow;
    std::shared_ptr<pf::Image> coinsLabel;
    std::shared_ptr<pf::TextField> helpersText;
    std::shared_ptr<pf::TextField> text;
    std::shared_ptr<pf::TextField> allFree;
    std::shared_ptr<pf::TextField> free;
    std::shared_ptr<PopupButton> okBtn;

private:
    std::shared_ptr<pf::Token> soundTimer_;
};
