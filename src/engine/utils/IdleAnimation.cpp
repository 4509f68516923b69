/*
 * Builds the repetition from one-shot tweens: each round makes or schedules the call and queues a
 * tween whose completion starts the next round without an initial delay.
 */
#include "engine/utils/IdleAnimation.h"

#include "platform/anim/Juggler.h"

IdleAnimation::IdleAnimation()
    : delayedAnimationId(std::make_shared<pf::Token>()), delayedQueueId(std::make_shared<pf::Token>()) {}

IdleAnimation::~IdleAnimation() { stop(); }

// start(2, 5, f) calls f at 2 seconds through the first token's tween; the second token's tween
// ends at 7, calls f directly and queues the round for 12.
void IdleAnimation::start(double delayStart, double delayBetween, std::function<void()> animationFunction) {
    stop();
    pf::Juggler& clock = pf::Juggler::main();
    if (delayStart > 0) {
        pf::TweenOptions first;
        // Copied, because the queue callback below still needs the function.
        first.onComplete = animationFunction;
        clock.tween(delayedAnimationId, delayStart, std::move(first));
    } else if (animationFunction) {
        animationFunction();
    }
    pf::TweenOptions next;
    next.onComplete = [this, delayBetween, fn = std::move(animationFunction)] { start(0, delayBetween, fn); };
    clock.tween(delayedQueueId, delayStart + delayBetween, std::move(next));
}

void IdleAnimation::stop() {
    pf::Juggler& clock = pf::Juggler::main();
    clock.removeTweens(delayedAnimationId);
    clock.removeTweens(delayedQueueId);
}

bool IdleAnimation::running() const { return pf::Juggler::main().containsTweens(delayedQueueId); }
