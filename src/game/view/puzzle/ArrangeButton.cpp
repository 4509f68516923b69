/*
 * Builds a helper-styled button whose icon and caption are placed from the size of the base image,
 * so they follow that texture.
 */
#include "game/view/puzzle/ArrangeButton.h"

#include "engine/model/GameAssets.h"
#include "game/view/common/ViewTools.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

ArrangeButton::ArrangeButton(double x, double y) : ImageButton(x, y, GameAssets::texture("pu_base")) {
    const double w = baseImg->width(), h = baseImg->height();
    middle = view::centredImage("invite_friends_button", w / 2, h / 2, 0.95);
    middle->setTouchable(false);
    addChild(middle);
    text = view::text(w, h - 2, " #FIND#\nPIECES", "font_silver", 19, 0xffffff);
    text->setLeading(-7);
    // The part between the # marks takes the switch colour, which makes "FIND" yellow and leaves
    // "PIECES" white.
    text->setEnableColorSwitch(true);
    text->setSwitchColorValue(0xffff00);
    text->setBigTextSize(23);
    addChild(text);
}
