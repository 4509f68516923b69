/*
 * Computes the render targets for one frame from the stage's layout and the window's two sizes,
 * without drawing anything itself.
 */
#include "platform/app/StageFrame.h"

#include "platform/display/Stage.h"

namespace pf {

StageFrame StageFrame::of(const Stage& stage, const Window& window) {
    StageFrame frame;
    // Drawable pixels per window pixel: a 1440 pixel buffer in a 720 wide window gives 2, so a
    // viewport x of 10 becomes 20. A size of 0 gives 1.
    const double rx = window.width > 0 ? static_cast<double>(window.drawableWidth) / window.width : 1.0;
    const double ry = window.height > 0 ? static_cast<double>(window.drawableHeight) / window.height : 1.0;
    const Rectangle& vp = stage.viewport();
    Painter::Target& t = frame.target;
    t.framebuffer = 0;
    t.bufferWidth = window.drawableWidth;
    t.bufferHeight = window.drawableHeight;
    t.viewport = Rectangle(vp.x * rx, vp.y * ry, vp.width * rx, vp.height * ry);
    t.width = stage.stageWidth();
    t.height = stage.stageHeight();
    t.flipY = true;

    Matrix placement;
    DisplayObject* object = stage.backdropPlacement(placement);
    if (!object) return frame;
    const Rectangle area = stage.windowArea();
    Painter::Backdrop& b = frame.backdrop;
    b.object = object;
    b.modelview = placement;
    // Copied once t is complete, so the backdrop shares its framebuffer and flip; only the
    // viewport and the coordinate space differ.
    b.target = t;
    b.target.viewport = Rectangle(0, 0, t.bufferWidth, t.bufferHeight);
    b.target.width = area.width;
    b.target.height = area.height;
    for (const Stage::PlacedCover& cover : stage.barsCoverPlacements()) b.covers.push_back({cover.object, cover.placement});
    frame.hasBackdrop = true;
    return frame;
}

}  // namespace pf
