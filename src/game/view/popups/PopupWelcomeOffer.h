#pragma once
// The welcome offer: a silver and a gold bundle of the catalogue (products 25 and 26) over the offer
// picture, with their coins and helpers, a remove-ads banner and a countdown to the offer's end. It
// sells through the shop's buy button with the purchase source "Welcome Offer"; after a purchase the
// confirmation shows and the offer closes for good and raises s_offerTaken. Each showing reports
// "offerSeen". The registry builds it once; only the lobby's one-time-offer handler queues it.
#include "engine/view/common/Popup.h"
#include "signals/Signal0.h"

#include <memory>

namespace pf {
class Image;
}
struct ShopProductData;
class ShopProductBuyButton;
class TimerTextField;

class PopupWelcomeOffer : public Popup {
public:
    static constexpr int SILVER_PRODUCT = 25;
    static constexpr int GOLD_PRODUCT = 26;
    static constexpr double DAY_MS = 86400000;

    PopupWelcomeOffer();
    ~PopupWelcomeOffer() override;

    void initPopup() override;
    // Tells the lobby to hide its one-time-offer button, then closes.
    void removeOfferAndClose();

    std::shared_ptr<ShopProductData> silverProduct;
    std::shared_ptr<ShopProductData> goldProduct;
    std::shared_ptr<ShopProductBuyButton> silverBuyBtn;
    std::shared_ptr<ShopProductBuyButton> goldBuyBtn;
    std::shared_ptr<TimerTextField> timer;
    std::shared_ptr<pf::Image> removeAdsBanner;
    std::shared_ptr<pf::Image> bg;
    // The six numbers: silver coins, silver helpers, "8", gold coins, gold helpers, "16".
    std::shared_ptr<pf::TextField> silverCoins, silverHelpers, silverExtra, goldCoins, goldHelpers, goldExtra;
    // The offer was bought: the lobby hides its one-time-offer button.
    Signal0 s_offerTaken;
};
