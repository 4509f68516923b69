#include "game/view/popups/PopupSpecialOfferNewPlayer.h"

#include "engine/view/common/ImageButton.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/ShopProductData.h"
#include "game/view/common/ViewTools.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/ShopProductBuyButton.h"
#include "platform/display/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/TextField.h"

#include <algorithm>

std::string PopupSpecialOfferNewPlayer::daysLeftText(int daysSinceJoin) {
    // A player past the offer's last day sees 0 rather than a negative count.
    const int n = std::max(0, OFFER_DAYS - daysSinceJoin);
    return "#" + std::to_string(n) + "#\n" + (n <= 1 ? "DAY" : "DAYS") + "\nLEFT";
}

PopupSpecialOfferNewPlayer::PopupSpecialOfferNewPlayer() : Popup({.width = 300, .height = 300}) {
    removeBackground();
    bg = view::centredImage("specialOffer_bg3", 138, 150);
    addChild(bg);
    btn_x->setPosition(352, 20);
    addChild(btn_x);

    sparkleParticles = view::particleSystem("ps_shopSparkle");
    if (sparkleParticles) {
        sparkleParticles->setEmitterPosition(148, 104);
        sparkleParticles->config().sourceVarianceX = 200;
        sparkleParticles->setTouchable(false);
        addChild(sparkleParticles);
    }

    const PlayerModel* player = Model::instance ? Model::instance->player.get() : nullptr;
    daysLeft = std::make_shared<pf::TextField>(100, 100, daysLeftText(player ? player->daysSinceJoin : 0), "font_flat",
                                               22);
    daysLeft->setTouchable(false);
    daysLeft->setLeading(-8);
    daysLeft->setEnableColorSwitch(true);
    daysLeft->setSwitchColorValue(0x000000);
    daysLeft->setBigTextSize(28);
    daysLeft->alignPivot();
    daysLeft->setPosition(297, 18);
    addChild(daysLeft);

    buyBtn = std::make_shared<ShopProductBuyButton>(ShopProductBuyButton::catalogueProduct(PRODUCT));
    buyBtn->productPurchaseSource = "Special Offer";
    amountText = view::text(200, 40, "+" + std::to_string(buyBtn->product->coins), "font_silver", 38);
    amountText->alignPivot();
    amountText->setPosition(148, 162);
    addChild(amountText);
    buyBtn->addButton(233, 238, PopupButton::YELLOW, this);
}

PopupSpecialOfferNewPlayer::~PopupSpecialOfferNewPlayer() = default;

void PopupSpecialOfferNewPlayer::initPopup() {
    Popup::initPopup();
    if (sparkleParticles) sparkleParticles->start(-1);
    buyBtn->startAnimation();
}

void PopupSpecialOfferNewPlayer::onClose() {
    Popup::onClose();
    if (sparkleParticles) sparkleParticles->stop();
    buyBtn->stopAnimation();
}
