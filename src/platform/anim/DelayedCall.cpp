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
        const double rest = totalTime_ - currentTime_;
        if (seconds < rest) {
            currentTime_ += seconds;
            return;
        }
        seconds -= rest;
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
