/*
 * Builds the whole sale in the constructor, layer by layer: a picture behind the background, the
 * stars just above it, then the gradient, the mascot, the tiles and the close button. Showing and
 * closing switch the stars, which may be absent, and showing also marks the player when there is
 * one.
 */
#include "game/view/popups/PopupSale.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/ImageButton.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/view/common/ViewTools.h"
#include "game/view/popups/ShopProductNew.h"
#include "platform/display/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/TextField.h"

// The width is chosen while second still holds its pointer; the body moves it into products only
// later.
PopupSale::PopupSale(std::shared_ptr<ShopProductData> first, std::shared_ptr<ShopProductData> second)
    : Popup({.title = "SALE!", .width = second ? 444 : 320, .height = 304, .backgroundTexture = "announce_bg",
             .scale3FirstRegion = 77, .scale3SecondRegion = 30}) {
    if (titleText) {
        titleText->setHeight(38);
        titleText->alignPivot();
        titleText->setY(titleText->y() - 2);
    }
    if (titleBG) titleBG->setWidth(240);

    behind = GameAssets::image("daily_title");
    behind->setPosition(-45, -68);
    addChildAt(behind, 0);
    ps = view::particleSystem("ps_radialStars");
    if (ps) {
        ps->setEmitterPosition(84, 183);
        ps->setTouchable(false);
        addChildAt(ps, getChildIndex(background.get()) + 1);
    }
    gradient = GameAssets::image("levelUp_gradient");
    gradient->setPosition(13, 60);
    // Follows the popup's width: 444 leaves 412, 320 leaves 288.
    gradient->setWidth(popupWidth - 32);
    gradient->setHeight(204);
    addChild(gradient);
    pimbo = GameAssets::image("pimbo_shop");
    pimbo->setPosition(2, 40);
    pimbo->setScale(0.7);
    addChild(pimbo);

    const double xs[2] = {170, 300};
    const std::shared_ptr<ShopProductData> products[2] = {std::move(first), std::move(second)};
    for (int i = 0; i < 2; ++i) {
        // A null product leaves its place empty: with only first given, one tile stands at x 170
        // and tiles has one entry.
        if (!products[i]) continue;
        auto tile = std::make_shared<ShopProductNew>(products[i], true);
        tile->productPurchaseSource = "Mega Offer";
        tile->setPosition(xs[i], 59);
        addChild(tile);
        tiles.push_back(tile);
    }
    addChild(btn_x);
}

PopupSale::~PopupSale() = default;

void PopupSale::initPopup() {
    Popup::initPopup();
    if (Model::instance && Model::instance->player) Model::instance->player->megaOfferShown = true;
    if (ps) ps->start(-1);
}

void PopupSale::onClose() {
    Popup::onClose();
    if (ps) ps->stop();
}
