/*
 * Expresses a touch's stored stage positions in another object's space, and tests its target
 * against an object by walking up the parents.
 */
#include "platform/display/Touch.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/DisplayObjectContainer.h"

namespace pf {

Point Touch::getLocation(const DisplayObject* space) const {
    Point g(globalX_, globalY_);
    return space ? space->globalToLocal(g) : g;
}

Point Touch::getPreviousLocation(const DisplayObject* space) const {
    Point g(previousGlobalX_, previousGlobalY_);
    return space ? space->globalToLocal(g) : g;
}

// Both points go through the space's present transform, so the result is in that object's units:
// scaled by 2, a 10-point drag reads as 5.
Point Touch::getMovement(const DisplayObject* space) const {
    return getLocation(space) - getPreviousLocation(space);
}

bool Touch::isTouching(const DisplayObject* object) const {
    if (!object || !target_) return false;
    for (const DisplayObject* o = target_.get(); o; o = o->parent())
        if (o == object) return true;
    return false;
}

}  // namespace pf
