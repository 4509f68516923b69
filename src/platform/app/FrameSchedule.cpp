#include "platform/app/FrameSchedule.h"

#include <algorithm>
#include <cmath>

namespace pf {

FrameSchedule::FrameSchedule(double frameRate) : frameMs_(1000.0 / (frameRate > 0 ? frameRate : 60.0)) {}

double FrameSchedule::beginTurn(int64_t nowMs) {
    if (lastTurnMs_ < 0 || nowMs < lastTurnMs_) lastTurnMs_ = nowMs;
    const double seconds = std::min(kLongestStep, static_cast<double>(nowMs - lastTurnMs_) / 1000.0);
    lastTurnMs_ = nowMs;
    return seconds;
}

FrameSchedule::Rest FrameSchedule::endTurn(const TurnEnd& turn) const {
    // Infinity: nothing is due at all; not a number counts as due now.
    const double due = std::isnan(turn.secondsUntilDue) ? 0 : turn.secondsUntilDue;
    if (turn.drewFrame || due <= 0 || turn.workWaiting) {
        // Something moves: frames come at the frame rate.
        const double spentMs = static_cast<double>(turn.nowMs - turn.beganMs);
        return {.untilWork = false, .seconds = std::max(0.0, frameMs_ - spentMs) / 1000.0};
    }
    return {.untilWork = true, .seconds = std::min(due, turn.statsShown ? kLongestStatsSleep : kLongestIdleSleep)};
}

}  // namespace pf
