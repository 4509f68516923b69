#pragma once
// The "touch" event: raised on the object a touch targets and bubbled to its parents. It carries
// the touches of this moment and the modifier keys held.
#include "platform/display/Event.h"
#include "platform/display/Touch.h"

#include <vector>

namespace pf {

class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH = "touch";

    TouchEvent(std::vector<std::shared_ptr<Touch>> touches, bool shiftKey = false, bool ctrlKey = false)
        : Event(TOUCH, true), touches_(std::move(touches)), shiftKey_(shiftKey), ctrlKey_(ctrlKey) {}

    // The event as a TouchEvent, or null for another kind (a "touch" listener receives Event&).
    static TouchEvent* from(Event& event) { return dynamic_cast<TouchEvent*>(&event); }

    const std::vector<std::shared_ptr<Touch>>& touches() const { return touches_; }
    // The first touch on target (or its descendants), optionally in one phase; null when none.
    Touch* getTouch(const DisplayObject* target, const char* phase = nullptr) const;
    std::vector<Touch*> getTouches(const DisplayObject* target, const char* phase = nullptr) const;
    // True when a touch on target exists (in that phase, if given).
    bool interactsWith(const DisplayObject* target) const { return getTouch(target) != nullptr; }

    bool shiftKey() const { return shiftKey_; }
    bool ctrlKey() const { return ctrlKey_; }

private:
    std::vector<std::shared_ptr<Touch>> touches_;
    bool shiftKey_;
    bool ctrlKey_;
};

}  // namespace pf
