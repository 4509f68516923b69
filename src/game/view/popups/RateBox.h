#pragma once
// A strip of five hearts hanging on two ropes, for rating the puzzle just played: hovering lights
// the hearts up to the one under the pointer, a click locks the box, shows a check mark and thanks
// the player. The rating is neither stored nor sent. The puzzle-complete popup owns one.
#include "platform/display/Sprite.h"

#include <array>
#include <memory>

class ImageButton;
namespace pf {
class Image;
class TextField;
}  // namespace pf

class RateBox : public pf::Sprite {
public:
    static constexpr double DIM_ALPHA = 0.01;

    RateBox();
    ~RateBox() override;

    void reset();
    void onHeartRollIn(int id);
    void onHeartRollOut(int id);
    void onHeartClick(int id);

    std::shared_ptr<pf::Image> ropeLeft;
    std::shared_ptr<pf::Image> ropeRight;
    std::shared_ptr<pf::Image> bg;
    std::array<std::shared_ptr<ImageButton>, 5> hearts;
    std::shared_ptr<pf::TextField> title;
    std::shared_ptr<pf::Image> vee;
    bool locked = false;
};
