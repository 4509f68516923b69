#pragma once
// Sends one batch (Batch.h) to the GPU as one draw call on the current target: the target's
// points map onto clip space (rows bottom-up for the back buffer, top-down for a framebuffer, so
// that a render texture samples like a loaded image), the key's textures are bound to their slots,
// a material with uniforms of its own sets them, the blend mode is applied unless the painter
// decided the batch draws unblended, the clip becomes the scissor (TargetPixels), and the vertices
// go as client-side arrays. It decides nothing about what is drawn: that is the painter's.
//
// A new vertex attribute: add it to BatchVertex and enable it here in the order of the attribute
// names in Shader.h.
#include "platform/render/Batch.h"
#include "platform/render/Painter.h"

#include <vector>

namespace pf {

class BatchDraw {
public:
    struct Call {
        const BatchKey& key;
        Material* material = nullptr;  // the batch's first material, whose uniforms it applies
        const std::vector<BatchVertex>& vertices;
        const std::vector<uint16_t>& indices;
        const Painter::Target& target;
        bool unblended = false;
    };
    // Whether it drew (false when the program could not be used).
    static bool draw(const Call& call);
};

}  // namespace pf
