// The debug drag tool of Tools: with release off, a developer drags any view to a new place (or,
// holding Ctrl, resizes it) and reads its coordinates in the log, to tune layouts by hand.
#include "engine/Logger.h"
#include "engine/utils/ClassName.h"
#include "engine/utils/Tools.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TouchEvent.h"

#include <string>

namespace {
// The drag in progress, shared by all draggable objects, so there is one at a time. The org fields
// hold the place, size and touch point at the press; dragObject is a plain pointer that does not
// keep the object alive and is null between drags.
struct DragState {
    pf::DisplayObject* dragObject = nullptr;
    int orgX = 0, orgY = 0;
    double orgW = 0, orgH = 0;
    pf::Point orgClick;
};
DragState& dragState() {
    static DragState state;
    return state;
}
std::string pos(double x, double y) {
    return "Object Pos = " + std::to_string(Tools::cut(x)) + "," + std::to_string(Tools::cut(y));
}
}  // namespace

// Covers the direct children the container has at the time of the call; later or deeper ones need
// their own call.
void Tools::dragAll(pf::DisplayObjectContainer& container) {
    if (release) return;
    for (int i = 0; i < container.numChildren(); ++i) drag(container.getChildAt(i));
}

// The listener captures nothing: onTouch finds the object through the event's current target.
void Tools::drag(const std::shared_ptr<pf::DisplayObject>& o) {
    if (release || !o) return;
    o->setTouchable(true);
    o->addEventListener(pf::TouchEvent::TOUCH, [](pf::Event& e) {
        if (auto* touch = pf::TouchEvent::from(e)) onTouch(*touch);
    });
}

// The press records the starting values, each move applies the total distance from them, and the
// release clears dragObject. Working from the start instead of the last move keeps truncation from
// adding up.
void Tools::onTouch(pf::TouchEvent& event) {
    auto* self = dynamic_cast<pf::DisplayObject*>(event.currentTarget());
    if (!self) return;
    DragState& s = dragState();
    // Touch points are read in the parent's space, the one x and y are given in; the object's own
    // space would move along with the drag.
    const pf::DisplayObject* space = self->parent();
    if (pf::Touch* t = event.getTouch(self, pf::TouchPhase::BEGAN)) {
        Logger::log(className(typeid(*self)));
        s.dragObject = self;
        s.orgW = self->width();
        s.orgH = self->height();
        s.orgClick = t->getLocation(space);
        s.orgX = cut(self->x());
        s.orgY = cut(self->y());
        Logger::log(pos(s.orgX, s.orgY));
    } else if (pf::Touch* t = event.getTouch(self, pf::TouchPhase::MOVED)) {
        if (!s.dragObject) return;
        const pf::Point at = t->getLocation(s.dragObject->parent());
        // Start minus current, so a touch 10 units to the right gives dx = -10 and x becomes orgX
        // + 10; width grows the same way.
        const int dx = cut(s.orgClick.x - at.x);
        const int dy = cut(s.orgClick.y - at.y);
        if (!event.ctrlKey()) {
            s.dragObject->setX(s.orgX - dx);
            s.dragObject->setY(s.orgY - dy);
            Logger::log(pos(s.dragObject->x(), s.dragObject->y()));
        } else {
            if (!event.shiftKey()) {
                s.dragObject->setWidth(s.orgW - dx);
                s.dragObject->setHeight(s.orgH - dy);
                Logger::log("Object width height = " + std::to_string(cut(s.dragObject->width())) + "," +
                            std::to_string(cut(s.dragObject->height())));
            }
            Logger::log(pos(0, 0));
        }
    } else if (event.getTouch(self, pf::TouchPhase::ENDED)) {
        // A release without a recorded press has nothing to end.
        if (!s.dragObject) return;
        Logger::log(pos(s.dragObject->x(), s.dragObject->y()));
        s.dragObject = nullptr;
    }
}
