#pragma once
// The pause notice: "PAUSED" and a line; every tap passes through to the popup layer's tap catcher,
// which closes it. Showing and closing tell the running puzzle it is paused or not.
#include "engine/view/common/Popup.h"

class PopupPause : public Popup {
public:
    PopupPause();
    void initPopup() override;
    void onClose() override;

    std::shared_ptr<pf::TextField> pausedText;
};
