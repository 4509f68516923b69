#pragma once
// The level screen's "leave the puzzle?" dialog: the confirm dialog with the sad mascot, taller and
// narrower. The popup registry builds it once.
#include "game/view/popups/PopupConfirm.h"

class PopupLeave : public PopupConfirm {
public:
    PopupLeave();
};
