/*
 * Lays out one shop tile from its product data, on top of the buying logic it inherits. The
 * product's coins decide the main look: a coin product shows its coins and a coins label, any
 * other shows its magnet count with "OF EACH!". Children are added from back to front, so the
 * order of the addChild calls is the drawing order. The ribbon and the percent badge are optional,
 * and their fields stay null when they are not built.
 */
#include "game/view/popups/ShopProductNew.h"

#include "engine/model/GameAssets.h"
#include "engine/utils/Tools.h"
#include "game/model/data/ShopProductData.h"
#include "game/view/common/ViewTools.h"
#include "game/view/common/PopupButton.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

#include <numbers>

ShopProductNew::ShopProductNew(std::shared_ptr<ShopProductData> product_, bool showWas)
    : ShopProductBuyButton(std::move(product_)) {
    // Reads the member because the parameter was moved into the base class. The product must not
    // be null, as it is dereferenced at once.
    const ShopProductData& p = *product;
    bg = GameAssets::image("newShop_productBG");
    addChild(bg);
    icon = view::centredImage(p.icon, 54 + p.iconOffsetX, 43 + p.iconOffsetY);
    addChild(icon);
    // Creates buyBtn, so the scaling has to follow it.
    addButton(55, 176, p.isPopular ? PopupButton::YELLOW : PopupButton::BUY);
    buyBtn->setScale(0.95);

    const bool withCoins = p.coins > 0;
    const std::string amount = withCoins ? Tools::numberToK(p.coins) : std::to_string(p.magnetPu);
    const std::string font = withCoins ? "font_bigNumbersSilver" : "font_bigNumbers";
    // The font size follows the kind and length of the amount: 500 coins use 42, 1500 coins use
    // 45, and a helper count uses 53 and sits 5 lower.
    const double size = withCoins ? (p.coins >= 1000 ? 45 : 42) : 53;
    const double down = withCoins ? 0 : 5;
    // The shadow is the same text in black at 40% opacity, one unit lower and added first so that
    // the amount covers it.
    amountShadow = view::text(98, 50, amount, font, size, 0x000000, true);
    amountShadow->alignPivot();
    amountShadow->setPosition(56, 97 + down);
    amountShadow->setAlpha(0.4);
    addChild(amountShadow);
    amountText = view::text(98, 50, amount, font, size, 0xffffff, true);
    amountText->alignPivot();
    amountText->setPosition(56, 96 + down);
    addChild(amountText);
    if (withCoins) {
        coinsLabel = view::centredImage("lobby_freeCoins_text", 56, 124, 0.92);
        addChild(coinsLabel);
    } else {
        ofEachText = view::text(98, 46, "OF EACH!", "font_silver", 24);
        ofEachText->alignPivot();
        ofEachText->setPosition(56, 131);
        addChild(ofEachText);
    }
    if (p.isPopular) {
        popularRibbon = view::centredImage("newShop_popular", 28, 27, 0.9);
        // A quarter turn counterclockwise, about the centred pivot.
        popularRibbon->setRotation(-std::numbers::pi / 2);
        addChild(popularRibbon);
    }
    // The badge needs both the caller's consent and a positive extra. With extra 20 it reads "20%"
    // over "OFF!" or, in a smaller size, over "FREE", depending on showAsPercentOff.
    if (showWas && p.extra > 0) {
        auto shadow = view::centredImage("timer_fill", 99, 11, 0.7);
        shadow->setColor(0x000000);
        shadow->setAlpha(0.2);
        addChild(shadow);
        addChild(view::centredImage("timer_fill", 99, 9, 0.7));
        extraText = view::text(70, 28, std::to_string(p.extra) + "%", "font_flat", 25, 0xff0000);
        extraText->alignPivot();
        extraText->setPosition(101, 6);
        addChild(extraText);
        extraWord = view::text(70, 18, p.showAsPercentOff ? "OFF!" : "FREE", "font_flat",
                               p.showAsPercentOff ? 18 : 12, 0xff0000);
        extraWord->alignPivot();
        extraWord->setPosition(99, 20);
        addChild(extraWord);
    }
}

void ShopProductNew::animateAmountScale() {
    pf::TweenOptions up, down;
    up.transition = down.transition = "easeInOutSine";
    // The shrink waits until the growth ends, so the two tweens do not work on the scale together.
    down.delay = 0.6;
    pf::Juggler::main().tween(amountText, 0.6, std::move(up))->scaleTo(1.2);
    pf::Juggler::main().tween(amountText, 0.6, std::move(down))->scaleTo(1);
}
