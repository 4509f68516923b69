#pragma once
// What the two special offers share: a frame without a title or background, the offer's own picture,
// the close button over it, the shop's sparkles, and one product sold through the shop's buy button
// with the purchase source "Special Offer", whose price button breathes while the offer is shown. A
// special offer stays open after a purchase. Each offer places its price button itself.
#include "engine/view/common/Popup.h"

#include <memory>
#include <string>

namespace pf {
class Image;
class ParticleSystem;
}  // namespace pf
class ShopProductBuyButton;

class PopupSpecialOffer : public Popup {
public:
    ~PopupSpecialOffer() override;
    void initPopup() override;
    void onClose() override;

    std::shared_ptr<ShopProductBuyButton> buyBtn;
    std::shared_ptr<pf::ParticleSystem> sparkleParticles;
    std::shared_ptr<pf::Image> bg;

protected:
    PopupSpecialOffer(const std::string& picture, double closeButtonY, int productId);
};
