#pragma once
// What the painter gathers into one draw call. Meshes share a batch while their keys are equal:
// the same program, the same root textures in the four slots, the same material when it has
// uniforms of its own, the same blend mode and alpha kind, and the same clip (or none). A batch's
// vertices are already placed in target points with the state's and material's colour and alpha
// folded in (premultiplied when the key says so), so the draw needs no per-mesh uniforms.
//
// A new reason to break a batch (some per-draw GL state): add it to the key and to operator==,
// and have BatchDraw set it.
#include "platform/display/Rectangle.h"
#include "platform/render/BlendMode.h"

#include <cstdint>

namespace pf {

class ShaderProgram;
class ConcreteTexture;
class Material;

struct BatchKey {
    const ShaderProgram* program = nullptr;
    const ConcreteTexture* textures[4] = {nullptr, nullptr, nullptr, nullptr};
    const Material* uniformOwner = nullptr;
    Blend blend = Blend::Normal;
    bool premultiplied = true;
    bool clipped = false;
    Rectangle clip;
    bool operator==(const BatchKey& o) const;
};

struct BatchVertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

}  // namespace pf
