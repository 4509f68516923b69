#pragma once
// A display object that holds an ordered list of children, drawn first to last (the last on
// top). It owns its children through shared pointers; adding a child that is elsewhere moves it
// here. "added"/"removed" are raised on the child, "addedToStage"/"removedFromStage" on the child
// and all of its descendants when the move puts them on or takes them off the stage.
#include "platform/display/DisplayObject.h"

#include <functional>
#include <vector>

namespace pf {

class DisplayObjectContainer : public DisplayObject {
public:
    ~DisplayObjectContainer() override;

    // Adds on top (or at index) and returns the child, keeping its type.
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        addChildAtImpl(child, numChildren());
        return child;
    }
    template <class T>
    std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
        addChildAtImpl(child, index);
        return child;
    }
    // Removes a child (nothing happens when it is not a child); dispose also disposes it.
    void removeChild(const DisplayObjectPtr& child, bool dispose = false);
    // Returns the removed child, null for an index out of range (logged).
    DisplayObjectPtr removeChildAt(int index, bool dispose = false);
    // Removes the children from beginIndex to endIndex inclusive (-1: to the last).
    void removeChildren(int beginIndex = 0, int endIndex = -1, bool dispose = false);

    int numChildren() const { return static_cast<int>(children_.size()); }
    // The child at index (negative counts from the end), null when out of range.
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const std::string& name) const;
    // Index of the child, -1 when it is not a child.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const DisplayObjectPtr& child) const { return getChildIndex(child.get()); }
    void setChildIndex(const DisplayObjectPtr& child, int index);
    void swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b);
    void swapChildrenAt(int a, int b);
    // Stable sort by a less-than comparison.
    void sortChildren(const std::function<bool(const DisplayObjectPtr&, const DisplayObjectPtr&)>& less);
    // True for this object itself and every descendant.
    bool contains(const DisplayObject* object) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    // When set, touches on any child are reported with this container as target.
    bool touchGroup() const { return touchGroup_; }
    void setTouchGroup(bool v) { touchGroup_ = v; }

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;
    void render(Painter& painter) override;
    void dispose() override;

    // Raises a non-bubbling event on this object and every descendant; the set of objects is
    // fixed before the first listener runs.
    void broadcastEvent(Event& event);
    void broadcastEventWith(const std::string& type, std::any data = {});

protected:
    // Draws one visible child in its placement, alpha, blend mode and mask, as render does for each
    // child in turn; a container that draws its children in an order of its own calls it.
    static void renderChild(Painter& painter, DisplayObject& child);

private:
    void addChildAtImpl(const DisplayObjectPtr& child, int index);
    struct Listening {
        DisplayObject* object;
        DisplayObjectPtr keep;  // null only for a container not held by a shared pointer
    };
    void collect(std::vector<Listening>& out, const std::string& type);

    std::vector<DisplayObjectPtr> children_;
    bool touchGroup_ = false;
};

}  // namespace pf
