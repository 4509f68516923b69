#include "platform/anim/DelayedCall.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/Juggler.h"

namespace pf {

DelayedCall::DelayedCall(std::function<void()> fn, double delay)
    : fn_(std::move(fn)), totalTime_(std::isfinite(delay) ? std::max(0.0001, delay) : 0.0001) {}

void DelayedCall::advanceTime(double seconds) {
    Juggler* const owner = juggler();
    while (seconds > 0.0 && !isComplete()) {
        // "Not yet" stores exactly the sum it tested, so it can never look complete afterwards.
        const double reached = currentTime_ + seconds;
        if (!timeHasCome(reached, totalTime_)) {
            currentTime_ = reached;
            return;
        }
        // The time left over after this call carries into the next repeat.
        seconds = std::max(0.0, seconds - (totalTime_ - currentTime_));
        currentTime_ = totalTime_;
        if (repeatCount_ == 0 || repeatCount_ > 1) {
            if (repeatCount_ > 1) --repeatCount_;
            currentTime_ = 0.0;
            auto fn = fn_;
            if (fn) fn();
            if (owner && juggler() != owner) return;
        } else {
            auto fn = fn_;
            removeFromJuggler();
            if (fn) fn();
            return;
        }
    }
}

}  // namespace pf
