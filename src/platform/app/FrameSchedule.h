#pragma once
// When the frame loop runs its next turn, apart from the window and the driver. Its rule:
// - a turn's step advances the animations by the time since the last turn, at most one second (a
//   long pause, the window dragged or the device asleep, moves them by one second only);
// - after a turn that drew a frame, or while anything is due now (an animation due at once, a
//   frame asked for, a posted task), the loop keeps the frame rate: it rests for what is left of
//   the turn's share of a second, and not at all when the turn took longer;
// - otherwise the screen is still: the loop waits until the next input event, posted task or due
//   animation, at most kLongestIdleSleep (half a second while the statistics display, which
//   refreshes twice a second, is shown).
// Time comes in as an argument (milliseconds of the runtime clock), so a test replays any run of
// turns; the application turns the answer into its sleeps.
#include <cstdint>

namespace pf {

class FrameSchedule {
public:
    // The longest sleep of an idle frame loop, a safety net for work nobody announces.
    static constexpr double kLongestIdleSleep = 1.0;
    static constexpr double kLongestStatsSleep = 0.5;
    static constexpr double kLongestStep = 1.0;

    // Frames per second of an animated screen (60 when not above 0).
    explicit FrameSchedule(double frameRate = 60.0);

    // The next turn measures its step from its own start (as the first turn of a run does).
    void restart() { lastTurnMs_ = -1; }
    // A turn begins at nowMs: the seconds its step advances the animations.
    double beginTurn(int64_t nowMs);

    struct TurnEnd {
        int64_t beganMs = 0;  // the nowMs of beginTurn
        int64_t nowMs = 0;
        bool drewFrame = false;
        // A frame is due or a task is posted: the next turn has work at once.
        bool workWaiting = false;
        // Seconds until the next animation or delayed call is due (0: at once; infinity: none).
        double secondsUntilDue = 0;
        bool statsShown = false;
    };
    struct Rest {
        // True: wait for input or a posted task, at most `seconds`; false: sleep `seconds`.
        bool untilWork = false;
        double seconds = 0;
    };
    Rest endTurn(const TurnEnd& turn) const;

private:
    double frameMs_;
    int64_t lastTurnMs_ = -1;
};

}  // namespace pf
