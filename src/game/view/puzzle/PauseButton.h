#pragma once
// The dashboard's pause button: "PAUSE" over a highlighted "II" on the helper base. Its click is its
// only output; the dashboard answers it with the pause popup.
#include <memory>

#include "engine/view/common/ImageButton.h"

namespace pf {
class Image;
class TextField;
}  // namespace pf

class PauseButton : public ImageButton {
public:
    PauseButton(double x = 0, double y = 0);

    std::shared_ptr<pf::Image> middleRed;
    std::shared_ptr<pf::TextField> text;
};
