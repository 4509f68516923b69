#pragma once
// The window of the welcome offer. The popup registry builds it once at start in its place among the
// popups; in this build nothing on the way through the lobby and a puzzle shows it.
#include "engine/view/common/Popup.h"

class PopupWelcomeOffer : public Popup {
public:
    PopupWelcomeOffer();
};
