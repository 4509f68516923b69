/*
 * Sets the popup's title, its 314 by 360 frame and a pop scale of 2.3.
 */
#include "game/view/popups/PopupSpecialOfferCoinsPowerups.h"

PopupSpecialOfferCoinsPowerups::PopupSpecialOfferCoinsPowerups()
    : Popup({.title = "SPECIAL OFFER", .width = 314, .height = 360, .backgroundTexture = "popupBG_bright",
             .scale9Grid = pf::Rectangle(43, 36, 4, 190)}) {
    popScaleAmount = 2.3;
}
