#pragma once
// A call that the animation clock makes after a delay, optionally again and again. Arguments are
// bound into the function when it is made (Juggler::delayCall); removing it from its juggler cancels it.
#include <functional>

#include "platform/anim/Animatable.h"

namespace pf {

class DelayedCall : public Animatable {
public:
    DelayedCall(std::function<void()> fn, double delay);

    void advanceTime(double seconds) override;

    // How many times the call is made; 0 repeats forever, every delay seconds.
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int count) { repeatCount_ = count < 0 ? 1 : count; }

    double currentTime() const { return currentTime_; }
    double totalTime() const { return totalTime_; }
    bool isComplete() const { return repeatCount_ == 1 && timeHasCome(currentTime_, totalTime_); }

private:
    std::function<void()> fn_;
    double totalTime_;
    double currentTime_ = 0.0;
    int repeatCount_ = 1;
};

}  // namespace pf
