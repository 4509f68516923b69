#pragma once
// The window of the invite popup. The popup registry builds it once at start in its place among the
// popups; in this build nothing on the way through the lobby and a puzzle shows it.
#include "engine/view/common/Popup.h"

class PopupInvite : public Popup {
public:
    PopupInvite();
};
