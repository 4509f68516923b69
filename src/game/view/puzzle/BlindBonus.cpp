/*
 * Draws a fixed caption, a coin icon and a coin number over a bar stretched to 112 wide. The bar
 * is added first so that the rest lies on top of it.
 */
#include "game/view/puzzle/BlindBonus.h"

#include <string>

#include "engine/model/GameAssets.h"
#include "game/view/common/ViewTools.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Scale3Image.h"

BlindBonus::BlindBonus() {
    bg = GameAssets::scale3Image("puzzle_progress_bg", 26, 330);
    bg->setWidth(112);
    addChild(bg);
    bonusText = view::text(70, 50, "BLIND\nBONUS", "font_silver", 11);
    bonusText->setLeading(-7);
    bonusText->setHAlign("left");
    bonusText->setPosition(8, 0);
    addChild(bonusText);
    icon = GameAssets::image("shop_icon_1");
    icon->setScaleX(0.75);
    icon->setScaleY(0.75);
    icon->setPosition(44, 4);
    icon->setTouchable(false);
    addChild(icon);
    coinsText = view::text(60, 36, "40", "font_colors", 27);
    coinsText->setHAlign("right");
    coinsText->setPosition(48, 6);
    addChild(coinsText);
}

// Only the text changes; the number is not stored, and is handed back as given. Until the first
// call the badge shows its initial "40".
int BlindBonus::set_value(int val) {
    coinsText->setText(std::to_string(val));
    return val;
}
