#pragma once
// A framed preview of the puzzle's picture with a zoom button that wiggles every few seconds. The
// dashboard keeps it off the display; it is never given a picture and its zoom does nothing.
#include <memory>

#include "engine/utils/IdleAnimation.h"
#include "platform/display/Sprite.h"

class ImageButton;
class PlayerModel;
namespace pf {
class Image;
}

class ImagePreview : public pf::Sprite {
public:
    ImagePreview();
    ~ImagePreview() override;

    void onZoomClick() {}
    void onPowerupActivated(int) {}

    std::shared_ptr<pf::Image> bg;
    std::shared_ptr<pf::Image> puzzleImage;
    std::shared_ptr<ImageButton> btn_zoom;

private:
    PlayerModel* player_ = nullptr;
    IdleAnimation idle_;
};
