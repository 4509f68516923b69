#pragma once
// The runtime's own pointer notices, raised on the stage before the display list's touches: a
// press, a move, a release and a click, in window coordinates together with the viewport (the
// window rectangle the design space is drawn into), so that a listener maps the point itself.
// Not bubbling; a listener may stop later listeners with stopImmediatePropagation().
#include "platform/display/Event.h"
#include "platform/display/Rectangle.h"

namespace pf {

class NativeMouseEvent : public Event {
public:
    static constexpr const char* PRESS = "nativePress";
    static constexpr const char* MOVE = "nativeMove";
    static constexpr const char* RELEASE = "nativeRelease";
    static constexpr const char* CLICK = "nativeClick";

    NativeMouseEvent(const char* type, double windowX, double windowY, const Rectangle& viewport, bool buttonDown)
        : Event(type), windowX_(windowX), windowY_(windowY), viewport_(viewport), buttonDown_(buttonDown) {}

    static NativeMouseEvent* from(Event& event) { return dynamic_cast<NativeMouseEvent*>(&event); }

    // The place in window coordinates (the stage's native coordinates).
    double windowX() const { return windowX_; }
    double windowY() const { return windowY_; }
    double stageX() const { return windowX_; }
    double stageY() const { return windowY_; }
    const Rectangle& viewport() const { return viewport_; }
    bool buttonDown() const { return buttonDown_; }

private:
    double windowX_;
    double windowY_;
    Rectangle viewport_;
    bool buttonDown_;
};

}  // namespace pf
