/*
 * Shows one message above one button that is wired straight to the popup's close signal, so no
 * handler is needed here. The text starts empty and stays between showings, so call init before
 * each one.
 */
#include "game/view/popups/PopupAlert.h"

#include "game/view/common/ViewTools.h"
#include "game/view/common/PopupButton.h"
#include "platform/text/TextField.h"

PopupAlert::PopupAlert() : Popup({.width = 470, .height = 230}) {
    text = view::text(460, 200, "", "font_flat", 28, 0x622626, true);
    text->setPosition(1, -19);
    addChild(text);
    confirmBtn = std::make_shared<PopupButton>(228, 163, "OKEY", 130, 66, 34, &s_close, PopupButton::PINK);
    addChild(confirmBtn);
}

void PopupAlert::init(const std::string& msg) { text->setText(msg); }
