/*
 * Writes the GLSL text for vector strokes and keeps the resulting Shader objects in function-local
 * statics, so later calls share them. The vertex shader supplies v_texCoord and v_color, the two
 * varyings that both fragment shaders read.
 */
#include "platform/vector/VectorShaders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace pf {

std::shared_ptr<Shader> VectorShaders::antiAliasedStroke(double feather, double falloff) {
    // A NaN would pass through clamp unchanged and, as a map key, break the ordering the map
    // depends on. The lower limit of 0.01 keeps the shader's division by feather away from zero.
    feather = std::isfinite(feather) ? std::clamp(feather, 0.01, 1.0) : 0.5;
    falloff = std::isfinite(falloff) ? std::clamp(falloff, 0.05, 8.0) : 1.0;
    static std::map<std::pair<double, double>, std::shared_ptr<Shader>> shaders;
    auto& slot = shaders[{feather, falloff}];
    if (!slot) {
        char source[640];
        // edge is 0 on the centre line and 1 at both sides. With feather 0.35 and falloff 1, v =
        // 0.1 gives edge 0.8 and coverage 0.2 / 0.35 = 0.57.
        std::snprintf(source, sizeof source, R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    float edge = abs(clamp(v_texCoord.y, 0.0, 1.0) * 2.0 - 1.0);
    float coverage = pow(clamp((1.0 - edge) / %.4f, 0.0, 1.0), %.4f);
    gl_FragColor = v_color * coverage;
}
)",
                      feather, falloff);
        char name[64];
        std::snprintf(name, sizeof name, "antiAliasedStroke(%.4f,%.4f)", feather, falloff);
        slot = Shader::fragment(name, source);
    }
    return slot;
}

const std::shared_ptr<Shader>& VectorShaders::defaultStroke() {
    static const auto shader = antiAliasedStroke(0.35, 1.0);
    return shader;
}

const std::shared_ptr<Shader>& VectorShaders::scrollingVertex() {
    static const auto shader = Shader::vertex("scrollingUV", R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
uniform vec2 u_uvOffset;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord + u_uvOffset;
    v_color = a_color;
}
)");
    return shader;
}

const std::shared_ptr<Shader>& VectorShaders::repeatingTextureFragment() {
    // fract wraps inside the region, so u = 2.25 samples a quarter of the way across it; a
    // texture's own repeat mode would wrap over the whole root texture.
    static const auto shader = Shader::fragment("repeatingTexture", R"(
precision mediump float;
uniform sampler2D u_texture0;
uniform vec4 u_region;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec2 t = vec2(fract(v_texCoord.x), clamp(v_texCoord.y, 0.0, 1.0));
    gl_FragColor = texture2D(u_texture0, u_region.xy + t * u_region.zw) * v_color;
}
)");
    return shader;
}

}  // namespace pf
