#include "game/view/popups/PopupWelcomeOffer.h"

PopupWelcomeOffer::PopupWelcomeOffer() : Popup(false, "WELCOME OFFER", 314, 360, "popupBG_bright", "popup_closeX", pf::Rectangle(43, 36, 4, 190)) {
    popScaleAmount = 2.3;
}
