#pragma once
// The dashboard's edges toggle, shown once the edges helper is used in a puzzle: on, it reads "SHOW
// ALL" while the board shows only edge pieces; off, it reads "EDGES ONLY".
#include <memory>

#include "engine/view/common/ImageButton.h"

namespace pf {
class Image;
class TextField;
}  // namespace pf

class EdgesToggleButton : public ImageButton {
public:
    EdgesToggleButton(double x = 0, double y = 0);

    bool set_toggled(bool value) override;

    std::shared_ptr<pf::Image> middle;
    std::shared_ptr<pf::TextField> text;
};
