#pragma once
// The celebration between the last joint and the puzzle-complete popup: a flash of the board's outline,
// fireworks over the board, a check mark and two badges over turning rays, and the mascot's jump across
// the bottom of the screen; 5.7 s after play it shows the popup. The level screen builds one with itself
// and plays it at every completion; it runs on a clock of its own under the main one.
#include <memory>

#include "platform/display/Sprite.h"

class BoardContext;
class BorderFrame;
class PimboWin;
namespace pf {
class Image;
class Juggler;
class Quad;
}  // namespace pf

class PuzzleCompleteAnimation : public pf::Sprite {
public:
    PuzzleCompleteAnimation();
    ~PuzzleCompleteAnimation() override;

    // The board whose outline flashes and over which the fireworks go.
    void setBoard(const BoardContext* board) { board_ = board; }
    // The screen's back button, which takes no taps from the start of the celebration until the
    // popup is up. Held weakly.
    void setBackButton(const std::shared_ptr<pf::DisplayObject>& button) { backButton_ = button; }
    void play();
    // The steps of the timeline, each started by the one before.
    void rotateRays();
    void animateCheckmark();
    void animatePimbo();
    void wrapItUp();
    void popSummaryPopup();

    pf::Juggler& clock() { return *juggler_; }

    std::shared_ptr<BorderFrame> puzzleFrame;
    std::shared_ptr<pf::Image> rays;
    std::shared_ptr<PimboWin> pimboWin;
    std::shared_ptr<pf::Image> great;
    std::shared_ptr<pf::Image> job;
    std::shared_ptr<pf::Sprite> vee;
    std::shared_ptr<pf::Quad> veeMask;

private:
    // Calls step on this animation after delay seconds of its clock, unless it is gone by then.
    void after(double delay, void (PuzzleCompleteAnimation::*step)());
    void setBackTouchable(bool on);

    std::shared_ptr<pf::Juggler> juggler_;
    const BoardContext* board_ = nullptr;
    std::weak_ptr<pf::DisplayObject> backButton_;
};
