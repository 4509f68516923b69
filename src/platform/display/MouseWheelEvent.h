#pragma once
// A turn of the mouse wheel (or a two-finger scroll of a touchpad) over a display object: raised on the
// topmost touchable object under the pointer and bubbling up its parents, so the scroll container that
// holds it can scroll. Deltas are in wheel notches; positive y is a turn away from the player (towards
// the start of a list), positive x a push to the right.
#include "platform/display/Event.h"

namespace pf {

class MouseWheelEvent : public Event {
public:
    static constexpr const char* MOUSE_WHEEL = "mouseWheel";

    MouseWheelEvent(double deltaX, double deltaY) : Event(MOUSE_WHEEL, true), deltaX_(deltaX), deltaY_(deltaY) {}

    static MouseWheelEvent* from(Event& event) { return dynamic_cast<MouseWheelEvent*>(&event); }

    double deltaX() const { return deltaX_; }
    double deltaY() const { return deltaY_; }

private:
    double deltaX_;
    double deltaY_;
};

}  // namespace pf
