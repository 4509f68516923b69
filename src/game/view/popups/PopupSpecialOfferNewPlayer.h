#pragma once
// The new player's special offer: product 19 of the catalogue over its own picture, with its coins,
// the days left of the offer (6 minus the days since the player joined, never below 0, fixed when the
// popup is built), sparkles and a breathing price button. It sells through the shop's buy button with
// the purchase source "Special Offer" and stays open after a purchase. The registry builds it once;
// only the lobby's one-time-offer handler queues it.
#include "engine/view/common/Popup.h"

#include <memory>
#include <string>

namespace pf {
class Image;
class ParticleSystem;
}  // namespace pf
class ShopProductBuyButton;

class PopupSpecialOfferNewPlayer : public Popup {
public:
    static constexpr int PRODUCT = 19;
    static constexpr int OFFER_DAYS = 6;

    PopupSpecialOfferNewPlayer();
    ~PopupSpecialOfferNewPlayer() override;
    void initPopup() override;
    void onClose() override;

    // The days-left text for a player who joined daysSinceJoin days ago ("#6#\nDAYS\nLEFT").
    static std::string daysLeftText(int daysSinceJoin);

    std::shared_ptr<ShopProductBuyButton> buyBtn;
    std::shared_ptr<pf::TextField> daysLeft;
    std::shared_ptr<pf::TextField> amountText;
    std::shared_ptr<pf::ParticleSystem> sparkleParticles;
    std::shared_ptr<pf::Image> bg;
};
