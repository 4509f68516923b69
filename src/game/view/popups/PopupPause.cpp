/*
 * Brackets its time on screen with s_puzzle_paused, true from initPopup and false from onClose;
 * each showing needs its close, or the puzzle is left paused.
 */
#include "game/view/popups/PopupPause.h"

#include "engine/view/common/ImageButton.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/view/common/ViewTools.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

PopupPause::PopupPause()
    : Popup({.title = "PAUSED", .width = 360, .height = 140, .backgroundTexture = "announce_bg",
             .scale3FirstRegion = 77, .scale3SecondRegion = 30}) {
    popScaleAmount = 1.5;
    pausedText = view::text(300, 64, "CLICK ANYWHERE TO CONTINUE\nYOUR PUZZLE...", "font_flat", 22, 0x622626);
    pausedText->alignPivot();
    pausedText->setPosition(177, 78);
    addChild(pausedText);
    // No button is needed, as a tap anywhere closes the popup.
    btn_x->removeFromParent();
    // With touch off, a tap on these parts is not caught here; each may be null.
    if (background) background->setTouchable(false);
    if (titleBG) titleBG->setTouchable(false);
    if (titleText) titleText->setTouchable(false);
}

void PopupPause::initPopup() {
    Popup::initPopup();
    if (Model::instance && Model::instance->level) Model::instance->level->s_puzzle_paused.dispatch(true);
}

void PopupPause::onClose() {
    Popup::onClose();
    if (Model::instance && Model::instance->level) Model::instance->level->s_puzzle_paused.dispatch(false);
}
