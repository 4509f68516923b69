#pragma once
// The puzzle-complete popup: the earned stars pop one by one while the level bar fills, then the
// reward coins and the bonus coins count up; only then may the player close it. Closing queues the
// level-up popup when a level was reached, else returns to the lobby. The registry builds it once.
#include "engine/view/common/Popup.h"

#include <array>
#include <memory>

namespace pf {
class Image;
class ParticleSystem;
struct Token;
}  // namespace pf
class LevelBar;
class PopupButton;
class RateBox;
class RewardCounter;

class PopupPuzzleComplete : public Popup {
public:
    PopupPuzzleComplete();
    ~PopupPuzzleComplete() override;

    void initPopup() override;
    void onClose() override;
    void onNextClick();
    void onPuzzleStarted();
    void popStar(int index);
    void showCoinsReward();
    void animateBonusCoins();
    void finish();

    std::shared_ptr<pf::Image> rays;
    std::shared_ptr<pf::ParticleSystem> sparkleParticles;
    std::shared_ptr<pf::Image> starBG;
    std::shared_ptr<LevelBar> levelBar;
    std::shared_ptr<RewardCounter> coinCounter;
    std::shared_ptr<pf::Image> coinsIcon;
    std::shared_ptr<pf::TextField> onlyOnceReward_text;
    std::shared_ptr<RewardCounter> bonusCounter;
    std::array<std::shared_ptr<pf::Image>, 3> stars;
    std::shared_ptr<PopupButton> nextBtn;
    // Built and kept up to date, never put on the display.
    std::shared_ptr<PopupButton> shareBtn;
    std::shared_ptr<pf::Image> shareBG;
    std::shared_ptr<RateBox> rateBox;

private:
    // The timeline of one showing; removing its tweens cancels what has not run yet.
    std::shared_ptr<pf::Token> timeline_;
    void at(double t, std::function<void()> fn);
};
