#pragma once
// A vertex and a fragment shader linked on the GPU. Programs are interned by their pair of
// shaders, so every material made of the same two shaders shares one program and the batcher can
// compare programs by pointer. The GL program is built at first use and again after a lost
// context; a shader that does not compile is logged and the program falls back to the
// vertex-colour program, so nothing crashes.
//
// The driver's shader compiler keeps its own state between compiles (under a software driver
// several MB of built-in function definitions). The application calls settleCompiler() after each
// step's work and the painter at the end of each frame: when programs were made or built since the
// last call, every program not yet built is built then, together, and the compiler is released. So
// a screen's programs compile in the step that made the screen, not in its first frame, and the
// compiler is loaded only while they do; the rebuild after a lost context does the same.
#include "platform/render/GpuResource.h"
#include "platform/render/Shader.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace pf {

class ShaderProgram : public GpuResource {
public:
    // The one program of these two shaders.
    static std::shared_ptr<ShaderProgram> get(const std::shared_ptr<Shader>& vertex,
                                              const std::shared_ptr<Shader>& fragment);
    // Standard vertex shader with the vertex-colour, texture or texture-mask fragment shader.
    static const std::shared_ptr<ShaderProgram>& vertexColor();
    static const std::shared_ptr<ShaderProgram>& texture();
    static const std::shared_ptr<ShaderProgram>& textureMask();

    ShaderProgram(std::shared_ptr<Shader> vertex, std::shared_ptr<Shader> fragment);
    ~ShaderProgram() override;

    const std::shared_ptr<Shader>& vertexShader() const { return vertex_; }
    const std::shared_ptr<Shader>& fragmentShader() const { return fragment_; }
    std::string name() const { return vertex_->name() + "+" + fragment_->name(); }

    // Renderer only: builds the program if needed and makes it current; false when it failed.
    bool use();
    // Whether the GL program exists (built and linked in the current context).
    bool built() const { return program_ != 0; }
    // The application after a step's work and the painter after a frame: see the rule above.
    static void settleCompiler();
    // The location of a uniform of the current GL program (cached), -1 when it has none.
    int uniformLocation(const std::string& uniform);

    void forgetContext() override;

private:
    bool build();

    std::shared_ptr<Shader> vertex_;
    std::shared_ptr<Shader> fragment_;
    unsigned program_ = 0;
    bool failed_ = false;
    std::unordered_map<std::string, int> uniforms_;
};

}  // namespace pf
