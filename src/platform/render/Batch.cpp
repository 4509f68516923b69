/*
 * Compares batch keys field by field; clip rectangles count only when both keys are clipped, so a
 * leftover rectangle never splits a batch.
 */
#include "platform/render/Batch.h"

namespace pf {

bool BatchKey::operator==(const BatchKey& o) const {
    return program == o.program && textures[0] == o.textures[0] && textures[1] == o.textures[1] &&
           textures[2] == o.textures[2] && textures[3] == o.textures[3] && uniformOwner == o.uniformOwner &&
           blend == o.blend && premultiplied == o.premultiplied && clipped == o.clipped &&
           (!clipped || clip == o.clip);
}

}  // namespace pf
