/*
 * Turns touch phases into click, release and hover signals. buttonTouch picks the path: with
 * animOnUp off a beginning touch goes to press, with it on an ending touch goes to
 * pressForClickUp. With allowAnim set, both play a short scale dip on the juggler, and both reach
 * a dispatch method that drops clicks following too closely. animatingPress is raised by press and
 * hover animations, animatingPressDown by presses alone, and orgScaleX and orgScaleY hold the size
 * to return to. The button must be owned by a shared_ptr before it animates, because self() hands
 * one to the juggler.
 */
#include "engine/view/common/ButtonMechanic.h"

#include "platform/anim/Juggler.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Clock.h"

#include <cmath>

ButtonMechanic::ButtonMechanic(double x, double y, Signal0* clickSignal, bool quickClick_, bool allowAnim_,
                               Signal0* clickSignalUp, bool animOnUp_, bool isTab)
    : allowAnim(allowAnim_), quickClick(quickClick_), animOnUp(animOnUp_), roll(std::make_shared<pf::Token>()),
      juggler(pf::Juggler::main()) {
    // A signal passed in stays the caller's and must live as long as the button uses it; otherwise
    // the button owns one, so both pointers are set until dispose clears them.
    if (clickSignal) {
        s_click = clickSignal;
    } else {
        ownClick_ = std::make_unique<Signal0>();
        s_click = ownClick_.get();
    }
    if (clickSignalUp) {
        s_clickUp = clickSignalUp;
    } else {
        ownClickUp_ = std::make_unique<Signal0>();
        s_clickUp = ownClickUp_.get();
    }
    setTouchable(true);
    setPosition(x, y);
    addEventListener(pf::TouchEvent::TOUCH, this, &ButtonMechanic::buttonTouch);
    // A tab skips this step and keeps its pivot where it was.
    if (!isTab) addEventListener(pf::Event::ADDED_TO_STAGE, this, &ButtonMechanic::addedToStageHandler);
}

ButtonMechanic::~ButtonMechanic() = default;

std::shared_ptr<ButtonMechanic> ButtonMechanic::self() {
    return std::static_pointer_cast<ButtonMechanic>(shared_from_this());
}

bool ButtonMechanic::set_toggled(bool value) {
    _toggled = value;
    return _toggled;
}

double ButtonMechanic::set_scaleX(double value) {
    pf::DisplayObject::setScaleX(value);
    if (!animatingPress && !writingAnimation_) orgScaleX = value;
    return value;
}

double ButtonMechanic::set_scaleY(double value) {
    pf::DisplayObject::setScaleY(value);
    if (!animatingPress && !writingAnimation_) orgScaleY = value;
    return value;
}

void ButtonMechanic::applyAnimatedScale(double sx, double sy) {
    // animatingPress alone would not protect the rest scale: a quick click clears it while the
    // press tweens still run, and each shrunken step would then be taken as the new rest scale.
    writingAnimation_ = true;
    set_scaleX(sx);
    set_scaleY(sy);
    writingAnimation_ = false;
}

bool ButtonMechanic::set_enabled(bool value) {
    // Disabling twice must do nothing the second time, or the saved hover setting would be
    // overwritten with false and enabling would not bring hover scaling back.
    if (value == isEnabled) return value;
    isEnabled = value;
    if (!value) {
        preDisableOverScale = enableOverScale;
        enableOverScale = false;
        setAlpha(disableAlpha);
        setTouchable(false);
    } else {
        setAlpha(1);
        setTouchable(true);
        enableOverScale = preDisableOverScale;
    }
    return value;
}

void ButtonMechanic::setAnimating(bool value, bool dispatchEvent) {
    animatingPress = value;
    animatingPressDown = value;
    if (dispatchEvent) dispatchClickEvent();
}

int ButtonMechanic::set_clickTimerDelay(int milliseconds) {
    clickTimerDelay_ = milliseconds;
    return milliseconds;
}

bool ButtonMechanic::clickTimerRunning() const {
    return clickTimerOn_ && pf::getTimer() - clickTimerStart_ < clickTimerDelay_;
}

// Moves the scale toward zero on either side, so a mirrored button shrinks too: with amount 0.2, a
// rest of 1 gives 0.8 and a rest of -1 gives -0.8.
double ButtonMechanic::pressedScale(double rest, double amount) { return rest < 0 ? rest + amount : rest - amount; }

