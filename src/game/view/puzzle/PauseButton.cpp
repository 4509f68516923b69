/*
 * Stacks an image and a two-line label on the helper base, with the image closed to touches so
 * that it does not take the button's clicks.
 */
#include "game/view/puzzle/PauseButton.h"

#include "engine/model/GameAssets.h"
#include "game/view/common/ViewTools.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

PauseButton::PauseButton(double x, double y) : ImageButton(x, y, GameAssets::texture("pu_base")) {
    const double w = baseImg->width(), h = baseImg->height();
    middleRed = view::centredImage("show_all_button", w / 2, h / 2, 0.95);
    middleRed->setTouchable(false);
    addChild(middleRed);
    // The # marks set off the part of the label that the switch colour and big text size below
    // apply to.
    text = view::text(w, h - 2, "PAUSE\n #II#", "font_silver", 19, 0xffffff);
    text->setLeading(-8);
    text->setY(4);
    text->setEnableColorSwitch(true);
    text->setSwitchColorValue(0xffff00);
    text->setBigTextSize(24);
    addChild(text);
}
