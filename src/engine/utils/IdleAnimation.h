#pragma once
// Repeats a call at a fixed interval until stopped: the attention effects of buttons and cards (a
// light sweep, a helper icon's hop, a wiggle) run through it. Timing comes from tweens of two private
// token objects on the main animation clock, so it advances with the frames and stop cancels it by
// removing those tweens. The owner keeps the object; destroying it stops the schedule.
#include <functional>
#include <memory>

namespace pf {
struct Token;
}

class IdleAnimation {
public:
    IdleAnimation();
    ~IdleAnimation();
    IdleAnimation(const IdleAnimation&) = delete;
    IdleAnimation& operator=(const IdleAnimation&) = delete;

    // Calls animationFunction after delayStart seconds (at once when not positive) and then every
    // delayBetween seconds. A start while running replaces the old schedule.
    void start(double delayStart, double delayBetween, std::function<void()> animationFunction);
    // Cancels the pending calls; a call already made, and what it started, runs on.
    void stop();

    bool running() const;

private:
    std::shared_ptr<pf::Token> delayedAnimationId;
    std::shared_ptr<pf::Token> delayedQueueId;
};
