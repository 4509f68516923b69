#pragma once
// The daily-champion clock: counts the seconds of this puzzle on the server clock's tick beside the
// champion's time. The dashboard keeps it off the display, sets it up at every level entry of a puzzle
// outside an extra group, starts it with the puzzle and pauses it on leaving and on completion.
#include <memory>
#include <string>

#include "platform/display/Sprite.h"

class Model;
namespace pf {
class Image;
class TextField;
}  // namespace pf

class DailyTimer : public pf::Sprite {
public:
    DailyTimer();
    ~DailyTimer() override;

    // Shows the champion's time (empty when it is 0).
    void init();
    // Counts from 0.
    void startTimer();
    void onUpdate(double currentServerTime);
    void pauseTimer();
    // Counts on from the seconds already counted.
    void resumeTimer();
    void onPause(bool isPaused);

    bool counting() const { return listening_; }
    // "mm:ss" of n seconds; hours are dropped.
    static std::string minutesSeconds(long long n);

    std::shared_ptr<pf::Image> bg;
    std::shared_ptr<pf::TextField> timeText;
    std::shared_ptr<pf::TextField> champTimeText;
    Model* model = nullptr;

private:
    void listen();
    bool listening_ = false;
};
