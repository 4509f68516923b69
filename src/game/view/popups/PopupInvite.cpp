#include "game/view/popups/PopupInvite.h"

PopupInvite::PopupInvite() : Popup(false, "INVITE FRIENDS", 314, 360, "popupBG_bright", "popup_closeX", pf::Rectangle(43, 36, 4, 190)) {
    popScaleAmount = 2.3;
}
