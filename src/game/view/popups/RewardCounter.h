#pragma once
// A badge that counts a reward up: an image and a number over it. The puzzle-complete popup uses two.
#include "platform/display/Sprite.h"

#include <memory>
#include <string>

namespace pf {
class Image;
class TextField;
}  // namespace pf

class RewardCounter : public pf::Sprite {
public:
    RewardCounter(const std::string& counterTex, double textWidth, double textHeight, double textX, double textY);

    // Stores v and shows it in decimal; 0 shows nothing.
    int set_value(int v);
    int get_value() const { return _currentValue; }
    double value() const { return _currentValue; }
    void setValue(double v) { set_value(static_cast<int>(v)); }
    // Counts to v over 0.5 s (from startValue unless it is -1), removing every other tween of the badge.
    void animateToValue(int v, int startValue = -1, bool playSound = false);

    std::shared_ptr<pf::Image> img;
    std::shared_ptr<pf::TextField> valueText;

private:
    int _currentValue = 0;
};
