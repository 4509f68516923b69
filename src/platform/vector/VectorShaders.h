#pragma once
// The shaders of the vector-path facility, beside the standard ones of the renderer: the
// anti-aliased stroke fragment shader, which fades a stroke towards its two edges using the
// across coordinate that StrokeBuilder writes, and the pair that scrolls a repeating texture along
// a stroke. Shaders are plain text and are shared; the renderer rebuilds their programs after a
// lost context.
#include <memory>

#include "platform/render/Shader.h"

namespace pf {

class VectorShaders {
public:
    // Fades the stroke over the outer `feather` part of each half (1: the whole half fades, a soft
    // shadow; small values: a crisp edge), the fade raised to the power `falloff` (below 1 fuller,
    // above 1 thinner). One shared shader per pair of values.
    static std::shared_ptr<Shader> antiAliasedStroke(double feather, double falloff);

    // The crisp edge that strokes get when their material names no shader of its own.
    static const std::shared_ptr<Shader>& defaultStroke();

    // Vertex shader that moves texture coordinates by the uniform u_uvOffset.
    static const std::shared_ptr<Shader>& scrollingVertex();
    // Fragment shader that repeats a texture region (uniform u_region: offset and size in the root
    // texture) along u, clamps it across v, and multiplies it by the vertex colour.
    static const std::shared_ptr<Shader>& repeatingTextureFragment();
};

}  // namespace pf
