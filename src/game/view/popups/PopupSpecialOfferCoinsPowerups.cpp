#include "game/view/popups/PopupSpecialOfferCoinsPowerups.h"

#include "engine/view/common/ImageButton.h"
#include "game/view/common/ViewTools.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/ShopProductBuyButton.h"
#include "platform/display/Image.h"
#include "platform/particles/ParticleSystem.h"

PopupSpecialOfferCoinsPowerups::PopupSpecialOfferCoinsPowerups() : Popup({.width = 300, .height = 300}) {
    removeBackground();
    popScaleAmount = 1.6;
    bg = view::centredImage("specialOffer_bg", 138, 150);
    addChild(bg);
    btn_x->setPosition(352, 0);
    addChild(btn_x);

    sparkleParticles = view::particleSystem("ps_shopSparkle");
    if (sparkleParticles) {
        sparkleParticles->setEmitterPosition(148, 104);
        sparkleParticles->config().sourceVarianceX = 200;
        sparkleParticles->setTouchable(false);
        addChild(sparkleParticles);
    }
    removeAdsBanner = view::centredImage("removeAdsBanner", 26, 92, 0.95);
    removeAdsBanner->setTouchable(false);
    addChild(removeAdsBanner);

    buyBtn = std::make_shared<ShopProductBuyButton>(ShopProductBuyButton::catalogueProduct(PRODUCT));
    buyBtn->productPurchaseSource = "Special Offer";
    buyBtn->addButton(213, 240, PopupButton::BUY, this);
}

PopupSpecialOfferCoinsPowerups::~PopupSpecialOfferCoinsPowerups() = default;

void PopupSpecialOfferCoinsPowerups::initPopup() {
    Popup::initPopup();
    if (sparkleParticles) sparkleParticles->start(-1);
    buyBtn->startAnimation();
}

void PopupSpecialOfferCoinsPowerups::onClose() {
    Popup::onClose();
    if (sparkleParticles) sparkleParticles->stop();
    buyBtn->stopAnimation();
}
