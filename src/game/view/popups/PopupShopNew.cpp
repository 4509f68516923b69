/*
 * Lays out the shop once, from the first two products the model holds at that moment, so the
 * catalogue must be filled before the popup is built. After that, showing and closing only run the
 * base step and switch the sparkles, if there are any.
 */
#include "game/view/popups/PopupShopNew.h"

#include "engine/Logger.h"
#include "engine/view/common/ImageButton.h"
#include "game/model/Model.h"
#include "game/model/ShopModel.h"
#include "engine/view/common/Particles.h"
#include "game/view/common/ViewTools.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/ShopProductNew.h"
#include "platform/display/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/TextField.h"

PopupShopNew::PopupShopNew()
    : Popup({.title = "SHOP", .width = 314, .height = 360, .backgroundTexture = "popupBG_bright",
             .scale9Grid = pf::Rectangle(43, 36, 4, 190)}) {
    btn_x->setPosition(293, 17);
    if (titleText) titleText->setFontSize(37);
    if (titleBG) titleBG->setScaleX(0.75);
    popScaleAmount = 2.3;
    // Borrowed for the constructor only; null without a model, and then both places are logged as
    // missing.
    const ShopModel* shop = Model::instance ? Model::instance->shop.get() : nullptr;
    const double xs[2] = {34, 165};
    for (size_t i = 0; i < 2; ++i) {
        // The null test comes first because size() is read through shop. With one product, i = 1
        // meets 1 >= 1, logs "product 2" and leaves x 165 empty.
        if (!shop || i >= shop->products.size()) {
            Logger::log("Coin shop: the catalogue has no product " + std::to_string(i + 1));
            continue;
        }
        auto tile = std::make_shared<ShopProductNew>(shop->products[i], true);
        tile->setPosition(xs[i], 54);
        addChild(tile);
        tiles.push_back(tile);
    }
    sparkles = view::particleSystem("ps_shopSparkle");
    if (sparkles) {
        sparkles->setEmitterPosition(428, 119);
        sparkles->config().sourceVarianceX = 200;
        sparkles->config().sourceVarianceY = 80;
        addChild(sparkles);
    }
    closeBtn = std::make_shared<PopupButton>(155, 306, "CLOSE", 105, 48, 30, &s_close, PopupButton::PINK);
    closeBtn->setScale(1.25);
    addChild(closeBtn);
    addChild(btn_x);
}

void PopupShopNew::initPopup() {
    Popup::initPopup();
    if (sparkles) sparkles->start(-1);
}

void PopupShopNew::onClose() {
    Popup::onClose();
    if (sparkles) sparkles->stop();
}
