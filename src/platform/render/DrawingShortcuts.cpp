/*
 * Answers the painter's questions about what can be skipped, from the arguments and plain_ alone,
 * so the calls need no order.
 */
#include "platform/render/DrawingShortcuts.h"

namespace pf {

bool DrawingShortcuts::leavesOutside(const Rectangle& placed, const Rectangle& visibleArea) const {
    // For an area from x 0 to 100, a mesh starting at 100 is outside.
    const bool outside = placed.x >= visibleArea.right() || placed.right() <= visibleArea.x ||
                         placed.y >= visibleArea.bottom() || placed.bottom() <= visibleArea.y;
    return !plain_ && outside;
}

bool DrawingShortcuts::leavesOutTransparent(Blend blend, bool premultiplied, bool maskPass) const {
    // Multiply weighs the source by the destination's colour, not by alpha, so straight colours at
    // alpha 0 would still show.
    const bool straightSafe = blend == Blend::Normal || blend == Blend::Auto || blend == Blend::Add;
    return !plain_ && !maskPass && blend != Blend::None && (premultiplied || straightSafe);
}

bool DrawingShortcuts::covers(const Coverage& mesh) const {
    return !plain_ && !mesh.maskPass && mesh.fullAlpha && mesh.standardProgram && mesh.premultiplied &&
           (mesh.blend == Blend::Normal || mesh.blend == Blend::Auto || mesh.blend == Blend::None) &&
           mesh.opaqueTexture;
}

bool DrawingShortcuts::drawsUnblended(bool everyMeshCovers, Blend blend, bool maskPass) const {
    return !plain_ && (everyMeshCovers || blend == Blend::None) && !maskPass;
}

}  // namespace pf
