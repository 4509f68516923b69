#pragma once
// The special offer of coins and helpers: product 6 of the catalogue over its own picture, which shows
// what it holds, with sparkles, the remove-ads banner and a breathing price button. It sells through the
// shop's buy button with the purchase source "Special Offer" and stays open after a purchase. The
// registry builds it once; only the lobby's one-time-offer handler queues it.
#include "engine/view/common/Popup.h"

#include <memory>

namespace pf {
class Image;
class ParticleSystem;
}  // namespace pf
class ShopProductBuyButton;

class PopupSpecialOfferCoinsPowerups : public Popup {
public:
    static constexpr int PRODUCT = 6;

    PopupSpecialOfferCoinsPowerups();
    ~PopupSpecialOfferCoinsPowerups() override;
    void initPopup() override;
    void onClose() override;

    std::shared_ptr<ShopProductBuyButton> buyBtn;
    std::shared_ptr<pf::Image> removeAdsBanner;
    std::shared_ptr<pf::ParticleSystem> sparkleParticles;
    std::shared_ptr<pf::Image> bg;
};
