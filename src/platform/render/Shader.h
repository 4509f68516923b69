#pragma once
// The GLSL ES 1.00 source of one vertex or fragment shader, by name. A Shader is only text; a
// ShaderProgram links a vertex and a fragment shader on the GPU and is rebuilt from them after a
// lost context. The standard shaders every material builds on live here.
//
// The vertex layout every program receives: attribute vec2 a_position (target points), vec2
// a_texCoord (coordinates in the root texture), vec4 a_color (premultiplied colour times alpha);
// uniform mat4 u_mvp; samplers u_texture0 to u_texture3. The standard vertex shader passes
// v_texCoord and v_color on to the fragment shader.
#include <memory>
#include <string>

namespace pf {

class Shader {
public:
    enum class Kind { Vertex, Fragment };

    Shader(Kind kind, std::string name, std::string source)
        : kind_(kind), name_(std::move(name)), source_(std::move(source)) {}

    static std::shared_ptr<Shader> vertex(std::string name, std::string source) {
        return std::make_shared<Shader>(Kind::Vertex, std::move(name), std::move(source));
    }
    static std::shared_ptr<Shader> fragment(std::string name, std::string source) {
        return std::make_shared<Shader>(Kind::Fragment, std::move(name), std::move(source));
    }

    Kind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    const std::string& source() const { return source_; }

    // The standard vertex shader, the vertex-colour and the texture fragment shaders (shared).
    static const std::shared_ptr<Shader>& standardVertex();
    static const std::shared_ptr<Shader>& vertexColorFragment();
    static const std::shared_ptr<Shader>& textureFragment();
    // Used while a mask is drawn into the stencil buffer: texels below half alpha are left out, so
    // an image masks by its shape.
    static const std::shared_ptr<Shader>& textureMaskFragment();

private:
    Kind kind_;
    std::string name_;
    std::string source_;
};

}  // namespace pf
