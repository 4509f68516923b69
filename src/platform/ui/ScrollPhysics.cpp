#include "platform/ui/ScrollPhysics.h"

#include "platform/anim/Transitions.h"

#include <algorithm>
#include <cmath>

namespace pf {

void ScrollPhysics::setBounds(double minPosition, double maxPosition) {
    min_ = minPosition;
    max_ = std::max(minPosition, maxPosition);
    if (!pressed_ && !throwing_) position_ = clampToBounds(position_);
}

double ScrollPhysics::clampToBounds(double p) const { return std::clamp(p, min_, max_); }

void ScrollPhysics::setPosition(double position) {
    throwing_ = false;
    position_ = clampToBounds(position);
}

void ScrollPhysics::press(double pointer, int64_t ms) {
    // A press catches a running throw where it is.
    throwing_ = false;
    pressed_ = true;
    dragging_ = false;
    pressPointer_ = pointer;
    pressPosition_ = position_;
    samples_[0] = {pointer, ms};
    sampleCount_ = 1;
}

void ScrollPhysics::drag(double pointer, int64_t ms) {
    if (!pressed_) return;
    if (!dragging_) {
        if (std::abs(pointer - pressPointer_) < kMinimumDragDistance) return;
        // Scrolling starts here, so the jump across the threshold is not scrolled.
        dragging_ = true;
        pressPointer_ = pointer;
        pressPosition_ = position_;
        sampleCount_ = 0;
    }
    if (sampleCount_ == int(std::size(samples_))) {
        std::move(samples_ + 1, samples_ + sampleCount_, samples_);
        --sampleCount_;
    }
    samples_[sampleCount_++] = {pointer, ms};

    double p = pressPosition_ - (pointer - pressPointer_);
    if (p < min_) p = min_ - (min_ - p) * elasticity;
    if (p > max_) p = max_ + (p - max_) * elasticity;
    position_ = p;
}

void ScrollPhysics::release(int64_t ms) {
    if (!pressed_) return;
    pressed_ = false;
    const bool wasDragging = dragging_;
    dragging_ = false;
    if (!wasDragging) return;
    if (position_ < min_ || position_ > max_) {
        throwTo(clampToBounds(position_), elasticSnapDuration);
        return;
    }
    // The pointer's velocity over the last moments of the gesture; a finger that stopped before
    // letting go throws nothing.
    double velocity = 0;
    if (sampleCount_ > 0) {
        const Sample& last = samples_[sampleCount_ - 1];
        int first = sampleCount_ - 1;
        while (first > 0 && last.ms - samples_[first - 1].ms <= kVelocityWindowMs) --first;
        const Sample& start = samples_[first];
        if (ms - last.ms <= kVelocityWindowMs && last.ms > start.ms)
            velocity = (last.pointer - start.pointer) / double(last.ms - start.ms);
    }
    throwWithVelocity(-velocity);
}

void ScrollPhysics::throwWithVelocity(double pointsPerMs) {
    const double speed = std::abs(pointsPerMs);
    if (snapToPages && pageSize > 0) {
        // A throw moves one page in its direction; a slow release settles on the nearest page.
        double page = std::round((position_ - min_) / pageSize);
        if (speed > kMinimumVelocity) page = pointsPerMs > 0 ? std::floor((position_ - min_) / pageSize) + 1
                                                             : std::ceil((position_ - min_) / pageSize) - 1;
        throwTo(clampToBounds(min_ + page * pageSize), pageThrowDuration);
        return;
    }
    if (speed <= kMinimumVelocity) return;
    const double logRate = std::log(std::clamp(decelerationRate, 0.5, 0.999999));
    // Velocity decays as v * rate^t (t in ms) until it falls to the minimum: that takes
    // ln(min / v) / ln(rate) ms and covers (v - min) / -ln(rate) points.
    const double durationMs = std::log(kMinimumVelocity / speed) / logRate;
    const double distance = (speed - kMinimumVelocity) / -logRate;
    const double target = clampToBounds(position_ + (pointsPerMs > 0 ? distance : -distance));
    throwTo(target, fixedThrowDuration > 0 ? fixedThrowDuration : durationMs / 1000.0);
}

void ScrollPhysics::throwTo(double target, double seconds) {
    if (seconds <= 0 || target == position_) {
        position_ = target;
        throwing_ = false;
        return;
    }
    throwing_ = true;
    throwFrom_ = position_;
    throwTo_ = target;
    throwDuration_ = seconds;
    throwElapsed_ = 0;
}

void ScrollPhysics::stop() { throwing_ = false; }

bool ScrollPhysics::advance(double seconds) {
    if (!throwing_) return false;
    throwElapsed_ = std::min(throwDuration_, throwElapsed_ + seconds);
    const double ratio = throwElapsed_ / throwDuration_;
    const double eased = Transitions::has(throwEase) ? Transitions::get(throwEase)(ratio) : ratio;
    position_ = throwFrom_ + (throwTo_ - throwFrom_) * eased;
    if (throwElapsed_ >= throwDuration_) {
        position_ = throwTo_;
        throwing_ = false;
    }
    return throwing_;
}

}  // namespace pf
