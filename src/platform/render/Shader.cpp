/*
 * Supplies the built-in shaders as function-local statics, so each is created at its first request
 * and the same pointer comes back afterwards. ShaderProgram keys its programs by shader address,
 * so a second instance of the same text would get a program of its own. Varyings link by name and
 * type, so changing one in a stage means changing it in the other.
 */
#include "platform/render/Shader.h"

namespace pf {

const std::shared_ptr<Shader>& Shader::standardVertex() {
    static const auto shader = vertex("standard", R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_mvp * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)");
    return shader;
}

const std::shared_ptr<Shader>& Shader::vertexColorFragment() {
    static const auto shader = fragment("vertexColor", R"(
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)");
    return shader;
}

const std::shared_ptr<Shader>& Shader::textureFragment() {
    static const auto shader = fragment("texture", R"(
precision mediump float;
uniform sampler2D u_texture0;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture0, v_texCoord) * v_color;
}
)");
    return shader;
}

const std::shared_ptr<Shader>& Shader::textureMaskFragment() {
    // The tint in v_color is ignored and the cut is hard: alpha 0.49 is dropped, 0.5 is kept.
    static const auto shader = fragment("textureMask", R"(
precision mediump float;
uniform sampler2D u_texture0;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    vec4 c = texture2D(u_texture0, v_texCoord);
    if (c.a < 0.5) discard;
    gl_FragColor = c;
}
)");
    return shader;
}

}  // namespace pf
