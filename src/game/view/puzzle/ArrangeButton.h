#pragma once
// The dashboard's find-pieces button: a highlighted "FIND" over "PIECES" on the helper base. The
// dashboard turns its click into the running puzzle's find-pieces notice.
#include <memory>

#include "engine/view/common/ImageButton.h"

namespace pf {
class Image;
class TextField;
}  // namespace pf

class ArrangeButton : public ImageButton {
public:
    ArrangeButton(double x = 0, double y = 0);

    std::shared_ptr<pf::Image> middle;
    std::shared_ptr<pf::TextField> text;
};
