#pragma once
// Anything the animation clock advances: tweens, delayed calls and nested jugglers. A juggler holds
// its animatables by shared_ptr and tells each one which juggler runs it, so a finished animation can
// take itself off its clock.
#include "platform/anim/Token.h"

namespace pf {

class Juggler;
class Tween;

// Whether a running time has reached a due time, in seconds. Everything timed on the clock decides
// both "due" and "complete" with this one test on one quantity (the time it stores), so a call can
// never count as done without having been made. Frames of whole milliseconds summed in floating
// point land a few ulps either side of an exact due time; the tolerance, far below any frame,
// makes such a frame count as reaching it.
inline constexpr double kDueTolerance = 1e-9;
inline bool timeHasCome(double time, double due) { return time >= due - kDueTolerance; }

class Animatable {
public:
    virtual ~Animatable() = default;

    // Moves the animation on by the given time in seconds (already scaled by the running juggler).
    virtual void advanceTime(double seconds) = 0;

    // The juggler that currently runs this animation, or nullptr.
    Juggler* juggler() const { return juggler_; }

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
