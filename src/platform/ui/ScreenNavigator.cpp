/*
 * Swaps registered screens by moving them on and off the display list, with slides run as tweens
 * on the main juggler. showScreen makes the incoming screen active and keeps the outgoing one in
 * leaving_; finishTransition, reached from the tween's end or early from another call, takes that
 * one away. Because leaving_ holds a single screen, a running slide is finished before a new one
 * starts.
 */
#include "platform/ui/ScreenNavigator.h"

#include "platform/anim/Juggler.h"
#include "platform/support/Log.h"

namespace pf {

ScreenNavigator::~ScreenNavigator() {
    // The slide's completion callback captures this, so its tween must be gone before the
    // navigator is.
    for (auto& [id, screen] : screens_) Juggler::main().removeTweens(screen);
}

void ScreenNavigator::addScreen(const std::string& id, DisplayObjectPtr screen) {
    if (!screen) {
        log("Screen navigator: no screen given for \"" + id + "\"");
        return;
    }
    screens_[id] = std::move(screen);
}

void ScreenNavigator::removeScreen(const std::string& id) {
    const auto it = screens_.find(id);
    if (it == screens_.end()) return;
    if (id == activeId_) clearScreen();
    Juggler::main().removeTweens(it->second);
    // A screen still sliding out is no longer the active one, so the clearScreen branch above does
    // not cover it.
    if (it->second == leaving_) finishTransition();
    screens_.erase(it);
}

DisplayObjectPtr ScreenNavigator::activeScreen() const {
    const auto it = screens_.find(activeId_);
    return it == screens_.end() ? nullptr : it->second;
}

DisplayObjectPtr ScreenNavigator::showScreen(const std::string& id, bool instant) {
    const auto it = screens_.find(id);
    if (it == screens_.end()) {
        log("Screen navigator: no screen \"" + id + "\"");
        return nullptr;
    }
    if (id == activeId_) return it->second;
    if (leaving_) finishTransition();

    DisplayObjectPtr previous = activeScreen();
    DisplayObjectPtr next = it->second;
    activeId_ = id;
    addChild(next);
    dispatchEventWith(Event::CHANGE);
    if (!previous || instant || transitionDuration <= 0) {
        if (previous) previous->removeFromParent();
        next->setX(0);
        dispatchEventWith(TRANSITION_COMPLETE);
        return next;
    }
    leaving_ = previous;
    next->setX(slideWidth);
    TweenOptions in;
    in.transition = transitionEase;
    in.onComplete = [this] { finishTransition(); };
    Juggler::main().tween(next, transitionDuration, in)->moveToX(0);
    TweenOptions out;
    out.transition = transitionEase;
    Juggler::main().tween(previous, transitionDuration, out)->moveToX(-slideWidth);
    return next;
}

void ScreenNavigator::finishTransition() {
    if (!leaving_) return;
    // leaving_ is emptied before the event, so a listener sees no active transition and a nested
    // call returns at once.
    DisplayObjectPtr leaving = std::move(leaving_);
    leaving_.reset();
    Juggler::main().removeTweens(leaving);
    leaving->removeFromParent();
    leaving->setX(0);
    if (DisplayObjectPtr current = activeScreen()) {
        // When a slide is cut short, the incoming screen's tween is still running and would
        // override the x of 0.
        Juggler::main().removeTweens(current);
        current->setX(0);
    }
    dispatchEventWith(TRANSITION_COMPLETE);
}

void ScreenNavigator::clearScreen() {
    if (leaving_) finishTransition();
    if (DisplayObjectPtr current = activeScreen()) current->removeFromParent();
    if (activeId_.empty()) return;
    activeId_.clear();
    dispatchEventWith(Event::CHANGE);
}

}  // namespace pf
