/*
 * Lays out a small price button from a caption, a coin icon and a price text over a plate narrowed
 * to 0.9 of its width. set_price keeps the number and also moves the icon and the text, so the
 * pair stays balanced for short and long prices.
 */
#include "game/view/common/PowerupBuyButton.h"

#include "engine/model/GameAssets.h"
#include "game/view/common/ViewTools.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

PowerupBuyButton::PowerupBuyButton(double x, double y) : ImageButton(x, y, GameAssets::texture("popup_btn")) {
    baseImg->setScaleX(0.9);
    buyAmountText = view::text(90, 28, "BUY 5", "font_silver", 22);
    buyAmountText->alignPivot();
    buyAmountText->setPosition(53, 17);
    addChild(buyAmountText);
    icon = view::centredImage("shop_icon_1", 31, 39, 0.8);
    addChild(icon);
    coinsText = view::text(58, 40, "", "font_colors", 32);
    coinsText->setHAlign("left");
    coinsText->setPosition(48, 20);
    addChild(coinsText);
    hoverScaleAmount = 0.04;
    // Comes last because set_price writes to both coinsText and icon.
    set_price(200);
}

int PowerupBuyButton::set_price(int value) {
    _price = value;
    coinsText->setText(std::to_string(value));
    // Three digits need more room, so both parts move left: a price of 200 puts the text at 42 and
    // the icon at 25, a price of 50 at 49 and 34.
    coinsText->setX(value >= 100 ? 42 : 49);
    icon->setX(value >= 100 ? 25 : 34);
    return value;
}

void PowerupBuyButton::set_buyAmount(int value) { buyAmountText->setText("BUY " + std::to_string(value)); }
