#pragma once
// The dashboard's countdown of the time a puzzle allows: a dial with a shrinking sector, a hand that
// turns once a minute and the minutes and seconds left on the server clock. It takes the time bar's
// stars away as time runs out and gives them back when time is added. The dashboard owns it, resets
// it at every level entry, starts it with the puzzle and pauses it on leaving and on completion.
#include <memory>

#include "platform/display/Sprite.h"

class CircularProgressMask;
class Model;
class PuzzleCompletionProgress;
class TimerTextField;
namespace pf {
class Image;
}

class PuzzleTimer : public pf::Sprite {
public:
    PuzzleTimer();
    ~PuzzleTimer() override;

    // Shows the full time without counting; the warning comes at half of it.
    void init(int seconds);
    // Counts down from seconds (never below 0) with the server clock's ticks; turns the hand and sector.
    void startTimer(int seconds);
    // Stops counting; the hand and sector stand where they are.
    void pauseTimer();
    // As pauseTimer, and the hand goes back to rest.
    void stopTimer();
    void onPause(bool paused);
    void onTimeUpdate();
    void on2StarsLeft();
    void onTimeout();
    // The time bonus of the helper with id 2: a spin of the dial that adds the puzzle's bonus time.
    void onActivatePowerup(int id);
    void restartPowerupTimer();
    // Floats "+mm:ss" on the level screen.
    void floatBonusTime(double seconds);

    std::shared_ptr<pf::Image> back;
    std::shared_ptr<CircularProgressMask> progress;
    std::shared_ptr<pf::Image> face;
    std::shared_ptr<pf::Image> mahog;
    std::shared_ptr<TimerTextField> timeText;
    std::shared_ptr<pf::Image> puRotator;
    std::shared_ptr<PuzzleCompletionProgress> puzzleCompletionProgress;
    Model* model = nullptr;

private:
    // The puzzle's time in whole seconds (its minutes times 60); 0 without a puzzle.
    int totalSeconds() const;
};
