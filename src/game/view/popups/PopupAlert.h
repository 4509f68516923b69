#pragma once
// The message box: a text and "OKEY". The popup registry builds it once; the start card uses it to
// tell the player that a puzzle picture could not be loaded.
#include "engine/view/common/Popup.h"

class PopupButton;

class PopupAlert : public Popup {
public:
    PopupAlert();
    // Sets the message as given (not upper-cased).
    void init(const std::string& msg);

    std::shared_ptr<pf::TextField> text;
    std::shared_ptr<PopupButton> confirmBtn;
};
