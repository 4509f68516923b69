/*
 * Applies one optional rectangle, in the sprite's own space, to bounds, hit tests and drawing
 * alike. Without it each call goes straight to the base class.
 */
#include "platform/display/Sprite.h"

#include "platform/render/Painter.h"

namespace pf {

Rectangle Sprite::bounds(const DisplayObject* targetSpace) const {
    Rectangle b = DisplayObjectContainer::bounds(targetSpace);
    if (!clipRect_) return b;
    Rectangle clip = getTransformationMatrix(targetSpace).transformRect(*clipRect_);
    return b.intersection(clip);
}

DisplayObject* Sprite::hitTest(const Point& local) {
    if (clipRect_ && !clipRect_->contains(local.x, local.y)) return nullptr;
    return DisplayObjectContainer::hitTest(local);
}

void Sprite::render(Painter& painter) {
    if (!clipRect_) {
        DisplayObjectContainer::render(painter);
        return;
    }
    // The pop must match the push, so it also runs when clipTo() returns false and the children
    // are skipped.
    painter.pushState();
    if (painter.clipTo(*clipRect_)) DisplayObjectContainer::render(painter);
    painter.popState();
}

}  // namespace pf
