#pragma once
// Masks that the painter turns into clips: a mask that is an untextured Quad (no texture of its own
// or in its material, no mask of its own) placed upright on the target covers exactly the rectangle
// of its placed bounds, so narrowing the maskee's clip to that rectangle (the scissor test) shows
// the same pixels as the two stencil passes, without drawing the mask at all. Any other mask, or
// any mask while drawing is plain (DrawingShortcuts), goes through the stencil.
//
// It keeps, per open mask, innermost last, whether that mask became a clip, so that closing it
// knows whether a stencil pass must take it out again; a clip ends with the state the container
// pops. A new kind of mask that is a plain rectangle (a textured quad with an opaque texture, say):
// widen the test in open and add its case to tests/platform/render/DrawingShortcutsTest.cpp.
#include "platform/display/Matrix.h"
#include "platform/render/Painter.h"

#include <vector>

namespace pf {

class DisplayObject;

class MaskClips {
public:
    // Opens a mask placed so on the target: when it is a plain rectangle and allowed, narrows the
    // state's clip to it and returns true; otherwise returns false and the stencil must draw it.
    bool open(const DisplayObject& mask, const Matrix& placement, Painter::State& state, bool allowed);
    // Closes the innermost open mask: whether it was a clip (false when none is open).
    bool close();
    void clear() { asClips_.clear(); }

private:
    std::vector<bool> asClips_;
};

}  // namespace pf
