#pragma once
// A ring that runs down the combo window. The dashboard builds and places it; it shows only while a
// countdown started through onStartComboTimer runs.
#include <memory>

#include "platform/display/Sprite.h"

class CircularProgressMask;
namespace pf {
class Image;
}

class ComboTimer : public pf::Sprite {
public:
    ComboTimer();
    ~ComboTimer() override;

    void onStartComboTimer();
    void onTimeout();

    std::shared_ptr<pf::Image> bg;
    std::shared_ptr<CircularProgressMask> timer;
};
