#pragma once
// Ready-made tween presets that views call on a display object: a wiggle of its rotation and a
// pulse of its scale. They run on the animation clock that the first Animator took when it was
// constructed (the root view makes one at start-up), else on the main clock.
#include <memory>

namespace pf {
class DisplayObject;
class Juggler;
}  // namespace pf

class Animator {
public:
    Animator();

    static pf::Juggler* juggler;

    // A quick turn of amplitude x 30 degrees (to either side, as likely) over initialRotTime x
    // timeScale seconds, "easeOut", together with an elastic return to 0 over timeScale seconds.
    static void wiggle(const std::shared_ptr<pf::DisplayObject>& o, double timeScale = 0.4, double amplitude = 1.2,
                       double initialRotTime = 0.2);
    // Scale up to maxScale over 0.5 x timeScale seconds, then back to originalScale over the next
    // 0.5 x timeScale seconds, both "easeOutSine".
    static void scale(const std::shared_ptr<pf::DisplayObject>& o, double maxScale = 2, double timeScale = 1,
                      double originalScale = 1);

private:
    static pf::Juggler& clock();
};
