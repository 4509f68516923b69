#include "game/view/popups/PopupDailyCoins.h"

PopupDailyCoins::PopupDailyCoins() : Popup(false, "DAILY COINS", 314, 360, "popupBG_bright", "popup_closeX", pf::Rectangle(43, 36, 4, 190)) {
    popScaleAmount = 2.3;
}
