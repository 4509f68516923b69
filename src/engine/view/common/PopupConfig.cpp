/*
 * Works out the scale an object is shown at and starts its entry and exit tweens. An entry first
 * puts the object into a starting state (position, scale, alpha) and then tweens it to the screen
 * centre at the given scale. An exit tweens it away from where it is and reports the end through a
 * callback. The object's pivot is what lands on the centre, so windows are expected to carry
 * theirs in the middle.
 */
#include "engine/view/common/PopupConfig.h"

#include "engine/view/common/PopScale.h"
#include "platform/anim/Juggler.h"
#include "platform/display/DisplayObject.h"

namespace {

constexpr double kCentreX = 360;
constexpr double kCentreY = 640;
constexpr double kScreenHeight = 1280;

pf::TweenOptions ease(const char* curve, double delay = 0, std::function<void()> done = nullptr) {
    pf::TweenOptions o;
    o.transition = curve;
    o.delay = delay;
    o.onComplete = std::move(done);
    return o;
}

// A tween that also holds alpha 1 and scale s, so only the properties it names move.
std::shared_ptr<pf::TweenOf<pf::DisplayObject>> steadyTween(const std::shared_ptr<pf::DisplayObject>& o,
                                                            double time, pf::TweenOptions options, double s) {
    auto t = pf::Juggler::main().tween(o, time, std::move(options));
    t->fadeTo(1).scaleTo(s);
    return t;
}

}  // namespace

PopupConfig::PopupConfig(std::shared_ptr<pf::DisplayObject> o, int pop, bool darken, bool modal, int exit)
    : displayObject(std::move(o)), popAnim(pop), exitAnim(exit), darkenBG(darken), isModal(modal) {}

double PopupConfig::popScaleOf(const pf::DisplayObject& o, const pf::Rectangle& visible) {
    double s = 1;
    if (const auto* scaled = dynamic_cast<const PopScale*>(&o)) s = scaled->popScaleAmount;
    // Measured in the object's own coordinates, so the scale it has now does not count.
    const double ownHeight = o.bounds(&o).height;
    const double room = visible.height - 2 * VISIBLE_MARGIN;
    // With 1280 visible, room is 1248; an object 1500 high at scale 1 is lowered to 0.832. The
    // test against zero also keeps an empty object from dividing by zero.
    if (ownHeight > 0 && room > 0 && ownHeight * s > room) s = room / ownHeight;
    return s;
}

void PopupConfig::runEntryAnimation(const std::shared_ptr<pf::DisplayObject>& o, int code, double s) {
    pf::Juggler& juggler = pf::Juggler::main();
    juggler.removeTweens(o);
    o->setPosition(kCentreX, kCentreY);
    // Leaves before scale and alpha are touched, so an unknown code keeps whatever the object had.
    if (code < 0 || code > 9) return;
    if (code == POP_SCALE || code == POP_SCALE_SLOWER) {
        o->setScale(0.1);
        o->setAlpha(code == POP_SCALE ? 0 : 1);
    } else {
        o->setScale(s);
        o->setAlpha(code == POP_FADE ? 0 : 1);
    }
    // Read after the scale is set, since the slides use it to start off screen: a centred window
    // drawn 400 high starts at y = -400, its lower edge at -200.
    const double h = o->height();
    switch (code) {
        case POP_INSTANT: break;
        case POP_SCALE: juggler.tween(o, 0.25, ease("easeOutBack"))->fadeTo(1).scaleTo(s); break;
        case POP_SLIDE_FROM_RIGHT:
            o->setX(1080);
            steadyTween(o, 0.4, ease("easeOut"), s)->moveToX(kCentreX);
            break;
        case POP_SCALE_SLOWER: steadyTween(o, 0.4, ease("easeOutBack"), s); break;
        case POP_DROP_FROM_TOP:
            o->setY(-h);
            steadyTween(o, 0.4, ease("easeOut"), s)->moveToY(kCentreY);
            // Overlaps the first tween: that one ends at 0.4 s, while this one runs from 0.18 s to
            // 1.18 s and so provides the final bounce. Both aim at the same y, so the object
            // settles on the centre.
            steadyTween(o, 1.0, ease("easeOutElastic2", 0.18), s)->moveToY(kCentreY);
            break;
        case POP_RISE_FROM_BOTTOM:
            o->setY(kScreenHeight + h);
            steadyTween(o, 0.4, ease("easeOut"), s)->moveToY(kCentreY);
            break;
        case POP_DROP_FROM_TOP_LINEAR:
            o->setY(-h);
            steadyTween(o, 0.4, ease("easeOutSine"), s)->moveToY(kCentreY);
            break;
        case POP_FADE: juggler.tween(o, 0.4, ease("easeOut"))->fadeTo(1); break;
        case POP_RISE_FROM_BOTTOM_ELASTIC:
            o->setY(kScreenHeight + h);
            steadyTween(o, 0.6, ease("easeOut"), s)->moveToY(kCentreY);
            steadyTween(o, 1.5, ease("easeOutElastic2", 0.27), s)->moveToY(kCentreY);
            break;
        case POP_RISE_FROM_BOTTOM_SLOWER:
            o->setY(kScreenHeight + h);
            steadyTween(o, 0.5, ease("easeInOut"), s)->moveToY(kCentreY);
            break;
    }
}

void PopupConfig::runExitAnimation(const std::shared_ptr<pf::DisplayObject>& o, int code, std::function<void()> done) {
    pf::Juggler& juggler = pf::Juggler::main();
    const double h = o->height();
    // Every branch, the default included, hands done to exactly one tween. The manager relies on
    // that, because its callback is what takes the object off the display.
    switch (code) {
        case EXIT_SLIDE_FROM_RIGHT:
            // At x = -360 a centred window 720 wide has its right edge at 0, so it leaves to the
            // left; 1080 is the matching place on the right.
            steadyTween(o, 0.35, ease("easeInSine", 0, std::move(done)), 1)->moveToX(-360);
            break;
        case EXIT_DROP_FROM_TOP:
            steadyTween(o, 0.45, ease("easeInBackGentle", 0, std::move(done)), 1)->moveToY(-h);
            break;
        case EXIT_RISE_FROM_BOTTOM:
            steadyTween(o, 0.45, ease("easeInBackGentle", 0, std::move(done)), 1)->moveToY(kScreenHeight + h);
            break;
        case EXIT_SLIDE_FROM_LEFT:
            steadyTween(o, 0.35, ease("easeInSine", 0, std::move(done)), 1)->moveToX(1080);
            break;
        case EXIT_FADE: juggler.tween(o, 0.25, ease("easeOut", 0, std::move(done)))->fadeTo(0); break;
        // Names no property to change, so the tween is just a 0.25 s timer that ends in done.
        case EXIT_INSTANT: juggler.tween(o, 0.25, ease("linear", 0, std::move(done))); break;
        default: juggler.tween(o, 0.25, ease("easeInBack", 0, std::move(done)))->scaleTo(0.01); break;
    }
}
