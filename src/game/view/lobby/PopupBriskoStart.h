#pragma once
// The start card, the one way into a puzzle: a random puzzle's framed picture, the piece count
// (a tap on the picture switches 54 / 96), "PLAY" for 20 coins or an advert that unlocks a free
// "PLAY". Playing waits for the picture, writes the piece count and asks the level model to load the
// puzzle; a picture that cannot be loaded is not played and the coins are given back. The lobby
// embeds one card; the popup registry holds a second that is never shown.
#include "engine/view/common/Popup.h"

#include <memory>
#include <vector>

namespace pf {
class Image;
class TextField;
struct Token;
}  // namespace pf
class FramedPuzzle;
class HelpButton;
class ShapeSelector;
class ImageButton;
class LevelData;
class PopupButton;
class PowerupBuyButton;

class PopupBriskoStart : public Popup {
public:
    static constexpr int BRISKO_COST = 20;
    static double POPUP_SCALE;
    static double PUZZLE_OFFSET_Y;

    PopupBriskoStart();
    ~PopupBriskoStart() override;

    void initPopup() override;
    void onClose() override;
    void onTouchFrame(pf::Event& event);
    void onCostPlay();
    void onPlayWithAd();
    void onAdWatched();
    void onPlay();
    void onPuzzleReady();
    void rotateLoadingRotator();
    void animateDots();

    std::vector<int> piecesArray{54, 96};
    int current = 0;
    std::shared_ptr<LevelData> level;
    bool isOpen = false;
    std::shared_ptr<FramedPuzzle> puzzle;
    std::shared_ptr<pf::TextField> pieceCount;
    std::shared_ptr<pf::TextField> pieceTitle;
    std::shared_ptr<PowerupBuyButton> playCostBtn;
    std::shared_ptr<PopupButton> playBtn;
    std::shared_ptr<ImageButton> playWithAd;
    std::shared_ptr<pf::Image> loadingRotator;
    std::shared_ptr<pf::TextField> loadingText;
    int dots = 1;
    // Built, never put on the display.
    std::shared_ptr<pf::Image> logo;
    std::shared_ptr<HelpButton> helpBtn;
    std::shared_ptr<ShapeSelector> shapeSelector;

private:
    void startLoad();
    void onLoadFailed();
    void refundAndReset(const std::string& why);

    bool adSubscribed_ = false;
    bool playing_ = false;
    int paid_ = 0;
    std::shared_ptr<pf::Token> dotsTimer_;
};
