#pragma once
// The level-up popup: the level reached under its title picture and one gift box per prize of that
// level, opened one second apart; after the last one the player may claim and close, which returns
// to the lobby. The registry builds it once; the puzzle-complete popup queues it.
#include "engine/view/common/Popup.h"

#include <memory>

namespace pf {
class Image;
class ParticleSystem;
struct Token;
}  // namespace pf
class GiftBox;
class PopupButton;

class PopupLevelUp : public Popup {
public:
    PopupLevelUp();
    ~PopupLevelUp() override;

    void initPopup() override;
    void onClose() override;
    void onNextClick();
    void finish();

    std::shared_ptr<pf::Image> titleImg;
    std::shared_ptr<pf::Image> gradient;
    std::shared_ptr<pf::Image> rays;
    std::shared_ptr<pf::ParticleSystem> ps;
    std::shared_ptr<pf::Image> orb;
    std::shared_ptr<pf::Image> star;
    std::shared_ptr<pf::TextField> levelText;
    std::shared_ptr<GiftBox> box1;
    std::shared_ptr<GiftBox> box2;
    std::shared_ptr<PopupButton> nextBtn;
    // A share check box, built and never put on the display.
    std::shared_ptr<PopupButton> shareBtn;

private:
    std::shared_ptr<pf::Token> timeline_;
};
