#pragma once
// The stencil side of masks: how many masks are open on the current render target (each one drawn
// into the stencil buffer adds 1 where it covers), and the stencil test that follows from it. A
// maskee draws only where the stencil equals the depth of the masks open around it; a mask's shape
// is drawn (colour writes off) where the stencil equals the depth outside it, adding 1 going in and
// taking 1 away coming out. Depth 0 turns the test off.
//
// Render targets nest, and each has its own stencil buffer: entering one starts at depth 0, leaving
// it returns to the outer target's depth, whose test apply() turns on again. The painter owns one;
// a new use of the stencil (another kind of mask) adds its pass here, next to beginPass/endPass.
#include <vector>

namespace pf {

class StencilMasks {
public:
    void enterTarget();
    void leaveTarget();
    // Sets the stencil test for the open masks (after a target is bound).
    void apply() const;
    // Around drawing a mask's shape into the stencil: beginPass sets the test and turns colour
    // writes off, endPass turns them on and moves to the new depth.
    void beginPass(bool erase) const;
    void endPass(bool erase);
    // A frame starts with no open masks and no target.
    void clear();

private:
    int depth_ = 0;
    std::vector<int> savedDepths_;  // per outer target
};

}  // namespace pf
