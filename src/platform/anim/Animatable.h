#pragma once
// Anything the animation clock advances: tweens, delayed calls and nested jugglers. A juggler holds
// its animatables by shared_ptr and tells each one which juggler runs it, so a finished animation can
// take itself off its clock.
#include "platform/anim/Token.h"

namespace pf {

class Juggler;
class Tween;

class Animatable {
public:
    virtual ~Animatable() = default;

    // Moves the animation on by the given time in seconds (already scaled by the running juggler).
    virtual void advanceTime(double seconds) = 0;

    // The juggler that currently runs this animation, or nullptr.
    Juggler* juggler() const { return juggler_; }

    // Seconds (on its juggler's time) until this animation next changes anything: 0 when it works on
    // every frame, infinity when it waits for nothing. An idle frame loop sleeps until the earliest.
    virtual double secondsUntilDue() const { return 0.0; }

    // Lets the juggler find its tweens without a dynamic cast on every removal.
    virtual Tween* asTween() { return nullptr; }

protected:
    // Takes this animation off its juggler; finished tweens and delayed calls call it before their
    // completion callback, so the callback may add a fresh animation on the same target.
    void removeFromJuggler();

private:
    friend class Juggler;
    Juggler* juggler_ = nullptr;
};

}  // namespace pf
