/*
 * Rearranges the parts that PopupConfirm has already built, resizing and moving its text and
 * buttons and slipping the mascot in.
 */
#include "game/view/popups/PopupLeave.h"

#include "engine/model/GameAssets.h"
#include "game/view/common/PopupButton.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

PopupLeave::PopupLeave() : PopupConfirm(314, 388) {
    if (titleBG) titleBG->setScaleX(0.75);
    setPivotX(pivotX() - 2);
    setPivotY(pivotY() - 8);
    popScaleAmount = 2.3;
    openSound = "sfx_leave";
    text->setFontSize(26);
    text->setWidth(224);
    text->setHeight(207);
    text->setPosition(41, 113);
    auto sad = GameAssets::image("pimbo_sad");
    sad->setScale(0.8);
    sad->setPosition(98, 32);
    // Taking the text's own index draws the mascot just behind the text.
    addChildAt(sad, getChildIndex(text.get()));
    confirmBtn->setPosition(86, 330);
    cancelBtn->setPosition(226, 330);
}
