/*
 * Sets the popup's title, its 314 by 360 frame and its pop scale.
 */
#include "game/view/popups/PopupWelcomeOffer.h"

PopupWelcomeOffer::PopupWelcomeOffer()
    : Popup({.title = "WELCOME OFFER", .width = 314, .height = 360, .backgroundTexture = "popupBG_bright",
             .scale9Grid = pf::Rectangle(43, 36, 4, 190)}) {
    popScaleAmount = 2.3;
}
