/*
 * Holds an ordered list of children, where a later child draws over an earlier one, and runs
 * drawing, hit tests, bounds and events over it. Adding and removing keep the list and the child's
 * parent pointer in step and announce the change with events. Their listeners run in the middle of
 * the operation and may change the tree, so sizes and positions are read again afterwards.
 * Broadcasts gather their receivers before calling the first one, for the same reason.
 */
#include "platform/display/DisplayObjectContainer.h"

#include "platform/display/Stage.h"
#include "platform/render/Painter.h"
#include "platform/support/Log.h"

#include <algorithm>

namespace pf {

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children are shared and may outlive the container; their plain parent pointer would
    // otherwise dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

void DisplayObjectContainer::addChildAtImpl(const DisplayObjectPtr& child, int index) {
    if (!child) {
        log("addChild called without a child");
        return;
    }
    // contains() climbs from this container looking for the child. Without the refusal the parent
    // pointers would form a ring, and walks to the base would never end.
    if (child.get() == this || (dynamic_cast<DisplayObjectContainer*>(child.get()) &&
                                static_cast<DisplayObjectContainer*>(child.get())->contains(this))) {
        log("A container cannot be added to itself or to one of its descendants");
        return;
    }
    int n = numChildren();
    if (child->parent_ == this) {
        // Already a child here: it only changes place, with no events. The list does not grow, so
        // the last valid index is n - 1, not n.
        setChildIndex(child, std::clamp(index, 0, n - 1));
        return;
    }
    DisplayObjectPtr keep = child;
    if (child->parent_) child->parent_->removeChild(child);
    // Listeners called during the removal may have changed this list, so the count is taken afresh
    // before clamping.
    n = numChildren();
    index = std::clamp(index, 0, n);
    children_.insert(children_.begin() + index, child);
    // Set before the redraw request and the bubbling event, as both climb through parent_.
    child->parent_ = this;
    child->setRequiresRedraw();
    child->dispatchEventWith(Event::ADDED, true);
    // Off the stage this event waits until an ancestor is added to one. A container passes it on
    // to its whole subtree, since the object just added may hold many others.
    if (stage()) {
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) c->broadcastEventWith(Event::ADDED_TO_STAGE);
        else child->dispatchEventWith(Event::ADDED_TO_STAGE);
    }
}

void DisplayObjectContainer::removeChild(const DisplayObjectPtr& child, bool dispose) {
    // An object that is no child here is passed over silently, null included.
    int i = getChildIndex(child.get());
    if (i >= 0) removeChildAt(i, dispose);
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(int index, bool dispose) {
    if (index < 0 || index >= numChildren()) {
        log("removeChildAt: index " + std::to_string(index) + " out of range");
        return nullptr;
    }
    // This copy keeps the child alive after the list drops it, through dispose and into the
    // caller's hands.
    DisplayObjectPtr child = children_[index];
    // Sent while the child is still attached, so the event can bubble to the ancestors and
    // listeners can still reach the stage.
    child->dispatchEventWith(Event::REMOVED, true);
    if (stage()) {
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(child.get())) c->broadcastEventWith(Event::REMOVED_FROM_STAGE);
        else child->dispatchEventWith(Event::REMOVED_FROM_STAGE);
    }
    // A listener may have moved the child already.
    auto it = std::find(children_.begin(), children_.end(), child);
    // Looked up by pointer, since the old index may be stale. If the child is gone, its parent
    // pointer is left alone: it may already name another container.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        // The container asks, because the detached child has no way up any more; a child that
        // showed nothing leaves the picture as it was.
        if (child->hasVisibleArea()) setRequiresRedraw();
    }
    if (dispose) child->dispose();
    return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex, bool dispose) {
    // A negative or too large end means the last child.
    if (endIndex < 0 || endIndex >= numChildren()) endIndex = numChildren() - 1;
    // Each removal slides the rest down, so the same index is removed again: 1 to 3 of five
    // children takes index 1 three times and leaves the first and the last. The size test stops
    // the loop if listeners have shortened the list.
    for (int i = beginIndex; i <= endIndex && beginIndex < numChildren(); ++i) removeChildAt(beginIndex, dispose);
}

