/*
 * Runs each pointer id through hover, began, moved and ended, and dispatches a TouchEvent at each
 * accepted change. The Touch object is reused between presses, so listeners see its current state,
 * not a snapshot. A press fixes the target until release, while a hover looks for it again on each
 * move. The last tap is shared by all ids.
 */
#include "platform/display/TouchProcessor.h"

#include "platform/display/Stage.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Clock.h"

#include <cmath>

namespace pf {

void TouchProcessor::dispatch(const std::shared_ptr<Touch>& touch, DisplayObject* target, bool shiftKey,
                              bool ctrlKey) {
    if (!target) return;
    TouchEvent event({touch}, shiftKey, ctrlKey);
    target->dispatchEvent(event);
}

void TouchProcessor::touch(int id, const std::string& phase, double x, double y, bool shiftKey, bool ctrlKey) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    double now = getTimer() / 1000.0;
    auto& slot = touches_[id];
    // A new pointer starts with its previous place equal to its current one, so its first movement
    // is zero.
    if (!slot) {
        slot = std::make_shared<Touch>(id);
        slot->globalX_ = slot->previousGlobalX_ = x;
        slot->globalY_ = slot->previousGlobalY_ = y;
    }
    // This extra reference keeps the touch alive if a listener calls forgetTouches() during
    // dispatch.
    std::shared_ptr<Touch> t = slot;
    t->previousGlobalX_ = t->globalX_;
    t->previousGlobalY_ = t->globalY_;
    t->globalX_ = x;
    t->globalY_ = y;
    t->timestamp_ = now;

    if (phase == TouchPhase::BEGAN) {
        // Each tap is measured against the one before it, not the first: with the default 0.3
        // seconds, presses on one spot at 1.0, 1.2 and 1.4 count 1, 2 and 3, and one at 2.0 starts
        // again at 1. A negative lastTapTime_ means no tap yet.
        if (lastTapTime_ >= 0 && now - lastTapTime_ <= multitapTime &&
            std::hypot(x - lastTapX_, y - lastTapY_) <= multitapDistance)
            t->tapCount_ = lastTapCount_ + 1;
        else
            t->tapCount_ = 1;
        lastTapTime_ = now;
        lastTapX_ = x;
        lastTapY_ = y;
        lastTapCount_ = t->tapCount_;
        DisplayObject* hit = stage_.hitTest(Point(x, y));
        t->target_ = hit ? hit->shared() : nullptr;
        t->phase_ = TouchPhase::BEGAN;
        dispatch(t, t->target(), shiftKey, ctrlKey);
    } else if (phase == TouchPhase::MOVED) {
        if (t->phase_ == TouchPhase::BEGAN || t->phase_ == TouchPhase::MOVED || t->phase_ == TouchPhase::STATIONARY) {
            t->phase_ = TouchPhase::MOVED;
            dispatch(t, t->target(), shiftKey, ctrlKey);
        } else {
            // A pointer moving without a press hovers; the previous target hears that it left.
            DisplayObject* hit = stage_.hitTest(Point(x, y));
            std::shared_ptr<DisplayObject> previous = t->target_;
            t->target_ = hit ? hit->shared() : nullptr;
            t->phase_ = TouchPhase::HOVER;
            // The touch already has its new target, so the object left behind finds no touch on
            // itself in this event, unless the new target is its descendant.
            if (previous && previous.get() != t->target()) dispatch(t, previous.get(), shiftKey, ctrlKey);
            dispatch(t, t->target(), shiftKey, ctrlKey);
        }
    } else if (phase == TouchPhase::ENDED) {
        if (t->phase_ == TouchPhase::HOVER || t->phase_ == TouchPhase::ENDED) return;  // a release without a press
        t->phase_ = TouchPhase::ENDED;
        // The target is cleared only after the dispatch, because isTouching() needs it for
        // listeners to find the ended touch.
        std::shared_ptr<DisplayObject> target = t->target_;
        dispatch(t, target.get(), shiftKey, ctrlKey);
        // The pointer stays as a hover with no target; the next move finds one.
        t->target_ = nullptr;
    } else if (phase == TouchPhase::HOVER) {
        // Handled as a move, so during a press it drags instead of hovering.
        touch(id, TouchPhase::MOVED, x, y, shiftKey, ctrlKey);
    }
}

void TouchProcessor::cancelTouches() {
    for (auto& [id, t] : touches_) {
        if (t->phase_ == TouchPhase::BEGAN || t->phase_ == TouchPhase::MOVED || t->phase_ == TouchPhase::STATIONARY) {
            t->phase_ = TouchPhase::ENDED;
            std::shared_ptr<DisplayObject> target = t->target_;
            dispatch(t, target.get(), false, false);
        }
        // Touches that were only hovering lose their target here without an event.
        t->target_ = nullptr;
    }
}

}  // namespace pf
