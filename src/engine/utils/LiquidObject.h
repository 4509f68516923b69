#pragma once
// One display object docked to the left or right edge of the screen by Tools::liquify; the liquid
// layout shifts it sideways from its registered x on every resize.
#include <memory>
#include <string>

namespace pf {
class DisplayObject;
}

struct LiquidObject {
    std::weak_ptr<pf::DisplayObject> o;
    int orgX = 0;
    std::string dockTo;
};