// Press and hover animations write the scale through applyAnimatedScale, so the rest scale they
// return to stays what it was when they started, however often the button is pressed meanwhile.
void ButtonMechanic::tweenScaleTo(double sx, double sy, double time, double delay,
                                  std::function<void()> onComplete) {
    pf::TweenOptions options;
    options.delay = delay;
    options.onComplete = std::move(onComplete);
    auto t = juggler.tween(self(), time, std::move(options));
    t->animate("scaleX", [](ButtonMechanic& b) { return b.scaleX(); },
               [](ButtonMechanic& b, double v) { b.applyAnimatedScale(v, b.scaleY()); }, sx);
    t->animate("scaleY", [](ButtonMechanic& b) { return b.scaleY(); },
               [](ButtonMechanic& b, double v) { b.applyAnimatedScale(b.scaleX(), v); }, sy);
}

// Tweens the roll token with no property to animate, which makes it a plain timer. As it has its
// own target, it can be cancelled without stopping the scale tweens on the button.
void ButtonMechanic::startRollTimer(double time) {
    pf::TweenOptions options;
    std::weak_ptr<ButtonMechanic> weak = self();
    options.onComplete = [weak] {
        if (auto b = weak.lock()) b->setAnimating(false);
    };
    juggler.tween(roll, time, std::move(options));
}

void ButtonMechanic::buttonTouch(pf::Event& event) {
    pf::TouchEvent* touchEvent = pf::TouchEvent::from(event);
    if (!touchEvent) return;
    pf::Touch* touch = touchEvent->getTouch(this);

    // A hover ends when the event has no touch on this button or the touch turns into a drag.
    // During a press the roll-out waits, as its scale tween would compete with the press tweens.
    if (hovering && !animatingPressDown && (!touch || touch->phase() == pf::TouchPhase::MOVED)) {
        hovering = false;
        s_rollOut.dispatch();
        if (id >= 0) s_rollOutId.dispatch(id);
        rollOut();
    }
    if (!touch) return;
    clickPoint = pf::Point(touch->globalX(), touch->globalY());
    const std::string& phase = touch->phase();

    if (phase == pf::TouchPhase::BEGAN) {
        if (!isEnabled) {
            dispatchDisabledEvent();
            return;
        }
        clickPointBegin = clickPoint;
        mouseDidntMove = true;
        if (animOnUp) {
            if (clickTimerRunning()) {
                clickTimerOn_ = false;
            } else {
                clickTimerOn_ = true;
                clickTimerStart_ = pf::getTimer();
            }
            return;
        }
        if (!animatingPressDown) press();
    } else if (phase == pf::TouchPhase::HOVER) {
        if (!hovering && !animatingPressDown) {
            hovering = true;
            s_rollIn.dispatch();
            if (id >= 0) s_rollInId.dispatch(id);
            rollIn();
        }
    } else if (phase == pf::TouchPhase::MOVED) {
        if (!isEnabled) return;
        // Once the touch has strayed more than the tolerance from where it began, moving back does
        // not restore the click; with the default 6, a distance of exactly 6 still counts as
        // still.
        if (animOnUp && pf::Point::distance(clickPointBegin, clickPoint) > movementDistanceClickTolerance)
            mouseDidntMove = false;
    } else if (phase == pf::TouchPhase::ENDED) {
        if (!isEnabled) {
            dispatchDisabledUpEvent();
            return;
        }
        // A release clicks only if the touch stayed close to its start, the time limit has not run
        // out and no press or hover animation is under way.
        if (animOnUp && mouseDidntMove && clickTimerRunning() && !animatingPress) pressForClickUp();
    }
}

void ButtonMechanic::press() {
    animatePreClick();
    if (!allowAnim) {
        dispatchClickEvent();
        return;
    }
    const double restX = orgScaleX, restY = orgScaleY;
    // A hover timer left running would clear the animating flags in mid-press: started 0.05 s
    // before the press, a 0.1 s timer would fire 0.05 s into the 0.14 s dip.
    juggler.removeTweens(roll);
    setAnimating(true);
    tweenScaleTo(pressedScale(restX, clickScaleAmount), pressedScale(restY, clickScaleAmount), 0.07, 0, nullptr);
    std::weak_ptr<ButtonMechanic> weak = self();
    const bool quick = quickClick;
    // The way back waits 0.07 s, the length of the shrink. A normal click is sent when it ends,
    // about 0.14 s after the touch; a quick one has gone out already, so only the flags are reset.
    // The weak pointer keeps this callback from owning the button.
    tweenScaleTo(restX, restY, 0.07, 0.07, [weak, quick] {
        auto b = weak.lock();
        if (!b) return;
        if (quick) b->setAnimating(false);
        else b->dispatchClickEvent();
    });
    if (quickClick) dispatchClickEvent();
}

