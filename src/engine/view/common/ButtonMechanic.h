#pragma once
// The behaviour base of every button: turns touches into clicks with a short press animation, a
// minimum time between clicks, an enabled and a toggle state, hover scaling and an optional click
// sound, and centres its pivot the first time it reaches the stage. Views own their buttons like any
// display object; clicks leave through s_click (or s_clickId for a button with an id), which a
// caller may hand in so that several buttons share one signal.
#include "platform/anim/Animatable.h"
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"
#include "signals/Signal0.h"
#include "signals/Signal1.h"

#include <cstdint>
#include <memory>
#include <string>

namespace pf {
class Event;
class Juggler;
}  // namespace pf

class ButtonMechanic : public pf::Sprite {
public:
    ButtonMechanic(double x = 0, double y = 0, Signal0* clickSignal = nullptr, bool quickClick = false,
                   bool allowAnim = true, Signal0* clickSignalUp = nullptr, bool animOnUp = false,
                   bool isTab = false);
    ~ButtonMechanic() override;

    // The click signals: the ones handed to the constructor or the button's own; null once disposed.
    Signal0* s_click = nullptr;
    Signal1<int> s_clickId;
    Signal0* s_clickUp = nullptr;
    Signal0 s_rollIn, s_rollOut;
    Signal1<int> s_rollInId, s_rollOutId;

    int id = -1;
    int minTimeBetweenClicks = 300;
    double lastClickTimestamp = 0;
    double clickScaleAmount = 0.2;
    double hoverScaleAmount = 0.08;
    double hoverAnimationTime = 0.1;
    double disableAlpha = 0.5;
    bool enableOverScale = false;
    bool preDisableOverScale = false;
    bool allowAnim;
    bool quickClick;
    bool animOnUp;
    double orgScaleX = 1;
    double orgScaleY = 1;
    bool animatingPress = false;
    bool animatingPressDown = false;
    bool hovering = false;
    std::string clickSoundName;
    pf::Point clickPoint;
    pf::Point clickPointBegin;
    bool mouseDidntMove = false;
    int movementDistanceClickTolerance = 6;

    virtual bool set_toggled(bool value);
    bool get_toggled() const { return _toggled; }
    // Every scale change goes through these: the value becomes the rest scale of its axis unless a
    // press or hover animation runs.
    virtual double set_scaleX(double value);
    virtual double set_scaleY(double value);
    void setScaleX(double value) override { set_scaleX(value); }
    void setScaleY(double value) override { set_scaleY(value); }
    virtual bool set_enabled(bool value);
    bool get_enabled() const { return isEnabled; }
    virtual void rollOut();
    virtual void rollIn();
    void dispose() override;
    virtual void dispatchDisabledUpEvent();
    virtual void dispatchDisabledEvent();
    virtual void dispatchClickUpEvent();
    virtual void dispatchClickEvent();
    virtual void buttonTouch(pf::Event& event);
    // Runs when a press begins, before the press animation and before a quick click.
    virtual void animatePreClick() {}
    virtual void addedToStageHandler(pf::Event& event);

    void setAnimating(bool value, bool dispatchEvent = false);
    int set_clickTimerDelay(int milliseconds);
    // Whether the release-to-click time limit still runs (it began less than its delay ago).
    bool clickTimerRunning() const;

protected:
    bool isEnabled = true;
    bool _toggled = false;
    std::shared_ptr<pf::Token> roll;
    pf::Juggler& juggler;

private:
    std::shared_ptr<ButtonMechanic> self();
    // Writes an animated scale without moving the rest scale.
    void applyAnimatedScale(double sx, double sy);
    void tweenScaleTo(double sx, double sy, double time, double delay, std::function<void()> onComplete);
    void startRollTimer(double time);
    void hoverTo(double sx, double sy);
    void playClickSound();
    void press();
    void pressForClickUp();
    static double pressedScale(double rest, double amount);

    std::unique_ptr<Signal0> ownClick_;
    std::unique_ptr<Signal0> ownClickUp_;
    bool writingAnimation_ = false;
    int clickTimerDelay_ = 1000;
    bool clickTimerOn_ = false;
    int64_t clickTimerStart_ = 0;
};
