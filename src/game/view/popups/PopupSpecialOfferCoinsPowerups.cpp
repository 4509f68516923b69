#include "game/view/popups/PopupSpecialOfferCoinsPowerups.h"

#include "game/view/common/PopupButton.h"
#include "game/view/common/ViewTools.h"
#include "game/view/popups/ShopProductBuyButton.h"
#include "platform/display/Image.h"

PopupSpecialOfferCoinsPowerups::PopupSpecialOfferCoinsPowerups() : PopupSpecialOffer("specialOffer_bg", 0, PRODUCT) {
    popScaleAmount = 1.6;
    removeAdsBanner = view::centredImage("removeAdsBanner", 26, 92, 0.95);
    removeAdsBanner->setTouchable(false);
    addChild(removeAdsBanner);
    buyBtn->addButton(213, 240, PopupButton::BUY, this);
}
