#pragma once
// An image button that reports the analytics event "helpClicked" with the page it belongs to at the
// start of every press; it opens nothing. The settings menu and the start card each build one.
#include "engine/view/common/ImageButton.h"

#include <string>

class HelpButton : public ImageButton {
public:
    using ImageButton::ImageButton;

    void animatePreClick() override;

    std::string page = "puzzlegroups";
};
