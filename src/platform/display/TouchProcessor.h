#pragma once
// Turns pointer input in design points into display-list touches: finds the target by hit test
// when a touch begins (or hovers), keeps it for the moves and the end, counts taps, and raises
// TouchEvents that bubble from the target. The stage owns one.
#include "platform/display/Touch.h"

#include <map>
#include <memory>

namespace pf {

class Stage;

class TouchProcessor {
public:
    explicit TouchProcessor(Stage& stage) : stage_(stage) {}

    // One pointer change at a stage point; phase is a TouchPhase name.
    void touch(int id, const std::string& phase, double x, double y, bool shiftKey = false, bool ctrlKey = false);
    // Ends every touch in progress (the application lost focus).
    void cancelTouches();
    // Drops every touch without telling anyone; a hover over the stage itself would otherwise keep
    // the stage alive through its own touch.
    void forgetTouches() { touches_.clear(); }

    // Taps count as one series within this time (seconds) and distance (points).
    double multitapTime = 0.3;
    double multitapDistance = 25.0;

private:
    void dispatch(const std::shared_ptr<Touch>& touch, DisplayObject* target, bool shiftKey, bool ctrlKey);

    Stage& stage_;
    std::map<int, std::shared_ptr<Touch>> touches_;
    double lastTapTime_ = -1;
    double lastTapX_ = 0, lastTapY_ = 0;
    int lastTapCount_ = 0;
};

}  // namespace pf
