#pragma once
// Stand-in for the level screen while that screen is not part of the build: it holds the board,
// starts the puzzle when its slide-in ends and, on completion, shows the puzzle-complete popup after
// the time the completion animation takes. The root view uses it only when no level screen exists.
#include "engine/view/BaseGameLevel.h"

#include <memory>

class PuzzleLayout;
namespace pf {
struct Token;
}

class LevelStandIn : public BaseGameLevel {
public:
    using super = BaseGameLevel;
    // Seconds from the last joint to the puzzle-complete popup.
    static constexpr double COMPLETE_POPUP_DELAY = 5.7;

    LevelStandIn();
    ~LevelStandIn() override;

    std::shared_ptr<PuzzleLayout> board;

protected:
    void levelTransitionInStarted() override;
    void levelTransitionInCompleted() override;

private:
    void onPuzzleComplete();
    std::shared_ptr<pf::Token> completeTimer_;
};
