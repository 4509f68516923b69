/*
 * Builds each effect from two tweens, one away from rest and one back. Both are handed to the
 * clock in the same call, so the functions return at once and the motion plays as that clock
 * advances.
 */
#include "engine/utils/Animator.h"

#include "platform/anim/Juggler.h"
#include "platform/display/DisplayObject.h"
#include "platform/support/Random.h"

#include <numbers>

pf::Juggler* Animator::juggler = nullptr;

Animator::Animator() { juggler = &pf::Juggler::main(); }

pf::Juggler& Animator::clock() { return juggler ? *juggler : pf::Juggler::main(); }

void Animator::wiggle(const std::shared_ptr<pf::DisplayObject>& o, double timeScale, double amplitude,
                      double initialRotTime) {
    if (!o) return;
    const double direction = pf::Random::real() < 0.5 ? -1.0 : 1.0;
    // The default amplitude gives 1.2 x 30 = 36 degrees, about 0.63 radians, with either sign.
    const double turn = direction * amplitude * 30.0 * std::numbers::pi / 180.0;
    auto rotation = [](pf::DisplayObject& d) { return d.rotation(); };
    auto setRotation = [](pf::DisplayObject& d, double v) { d.setRotation(v); };
    pf::TweenOptions out;
    out.transition = "easeOut";
    clock().tween(o, initialRotTime * timeScale, out)->animate("rotation", rotation, setRotation, turn);
    pf::TweenOptions back;
    back.transition = "easeOutElastic2";
    // This tween has no delay, so it overlaps the turn: with the defaults the turn lasts 0.08
    // seconds and the return 0.4.
    clock().tween(o, timeScale, back)->animate("rotation", rotation, setRotation, 0.0);
}

void Animator::scale(const std::shared_ptr<pf::DisplayObject>& o, double maxScale, double timeScale,
                     double originalScale) {
    if (!o) return;
    pf::TweenOptions up;
    up.transition = "easeOutSine";
    clock().tween(o, 0.5 * timeScale, up)->scaleTo(maxScale);
    pf::TweenOptions down;
    down.transition = "easeOutSine";
    // The delay equals the length of the upward tween, so shrinking starts as growth ends. With
    // timeScale 1 they run from 0 to 0.5 and from 0.5 to 1; change both together.
    down.delay = 0.5 * timeScale;
    clock().tween(o, 0.5 * timeScale, down)->scaleTo(originalScale);
}
