#pragma once
// The start card's framed picture: the puzzle's picture at half scale, clipped to the frame, under
// a corner overlay and the frame. It loads the full picture into the shared asset manager under the
// picture's name, where the board takes it when that puzzle is played; the picture it showed before
// is released unless the board holds it. The start card owns one.
#include "platform/display/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace pf {
class Image;
class Scale9Image;
class TextField;
}  // namespace pf
class LevelData;
class LightSweep;

class FramedPuzzle : public pf::Sprite {
public:
    static constexpr double PUZZLE_SCALE = 0.5;
    enum class PictureState { Loading, Ready, Failed };

    FramedPuzzle(bool noFrameAnimation = false, bool newOverlay = false);
    ~FramedPuzzle() override;

    void init(const std::shared_ptr<LevelData>& level);
    void onPuzzleLoadProgress(double ratio);
    // The ribbon's icon turns a further quarter turn every 1.2 s, for good.
    void rotateRotationIcon();
    // Ends the rotation icon's turning and the light sweep.
    void stop();
    PictureState pictureState() const { return state_; }
    // Runs fn once the picture of the current puzzle has loaded or failed (at once when it has).
    void whenPictureSettled(std::function<void(bool loaded)> fn);

    std::shared_ptr<LevelData> level;
    std::shared_ptr<pf::Image> img;
    std::shared_ptr<pf::Sprite> imgHolder;
    std::shared_ptr<pf::Image> pieces;
    std::shared_ptr<pf::Scale9Image> frame;
    // Built and kept up to date, never put on the display: the piece-count and rotation ribbons,
    // the holder, the frame's light sweep and the "FREE" badge.
    std::shared_ptr<pf::Sprite> piecesRibbon;
    std::shared_ptr<pf::TextField> pieces_text;
    std::shared_ptr<pf::Sprite> rotationRibbon;
    std::shared_ptr<pf::Image> rotationIcon;
    std::shared_ptr<pf::Image> holder;
    std::shared_ptr<LightSweep> lightSweep;
    std::shared_ptr<pf::Image> extraBGShadow;
    std::shared_ptr<pf::Image> extraBG;
    std::shared_ptr<pf::TextField> extraValueText;

private:
    void showPicture();
    void settle(bool loaded);
    void releasePicture(const std::string& name);

    bool noFrameAnimation_ = false;
    PictureState state_ = PictureState::Loading;
    std::string shownName_;
    std::function<void(bool)> waiting_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
