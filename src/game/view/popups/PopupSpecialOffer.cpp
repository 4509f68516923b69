/*
 * Builds the frame the offers share, and runs the sparkles and the buy button's animation from
 * showing to closing. The constructor makes buyBtn without placing a price button; a subclass does
 * that in its own constructor, which runs after this one.
 */
#include "game/view/popups/PopupSpecialOffer.h"

#include "engine/view/common/ImageButton.h"
#include "game/view/common/ViewTools.h"
#include "game/view/popups/ShopProductBuyButton.h"
#include "platform/display/Image.h"
#include "platform/particles/ParticleSystem.h"

PopupSpecialOffer::PopupSpecialOffer(const std::string& picture, double closeButtonY, int productId)
    : Popup({.width = 300, .height = 300}) {
    removeBackground();
    bg = view::centredImage(picture, 138, 150);
    addChild(bg);
    btn_x->setPosition(352, closeButtonY);
    addChild(btn_x);
    sparkleParticles = view::particleSystem("ps_shopSparkle");
    if (sparkleParticles) {
        sparkleParticles->setEmitterPosition(148, 104);
        sparkleParticles->config().sourceVarianceX = 200;
        sparkleParticles->setTouchable(false);
        addChild(sparkleParticles);
    }
    buyBtn = std::make_shared<ShopProductBuyButton>(ShopProductBuyButton::catalogueProduct(productId));
    buyBtn->productPurchaseSource = "Special Offer";
}

PopupSpecialOffer::~PopupSpecialOffer() = default;

void PopupSpecialOffer::initPopup() {
    Popup::initPopup();
    if (sparkleParticles) sparkleParticles->start(-1);
    // Needs no null test, unlike the sparkles, because the constructor makes buyBtn
    // unconditionally.
    buyBtn->startAnimation();
}

void PopupSpecialOffer::onClose() {
    Popup::onClose();
    if (sparkleParticles) sparkleParticles->stop();
    buyBtn->stopAnimation();
}
