/*
 * Decides whether a mask can be a clip rectangle, and keeps the answers on a stack, so open and
 * close must be paired and nested.
 */
#include "platform/render/MaskClips.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Quad.h"
#include "platform/render/Material.h"

#include <typeinfo>

namespace pf {

namespace {

bool isPlainRectangle(const DisplayObject& mask, const Matrix& placement) {
    // The exact type is compared, since a class derived from Quad may draw something other than
    // its bounds.
    if (typeid(mask) != typeid(Quad) || mask.mask()) return false;
    const auto& quad = static_cast<const Quad&>(mask);
    if (quad.texture() || (quad.material() && quad.material()->texture(0))) return false;
    return placement.isAxisAligned();
}

}  // namespace

bool MaskClips::open(const DisplayObject& mask, const Matrix& placement, Painter::State& state, bool allowed) {
    const bool clip = allowed && isPlainRectangle(mask, placement);
    asClips_.push_back(clip);
    if (!clip) return false;
    Rectangle r = placement.transformRect(static_cast<const Quad&>(mask).localBounds());
    // Inside an outer clip only the overlap remains, so a nested mask cannot widen it.
    if (state.clipped) r = r.intersection(state.clip);
    state.clipped = true;
    state.clip = r;
    return true;
}

bool MaskClips::close() {
    if (asClips_.empty()) return false;
    const bool clip = asClips_.back();
    asClips_.pop_back();
    return clip;
}

}  // namespace pf
