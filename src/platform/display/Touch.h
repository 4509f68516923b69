#pragma once
// One finger or the mouse pointer, as the display list sees it: an id, a phase, a place on the
// stage (design points) and the object it touches. The stage's touch processor owns touches and
// hands them to listeners inside TouchEvents.
#include "platform/display/Point.h"

#include <memory>
#include <string>

namespace pf {

class DisplayObject;

struct TouchPhase {
    static constexpr const char* HOVER = "hover";
    static constexpr const char* BEGAN = "began";
    static constexpr const char* MOVED = "moved";
    static constexpr const char* STATIONARY = "stationary";
    static constexpr const char* ENDED = "ended";
};

class Touch {
public:
    explicit Touch(int id) : id_(id) {}

    int id() const { return id_; }
    const std::string& phase() const { return phase_; }
    double globalX() const { return globalX_; }
    double globalY() const { return globalY_; }
    double previousGlobalX() const { return previousGlobalX_; }
    double previousGlobalY() const { return previousGlobalY_; }
    // Taps in a row at about the same place (2 for a double tap).
    int tapCount() const { return tapCount_; }
    // Seconds on the runtime clock when the phase last changed.
    double timestamp() const { return timestamp_; }
    // The object the touch began on (or hovers over).
    DisplayObject* target() const { return target_.get(); }

    // The place in another object's space (null: the stage's).
    Point getLocation(const DisplayObject* space) const;
    Point getPreviousLocation(const DisplayObject* space) const;
    // The movement since the previous place, in another object's space.
    Point getMovement(const DisplayObject* space) const;
    // True when the target is object or one of its descendants.
    bool isTouching(const DisplayObject* object) const;

private:
    friend class TouchProcessor;
    int id_;
    std::string phase_ = TouchPhase::HOVER;
    double globalX_ = 0, globalY_ = 0, previousGlobalX_ = 0, previousGlobalY_ = 0;
    int tapCount_ = 0;
    double timestamp_ = 0;
    std::shared_ptr<DisplayObject> target_;
};

}  // namespace pf
