#pragma once
// The motion of one scroll axis, apart from the display: dragging with elastic edges, and a throw on
// release whose distance and time follow from the release velocity and a deceleration rate (the
// share of velocity kept per millisecond), eased by a named curve, optionally snapping to pages.
// Pointer times come from the runtime's millisecond clock, so a test with the fake clock replays a
// gesture exactly; the throw advances by the animation clock's seconds.
#include <cstdint>
#include <string>

namespace pf {

class ScrollPhysics {
public:
    // Slower releases (points per millisecond) do not throw.
    static constexpr double kMinimumVelocity = 0.02;
    // A press must move this far (points) before it scrolls, so a tap stays a tap.
    static constexpr double kMinimumDragDistance = 6.0;
    // Only this recent part of a gesture (ms) sets the release velocity.
    static constexpr int64_t kVelocityWindowMs = 100;

    double decelerationRate = 0.998;
    std::string throwEase = "easeOutSine";
    double fixedThrowDuration = -1;  // seconds; below 0 the duration follows from the velocity
    double pageThrowDuration = 0.5;  // seconds of a throw that snaps to a page
    double elasticity = 0.33;        // how far a drag follows the pointer past an edge
    double elasticSnapDuration = 0.5;
    bool snapToPages = false;
    double pageSize = 0;  // points per page when snapping

    void setBounds(double minPosition, double maxPosition);
    double minPosition() const { return min_; }
    double maxPosition() const { return max_; }

    double position() const { return position_; }
    // Jumps there (clamped to the bounds) and ends any throw.
    void setPosition(double position);

    // The pointer's coordinate along the axis and the time in ms.
    void press(double pointer, int64_t ms);
    void drag(double pointer, int64_t ms);
    void release(int64_t ms);
    // Forgets the press without a throw (a scroll stopped from outside).
    void cancelPress() { pressed_ = dragging_ = false; }
    bool pressed() const { return pressed_; }
    // Whether the press has moved far enough to scroll.
    bool dragging() const { return dragging_; }

    // Starts a throw with a velocity in points per ms (in the direction of growing position).
    void throwWithVelocity(double pointsPerMs);
    // Eases to a position over seconds (0: jumps).
    void throwTo(double target, double seconds);
    bool throwing() const { return throwing_; }
    double throwTarget() const { return throwTo_; }
    double throwDuration() const { return throwDuration_; }
    // Stops a throw where it is.
    void stop();

    // Moves a running throw on. True while it runs.
    bool advance(double seconds);

private:
    double clampToBounds(double p) const;
    struct Sample {
        double pointer;
        int64_t ms;
    };

    double min_ = 0, max_ = 0;
    double position_ = 0;
    bool pressed_ = false, dragging_ = false;
    double pressPointer_ = 0, pressPosition_ = 0;
    Sample samples_[16]{};
    int sampleCount_ = 0;

    bool throwing_ = false;
    double throwFrom_ = 0, throwTo_ = 0, throwDuration_ = 0, throwElapsed_ = 0;
};

}  // namespace pf
