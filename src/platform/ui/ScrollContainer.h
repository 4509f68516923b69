#pragma once
// A horizontal scroll container: a view of a given size onto a row of content that the player drags
// and throws sideways. Children added to it go into its content; its child operations (addChild,
// getChildAt, ...) act on the content. Throws follow ScrollPhysics (deceleration rate, throw easing,
// page throw duration) on the animation clock; stopScrolling() ends one at once, and points convert
// between the screen and the scrolled content. Raises "scroll" whenever the position moves,
// "scrollStart" and "scrollComplete" around each scroll. Owned by the view that shows it.
#include "platform/display/Sprite.h"
#include "platform/ui/ScrollPhysics.h"

#include <memory>
#include <string>

namespace pf {

class MouseWheelEvent;
class Quad;
class TouchEvent;

class ScrollContainer : public Sprite {
public:
    static constexpr const char* SCROLL = "scroll";
    static constexpr const char* SCROLL_START = "scrollStart";
    static constexpr const char* SCROLL_COMPLETE = "scrollComplete";

    ScrollContainer();
    ~ScrollContainer() override;

    // The view's size; the content beyond it can be scrolled to.
    void setSize(double width, double height);
    void setWidth(double width) { setSize(width, viewHeight_); }
    void setHeight(double height) { setSize(viewWidth_, height); }
    double viewWidth() const { return viewWidth_; }
    double viewHeight() const { return viewHeight_; }

    double paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    // "none", "auto" or "on": scroll bars are never drawn by this container (kept for its users).
    std::string scrollBarDisplayMode = "none";
    // "none" turns the axis off; only the horizontal axis scrolls.
    std::string horizontalScrollPolicy = "auto";
    std::string verticalScrollPolicy = "none";
    // Points and seconds of one mouse-wheel notch. With "horizontal" the vertical wheel scrolls the row
    // too (a turn away from the player towards the start); otherwise only a sideways wheel does.
    double mouseWheelScrollStep = 250;
    double mouseWheelScrollDuration = 0.6;
    std::string verticalMouseWheelScrollDirection = "horizontal";

    // Hides the content outside the view.
    bool clipContent() const { return clip_ != nullptr; }
    void setClipContent(bool clip);

    // Throw physics.
    ScrollPhysics& physics() { return physics_; }
    void setDecelerationRate(double rate) { physics_.decelerationRate = rate; }
    void setThrowEase(const std::string& curve) { physics_.throwEase = curve; }
    // Below 0 (the default) a throw lasts as long as its velocity takes to die away.
    void setThrowDuration(double seconds) { physics_.fixedThrowDuration = seconds; }
    void setPageThrowDuration(double seconds) { physics_.pageThrowDuration = seconds; }
    void setSnapToPages(bool snap) { physics_.snapToPages = snap; }

    double horizontalScrollPosition() const { return physics_.position(); }
    void setHorizontalScrollPosition(double position);
    double maxHorizontalScrollPosition();
    // Eases to a position over seconds.
    void scrollToPosition(double position, double seconds);
    // One mouse-wheel notch (positive: towards the end).
    void scrollByWheel(double notches);
    // Ends a drag or throw where it is, at once.
    void stopScrolling();
    bool isScrolling() const { return physics_.dragging() || physics_.throwing(); }

    // Between the stage and the scrolled content's own coordinates.
    Point globalToContent(const Point& global) const;
    Point contentToGlobal(const Point& content) const;

    // The content's children.
    const std::shared_ptr<Sprite>& content() const { return content_; }
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) { return content_->addChild(std::move(child)); }
    template <class T>
    std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
        return content_->addChildAt(std::move(child), index);
    }
    void removeChild(const DisplayObjectPtr& child, bool dispose = false) { content_->removeChild(child, dispose); }
    DisplayObjectPtr removeChildAt(int index, bool dispose = false) { return content_->removeChildAt(index, dispose); }
    int numChildren() const { return content_->numChildren(); }
    DisplayObjectPtr getChildAt(int index) const { return content_->getChildAt(index); }
    int getChildIndex(const DisplayObject* child) const { return content_->getChildIndex(child); }
    int getChildIndex(const DisplayObjectPtr& child) const { return content_->getChildIndex(child); }
    void setChildIndex(const DisplayObjectPtr& child, int index) { content_->setChildIndex(child, index); }

    // The view takes touches everywhere inside it, also between the content's children.
    DisplayObject* hitTest(const Point& local) override;

    // The animation clock's step of a running throw (called by its driver).
    void advanceScroll(double seconds);

private:
    class Driver;
    void onTouch(TouchEvent& event);
    void onWheel(MouseWheelEvent& event);
    void updateBounds();
    void applyPosition();
    void startDriver();

    std::shared_ptr<Sprite> content_;
    std::shared_ptr<Quad> clip_;
    std::shared_ptr<Driver> driver_;
    ScrollPhysics physics_;
    double viewWidth_ = 200, viewHeight_ = 500;
    double lastPosition_ = 0;
    bool scrolling_ = false;
};

}  // namespace pf
