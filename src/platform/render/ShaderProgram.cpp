/*
 * Compiles and links shader pairs and keeps one live program per pair. get() only registers a
 * program; the GL work happens in build(), reached from use() or, for the programs still waiting,
 * from settleCompiler(). The map holds weak pointers, so it keeps no program alive, and two flags
 * tell settleCompiler() whether there is anything to build or release. A program whose build
 * failed passes use() and uniformLocation() on to the vertex-colour program until forgetContext()
 * clears the failure.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/render/GL.h"
#include "platform/support/Log.h"

#include <map>
#include <utility>
#include <vector>

namespace pf {

namespace {

GLuint compile(GLenum kind, const Shader& shader) {
    GLuint id = glCreateShader(kind);
    const char* src = shader.source().c_str();
    glShaderSource(id, 1, &src, nullptr);
    glCompileShader(id);
    GLint ok = 0;
    glGetShaderiv(id, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[1024] = {0};
        glGetShaderInfoLog(id, sizeof(info) - 1, nullptr, info);
        log("Shader \"" + shader.name() + "\" does not compile: " + info);
        glDeleteShader(id);
        return 0;
    }
    return id;
}

using ProgramKey = std::pair<const Shader*, const Shader*>;

std::map<ProgramKey, std::weak_ptr<ShaderProgram>>& interned() {
    static std::map<ProgramKey, std::weak_ptr<ShaderProgram>> programs;
    return programs;
}

// Whether a program was compiled since the compiler was last released, and whether one was made.
bool& compiledSinceSettled() {
    static bool compiled = false;
    return compiled;
}
bool& madeSinceSettled() {
    static bool made = false;
    return made;
}

}  // namespace

void ShaderProgram::settleCompiler() {
    if (!compiledSinceSettled() && !madeSinceSettled()) return;
    madeSinceSettled() = false;
    std::vector<std::shared_ptr<ShaderProgram>> waiting;
    for (const auto& [key, weak] : interned())
        if (auto p = weak.lock(); p && !p->program_ && !p->failed_) waiting.push_back(std::move(p));
    for (const auto& p : waiting) p->failed_ = !p->build();
    // A program made and already dropped leaves nothing to build, so the compiler is released only
    // if build() ran, here or earlier in use().
    if (!compiledSinceSettled()) return;
    glReleaseShaderCompiler();
    compiledSinceSettled() = false;
}

std::shared_ptr<ShaderProgram> ShaderProgram::get(const std::shared_ptr<Shader>& vertex,
                                                  const std::shared_ptr<Shader>& fragment) {
    if (!vertex || !fragment) return vertexColor();
    // The key holds bare addresses. They stay valid while the program lives because it owns both
    // shaders, and its destructor removes the entry before it lets go of them.
    ProgramKey key{vertex.get(), fragment.get()};
    auto& map = interned();
    if (auto it = map.find(key); it != map.end())
        if (auto p = it->second.lock()) return p;
    auto program = std::make_shared<ShaderProgram>(vertex, fragment);
    map[key] = program;
    return program;
}

const std::shared_ptr<ShaderProgram>& ShaderProgram::vertexColor() {
    static const auto p = get(Shader::standardVertex(), Shader::vertexColorFragment());
    return p;
}

const std::shared_ptr<ShaderProgram>& ShaderProgram::texture() {
    static const auto p = get(Shader::standardVertex(), Shader::textureFragment());
    return p;
}

const std::shared_ptr<ShaderProgram>& ShaderProgram::textureMask() {
    static const auto p = get(Shader::standardVertex(), Shader::textureMaskFragment());
    return p;
}

ShaderProgram::ShaderProgram(std::shared_ptr<Shader> vertex, std::shared_ptr<Shader> fragment)
    : vertex_(std::move(vertex)), fragment_(std::move(fragment)) {
    madeSinceSettled() = true;
}

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
    auto& map = interned();
    // The last shared pointer is gone by now, so this program's own entry has expired; one that
    // has not expired belongs to a newer program of the same pair and must stay.
    auto it = map.find({vertex_.get(), fragment_.get()});
    if (it != map.end() && it->second.expired()) map.erase(it);
}

void ShaderProgram::forgetContext() {
    // The name is dropped without glDeleteProgram because it died with the context. Cached uniform
    // locations belong to the old link and could be wrong after a rebuild.
    program_ = 0;
    failed_ = false;
    uniforms_.clear();
}

bool ShaderProgram::build() {
    compiledSinceSettled() = true;
    GLuint vs = compile(GL_VERTEX_SHADER, *vertex_);
    GLuint fs = compile(GL_FRAGMENT_SHADER, *fragment_);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations take effect only at link time, so these calls must come before
    // glLinkProgram.
    glBindAttribLocation(p, 0, "a_position");
    glBindAttribLocation(p, 1, "a_texCoord");
    glBindAttribLocation(p, 2, "a_color");
    glLinkProgram(p);
    // Detached as well as deleted: a shader still attached lives on with its compiled form in the
    // driver for as long as the program does.
    glDetachShader(p, vs);
    glDetachShader(p, fs);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[1024] = {0};
        glGetProgramInfoLog(p, sizeof(info) - 1, nullptr, info);
        log("Shader program \"" + name() + "\" does not link: " + info);
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    // glUniform1i writes to the current program, so this one is made current first and stays so on
    // return. u_texture2 then reads unit 2; a sampler the shaders lack gives -1 and is passed
    // over.
    glUseProgram(p);
    for (int i = 0; i < 4; ++i) {
        GLint loc = glGetUniformLocation(p, ("u_texture" + std::to_string(i)).c_str());
        if (loc >= 0) glUniform1i(loc, i);
    }
    return true;
}

bool ShaderProgram::use() {
    if (!program_ && !failed_) failed_ = !build();
    if (failed_) {
        // The comparison stops the vertex-colour program from falling back to itself without end.
        if (this != vertexColor().get()) return vertexColor()->use();
        return false;
    }
    glUseProgram(program_);
    return true;
}

int ShaderProgram::uniformLocation(const std::string& uniform) {
    if (failed_) return this != vertexColor().get() ? vertexColor()->uniformLocation(uniform) : -1;
    if (!program_) return -1;
    auto it = uniforms_.find(uniform);
    if (it != uniforms_.end()) return it->second;
    int loc = glGetUniformLocation(program_, uniform.c_str());
    // A missing uniform's -1 is cached too, so the driver is asked once per name and build.
    uniforms_[uniform] = loc;
    return loc;
}

}  // namespace pf
