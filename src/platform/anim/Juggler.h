#pragma once
// The animation clock. The frame loop advances Juggler::main() by each frame's elapsed time;
// tweens, delayed calls and nested jugglers all take their time from it.
// (Minimal form; the animation-clock work fills in tweens, delayed calls and nesting.)

namespace pf {

class Juggler {
public:
    virtual ~Juggler() = default;
    virtual void advanceTime(double seconds) { elapsed_ += seconds; }
    double elapsedTime() const { return elapsed_; }

    static Juggler& main() {
        static Juggler juggler;
        return juggler;
    }

protected:
    double elapsed_ = 0.0;
};

}  // namespace pf