DisplayObjectPtr DisplayObjectContainer::getChildAt(int index) const {
    int n = numChildren();
    // Negative indices count from the end: of four children -1 is index 3, while -5 is still
    // negative and gives null.
    if (index < 0) index += n;
    if (index < 0 || index >= n) return nullptr;
    return children_[index];
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const {
    // Direct children only; when names repeat, the one lowest in drawing order wins.
    for (auto& c : children_)
        if (c->name() == name) return c;
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& child, int index) {
    int old = getChildIndex(child.get());
    if (old < 0) {
        log("setChildIndex: not a child");
        return;
    }
    index = std::clamp(index, 0, numChildren() - 1);
    if (old == index) return;
    DisplayObjectPtr keep = children_[old];
    children_.erase(children_.begin() + old);
    // The index is the child's final place, after its removal: moving A to 2 in A B C D gives B C
    // A D.
    children_.insert(children_.begin() + index, keep);
    setRequiresRedraw();
}

void DisplayObjectContainer::swapChildren(const DisplayObjectPtr& a, const DisplayObjectPtr& b) {
    int i = getChildIndex(a.get()), j = getChildIndex(b.get());
    if (i < 0 || j < 0) {
        log("swapChildren: not a child");
        return;
    }
    std::swap(children_[i], children_[j]);
    setRequiresRedraw();
}

void DisplayObjectContainer::swapChildrenAt(int a, int b) {
    // Unlike in getChildAt, a negative index is refused here.
    if (a < 0 || b < 0 || a >= numChildren() || b >= numChildren()) {
        log("swapChildrenAt: index out of range");
        return;
    }
    std::swap(children_[a], children_[b]);
    setRequiresRedraw();
}

void DisplayObjectContainer::sortChildren(
    const std::function<bool(const DisplayObjectPtr&, const DisplayObjectPtr&)>& less) {
    // Stable, so children that compare equal keep their drawing order from one sort to the next.
    // less must be a strict ordering: false for equal children.
    std::stable_sort(children_.begin(), children_.end(), less);
    setRequiresRedraw();
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    // Climbs from the object, so the cost is its depth, not the size of this subtree. A container
    // contains itself; null is contained nowhere.
    for (const DisplayObject* o = object; o; o = o->parent())
        if (o == this) return true;
    return false;
}

Rectangle DisplayObjectContainer::bounds(const DisplayObject* targetSpace) const {
    // With no children it is a point at the container's origin, not at the target's.
    if (children_.empty()) return DisplayObject::bounds(targetSpace);
    Rectangle r;
    bool first = true;
    for (auto& c : children_) {
        Rectangle b = c->bounds(targetSpace);
        // The first box is taken as it is; joining it to an empty rectangle would stretch the
        // result to 0,0. Spans 10 to 30 and 50 to 60 join to x 10, width 50. Hidden children count
        // as well.
        if (first) { r = b; first = false; continue; }
        double l = std::min(r.x, b.x), t = std::min(r.y, b.y);
        double rr = std::max(r.right(), b.right()), bb = std::max(r.bottom(), b.bottom());
        r = {l, t, rr - l, bb - t};
    }
    return r;
}

DisplayObject* DisplayObjectContainer::hitTest(const Point& local) {
    if (!visible() || !touchable() || !hitTestMask(local)) return nullptr;
    // Topmost first: the last child is drawn last.
    for (int i = numChildren() - 1; i >= 0; --i) {
        DisplayObject* c = children_[i].get();
        if (c->isMask()) continue;  // a mask on the display list only shapes its maskee
        // hitTest expects the point in the child's own space, hence the inverse of its matrix.
        Point p = c->transformationMatrix().inverted().transformPoint(local);
        // A child that is missed lets the search go on to those below it. A touch group answers
        // for whichever descendant was hit.
        if (DisplayObject* hit = c->hitTest(p)) return touchGroup_ ? this : hit;
    }
    // The container has no area of its own: a gap between children is a miss, even inside its
    // bounds.
    return nullptr;
}

void DisplayObjectContainer::render(Painter& painter) {
    // Indexed, so that a render-texture routine run from a child that changes this list cannot
    // leave the loop on a dead element.
    for (size_t i = 0; i < children_.size(); ++i) renderChild(painter, *children_[i]);
}

void DisplayObjectContainer::renderChild(Painter& painter, DisplayObject& child) {
    if (!child.hasVisibleArea()) return;
    const auto& mask = child.mask();
    // Push and pop keep this child's matrix, alpha and blend mode from reaching its next sibling.
    painter.pushState();
    painter.setStateTo(child.transformationMatrix(), child.alpha(), child.blend());
    if (mask) painter.drawMask(*mask, child);
    child.render(painter);
    // Erased before the state is popped, so under the placement the mask was drawn with.
    if (mask) painter.eraseMask(*mask, child);
    painter.popState();
}

void DisplayObjectContainer::dispose() {
    // Runs over a copy, so a child that leaves the list while being disposed cannot break the
    // loop. The children are not removed here.
    for (auto& c : std::vector<DisplayObjectPtr>(children_)) c->dispose();
    DisplayObject::dispose();
}

void DisplayObjectContainer::collect(std::vector<Listening>& out, const std::string& type) {
    // The container comes before its descendants, so it also hears a broadcast before them.
    if (hasEventListener(type)) out.push_back({this, weak_from_this().lock()});
    for (auto& c : children_) {
        // A child container tests itself inside its own collect, so it is not tested here, which
        // would list it twice.
        if (auto* cc = dynamic_cast<DisplayObjectContainer*>(c.get())) cc->collect(out, type);
        else if (c->hasEventListener(type)) out.push_back({c.get(), c});
    }
}

void DisplayObjectContainer::broadcastEvent(Event& event) {
    // Each receiver would send a bubbling event up again, so shared ancestors would hear it many
    // times.
    if (event.bubbles()) {
        log("broadcastEvent: bubbling events cannot be broadcast");
        return;
    }
    // The whole list is made before the first call, and its owning pointers keep the children
    // alive. One that an earlier listener removes from the tree still gets the event.
    std::vector<Listening> targets;
    collect(targets, event.type());
    for (auto& t : targets) t.object->dispatchEvent(event);
}

void DisplayObjectContainer::broadcastEventWith(const std::string& type, std::any data) {
    Event event(type, false, std::move(data));
    broadcastEvent(event);
}

}  // namespace pf