void ButtonMechanic::pressForClickUp() {
    if (!allowAnim) {
        dispatchClickUpEvent();
        return;
    }
    const double restX = orgScaleX, restY = orgScaleY;
    juggler.removeTweens(roll);
    setAnimating(true);
    std::weak_ptr<ButtonMechanic> weak = self();
    // The release click goes out at the bottom of the dip, 0.07 s after the touch ends, and the
    // flags stay set until the button is back at its rest scale.
    tweenScaleTo(pressedScale(restX, clickScaleAmount), pressedScale(restY, clickScaleAmount), 0.07, 0, [weak] {
        if (auto b = weak.lock()) b->dispatchClickUpEvent();
    });
    tweenScaleTo(restX, restY, 0.07, 0.07, [weak] {
        if (auto b = weak.lock()) b->setAnimating(false);
    });
}

// Clears the animating flags before any early return, so a dropped click cannot leave the button
// stuck as pressed. With the default gap of 300, a click 299 ms after the last one is dropped and
// one at 300 ms passes.
void ButtonMechanic::dispatchClickEvent() {
    animatingPress = false;
    animatingPressDown = false;
    if (!s_click) return;
    const double now = std::round(static_cast<double>(pf::getTimer()));
    if (now - lastClickTimestamp < minTimeBetweenClicks) return;
    // The toggle flips before the signal goes out, so listeners read the new state.
    set_toggled(!_toggled);
    // A button with an id reports through s_clickId instead of s_click, not through both.
    if (id != -1) s_clickId.dispatch(id);
    else s_click->dispatch();
    if (!clickSoundName.empty()) playClickSound();
    lastClickTimestamp = now;
}

// Shares lastClickTimestamp with dispatchClickEvent, so either kind of click holds back the other.
// It does not toggle, send the id or play the sound.
void ButtonMechanic::dispatchClickUpEvent() {
    if (!s_clickUp) return;
    const double now = std::round(static_cast<double>(pf::getTimer()));
    if (now - lastClickTimestamp < minTimeBetweenClicks) return;
    s_clickUp->dispatch();
    lastClickTimestamp = now;
}

void ButtonMechanic::dispatchDisabledEvent() { animatingPress = false; }
void ButtonMechanic::dispatchDisabledUpEvent() { animatingPress = false; }

void ButtonMechanic::rollIn() {
    if (!enableOverScale) return;
    hoverTo(orgScaleX < 0 ? orgScaleX - hoverScaleAmount : orgScaleX + hoverScaleAmount,
            orgScaleY < 0 ? orgScaleY - hoverScaleAmount : orgScaleY + hoverScaleAmount);
}

void ButtonMechanic::rollOut() {
    if (!enableOverScale) return;
    hoverTo(orgScaleX, orgScaleY);
}

void ButtonMechanic::hoverTo(double sx, double sy) {
    // Only animatingPress is raised here, so a touch that begins during the hover animation can
    // still start a press.
    animatingPress = true;
    juggler.removeTweens(roll);
    tweenScaleTo(sx, sy, hoverAnimationTime, 0, nullptr);
    startRollTimer(hoverAnimationTime);
}

// Measures the button in its own coordinates, so its children must be in place before it reaches
// the stage. Removing the listener keeps the pivot fixed when the button is added again.
void ButtonMechanic::addedToStageHandler(pf::Event&) {
    const pf::Rectangle b = bounds(this);
    setPivotX(b.x + b.width / 2);
    setPivotY(b.y + b.height / 2);
    removeEventListener(pf::Event::ADDED_TO_STAGE, this, &ButtonMechanic::addedToStageHandler);
}

void ButtonMechanic::dispose() {
    // Both targets need clearing, the button for its scale tweens and roll for its timer. The
    // dispatch methods check the signal pointers nulled below, so a late call sends nothing.
    juggler.removeTweens(this);
    juggler.removeTweens(roll);
    removeEventListener(pf::TouchEvent::TOUCH, this, &ButtonMechanic::buttonTouch);
    pf::Sprite::dispose();
    s_click = nullptr;
    s_clickUp = nullptr;
}

void ButtonMechanic::playClickSound() { pf::SoundPlayer::instance().playEffect(clickSoundName); }
