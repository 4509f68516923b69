/*
 * Turns touches, wheel notches and direct calls into positions held by physics_, then shifts
 * content_ to match. Methods that move the row refresh the bounds from the content first, change
 * the physics, and end in applyPosition, which raises SCROLL. Throws are stepped by a Driver on
 * the main juggler, which calls back into advanceScroll until the physics comes to rest.
 * scrolling_ spans a drag and the throw that follows it, so the pair raises one SCROLL_START and
 * one SCROLL_COMPLETE.
 */
#include "platform/ui/ScrollContainer.h"

#include "platform/anim/Juggler.h"
#include "platform/display/MouseWheelEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/runtime/Clock.h"

#include <cmath>

namespace pf {

// Runs a throw on the main animation clock without keeping the container alive.
class ScrollContainer::Driver : public Animatable {
public:
    explicit Driver(ScrollContainer* owner) : owner_(owner) {}
    void advanceTime(double seconds) override {
        if (owner_) owner_->advanceScroll(seconds);
    }
    // After this a step still delivered by the clock does nothing, since the raw owner pointer may
    // no longer be valid.
    void detach() { owner_ = nullptr; }

private:
    ScrollContainer* owner_;
};

ScrollContainer::ScrollContainer() : content_(std::make_shared<Sprite>()), driver_(std::make_shared<Driver>(this)) {
    // The qualified call is needed: this class's own addChild forwards to content_, which would
    // add the content to itself.
    DisplayObjectContainer::addChild(content_);
    addEventListener(TouchEvent::TOUCH, [this](Event& e) {
        if (auto* touch = TouchEvent::from(e)) onTouch(*touch);
    });
    addEventListener(MouseWheelEvent::MOUSE_WHEEL, [this](Event& e) {
        if (auto* wheel = MouseWheelEvent::from(e)) onWheel(*wheel);
    });
}

ScrollContainer::~ScrollContainer() {
    driver_->detach();
    if (Juggler* j = driver_->juggler()) j->remove(driver_.get());
}

void ScrollContainer::setSize(double width, double height) {
    viewWidth_ = std::max(0.0, width);
    viewHeight_ = std::max(0.0, height);
    if (clip_) clip_->readjustSize(viewWidth_, viewHeight_);
    updateBounds();
    applyPosition();
}

void ScrollContainer::setClipContent(bool clip) {
    if (clip && !clip_) {
        clip_ = std::make_shared<Quad>(std::max(1.0, viewWidth_), std::max(1.0, viewHeight_));
        setMask(clip_);
    } else if (!clip && clip_) {
        clip_.reset();
        setMask(nullptr);
    }
}

double ScrollContainer::maxHorizontalScrollPosition() {
    updateBounds();
    return physics_.maxPosition();
}

void ScrollContainer::updateBounds() {
    const Rectangle b = content_->numChildren() > 0 ? content_->bounds(content_.get()) : Rectangle();
    const double contentRight = content_->numChildren() > 0 ? b.x + b.width : 0.0;
    // With content ending at 1000, a view 400 wide and 20 of padding on both sides, the maximum is
    // 1000 + 20 - 380 = 640. There the content sits at x -620 and ends at 380, leaving the right
    // padding free. Content that fits gives 0.
    physics_.setBounds(0, std::max(0.0, contentRight + paddingRight - (viewWidth_ - paddingLeft)));
}

void ScrollContainer::applyPosition() {
    content_->setX(paddingLeft - physics_.position());
    content_->setY(paddingTop);
    // Comparing with the last position reported keeps layout changes that do not scroll from
    // raising SCROLL.
    if (physics_.position() != lastPosition_) {
        lastPosition_ = physics_.position();
        dispatchEventWith(SCROLL);
    }
}

void ScrollContainer::setHorizontalScrollPosition(double position) {
    updateBounds();
    // This also ends a running throw; the driver's next step then finds nothing running, removes
    // itself and raises SCROLL_COMPLETE.
    physics_.setPosition(position);
    applyPosition();
}

void ScrollContainer::scrollToPosition(double position, double seconds) {
    updateBounds();
    physics_.throwTo(std::clamp(position, physics_.minPosition(), physics_.maxPosition()), seconds);
    applyPosition();
    // A duration of 0, or a target equal to the position, is settled inside throwTo and needs no
    // clock.
    if (physics_.throwing()) startDriver();
}

void ScrollContainer::scrollByWheel(double notches) {
    if (horizontalScrollPolicy == "none") return;
    // Notches add up on the target of a running throw: two quick ones from 0 at a step of 250 aim
    // at 500, wherever the first has got to.
    const double from = physics_.throwing() ? physics_.throwTarget() : physics_.position();
    scrollToPosition(from + notches * mouseWheelScrollStep, mouseWheelScrollDuration);
}

void ScrollContainer::stopScrolling() {
    physics_.stop();
    // Dropping the press makes the rest of a gesture in progress count for nothing, as onTouch
    // ignores moves and ends without one.
    physics_.cancelPress();
    // A drag can leave the position beyond an edge by the elastic amount, so it is brought back
    // within the bounds here.
    physics_.setPosition(std::clamp(physics_.position(), physics_.minPosition(), physics_.maxPosition()));
    if (Juggler* j = driver_->juggler()) j->remove(driver_.get());
    applyPosition();
    if (scrolling_) {
        scrolling_ = false;
        dispatchEventWith(SCROLL_COMPLETE);
    }
}

void ScrollContainer::startDriver() {
    // The driver may still be on the clock from an earlier throw and must not be added twice.
    if (!driver_->juggler()) Juggler::main().add(driver_);
    if (!scrolling_) {
        scrolling_ = true;
        dispatchEventWith(SCROLL_START);
    }
}

void ScrollContainer::advanceScroll(double seconds) {
    // Content may change size during a throw, so the bounds are measured again at each step. The
    // throw's target stays as it was set.
    updateBounds();
    const bool running = physics_.advance(seconds);
    applyPosition();
    // A press that catches a throw keeps the driver on the clock. If it is let go without a drag,
    // onTouch raises nothing and the next step here ends the scroll.
    if (!running && !physics_.pressed()) {
        if (Juggler* j = driver_->juggler()) j->remove(driver_.get());
        if (scrolling_) {
            scrolling_ = false;
            dispatchEventWith(SCROLL_COMPLETE);
        }
    }
}

void ScrollContainer::onWheel(MouseWheelEvent& event) {
    if (!touchable()) return;
    // A wheel turned away from the player goes back towards the start of the row; with the vertical
    // wheel turned sideways both wheels scroll the row, and the inner list does not scroll twice.
    double notches = event.deltaX();
    // A deltaY of -1 with no deltaX gives +1 notch, which moves 250 points towards the end at the
    // default step.
    if (verticalMouseWheelScrollDirection == "horizontal") notches -= event.deltaY();
    if (notches == 0) return;
    scrollByWheel(notches);
    event.stopPropagation();
}

void ScrollContainer::onTouch(TouchEvent& event) {
    if (horizontalScrollPolicy == "none") return;
    // A container that stopped taking touches in the middle of a gesture lets the rest of it go.
    if (!touchable()) return;
    Touch* touch = event.getTouch(this);
    if (!touch) return;
    // Measured in the container's space, which stays put while content_ moves; content coordinates
    // would feed the scroll back into the drag.
    const double x = touch->getLocation(this).x;
    const std::string& phase = touch->phase();
    if (phase == TouchPhase::BEGAN) {
        updateBounds();
        physics_.press(x, getTimer());
    } else if (phase == TouchPhase::MOVED && physics_.pressed()) {
        physics_.drag(x, getTimer());
        if (physics_.dragging()) {
            if (!scrolling_) {
                scrolling_ = true;
                dispatchEventWith(SCROLL_START);
            }
            applyPosition();
        }
    } else if (phase == TouchPhase::ENDED && physics_.pressed()) {
        // Read before release, which clears the dragging state.
        const bool dragged = physics_.dragging();
        physics_.release(getTimer());
        applyPosition();
        if (physics_.throwing()) {
            startDriver();
        } else if (dragged && scrolling_) {
            scrolling_ = false;
            dispatchEventWith(SCROLL_COMPLETE);
        }
    }
}

Point ScrollContainer::globalToContent(const Point& global) const { return content_->globalToLocal(global); }
Point ScrollContainer::contentToGlobal(const Point& content) const { return content_->localToGlobal(content); }

DisplayObject* ScrollContainer::hitTest(const Point& local) {
    if (!visible() || !touchable()) return nullptr;
    if (DisplayObject* hit = DisplayObjectContainer::hitTest(local)) return hit;
    // Gaps between children count as the view itself, so a drag can start there. The right and
    // bottom edges are outside.
    if (local.x >= 0 && local.y >= 0 && local.x < viewWidth_ && local.y < viewHeight_) return this;
    return nullptr;
}

}  // namespace pf
