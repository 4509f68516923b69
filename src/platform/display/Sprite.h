#pragma once
// The plain container of the display list. It may clip its children to a rectangle of its own
// space (a scissor on the GPU; inside rotated parents the clip is the axis-aligned bounds of the
// rotated rectangle).
#include "platform/display/DisplayObjectContainer.h"

#include <optional>

namespace pf {

class Sprite : public DisplayObjectContainer {
public:
    const std::optional<Rectangle>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rectangle> rect) {
        clipRect_ = rect;
        setRequiresRedraw();
    }

    Rectangle bounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(const Point& local) override;
    void render(Painter& painter) override;

private:
    std::optional<Rectangle> clipRect_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace pf
