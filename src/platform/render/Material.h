#pragma once
// How a mesh is coloured: a shader program (vertex + fragment shader), up to four textures, a
// colour and an alpha that multiply the mesh's vertex colours, and whether colours are
// premultiplied (they are everywhere in this game). A material is shared by the meshes that use
// it and is held by them through shared pointers.
//
// Batching: the program is interned per shader pair and textures are compared by their root, so
// two meshes with equal programs, textures, blend mode and clip share a draw call even with
// different materials; colour and alpha are folded into the vertices. A material with uniforms of
// its own (a subclass that overrides hasUniforms and applyUniforms, such as a scrolling stroke)
// only batches with meshes of the very same material object.
//
// A new kind of material: make the shaders with Shader::vertex / Shader::fragment (the attribute
// and varying names are in Shader.h), take ShaderProgram::get(vs, fs), and create a Material of
// it, or subclass Material for extra uniforms (and changesEveryFrame when they follow the clock). Programs rebuild themselves after a lost context;
// nothing needs to be registered again.
#include "platform/render/Shader.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Texture.h"

#include <array>
#include <cstdint>
#include <memory>

namespace pf {

class Material {
public:
    static constexpr int kTextureSlots = 4;

    explicit Material(std::shared_ptr<ShaderProgram> program = nullptr);
    Material(const std::shared_ptr<Shader>& vertex, const std::shared_ptr<Shader>& fragment);
    virtual ~Material() = default;

    static std::shared_ptr<Material> create(const std::shared_ptr<Shader>& vertex,
                                            const std::shared_ptr<Shader>& fragment) {
        return std::make_shared<Material>(vertex, fragment);
    }
    // Standard vertex shader with the vertex-colour or the texture fragment shader.
    static std::shared_ptr<Material> vertexColor();
    static std::shared_ptr<Material> textured(std::shared_ptr<Texture> texture);

    const std::shared_ptr<ShaderProgram>& program() const { return program_; }
    void setProgram(std::shared_ptr<ShaderProgram> program);
    // Replaces the shaders (after a lost context the game makes its shaders anew and sets them).
    void setShaders(const std::shared_ptr<Shader>& vertex, const std::shared_ptr<Shader>& fragment);

    const std::shared_ptr<Texture>& texture(int slot = 0) const;
    void setTexture(int slot, std::shared_ptr<Texture> texture);

    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb);
    double alpha() const { return alpha_; }
    void setAlpha(double a);
    bool premultipliedAlpha() const { return premultiplied_; }
    void setPremultipliedAlpha(bool v);

    // Uniforms beyond the standard ones; when true, batches break at this material.
    virtual bool hasUniforms() const { return false; }
    // Sets them on the program, which is current when this runs.
    virtual void applyUniforms(ShaderProgram& program) {}
    // True for a material that looks different on every frame (one that follows the clock): a
    // frame that draws it asks for the next one. Changes through the setters above ask for a frame
    // by themselves.
    virtual bool changesEveryFrame() const { return false; }

private:
    std::shared_ptr<ShaderProgram> program_;
    std::array<std::shared_ptr<Texture>, kTextureSlots> textures_;
    uint32_t color_ = 0xffffff;
    double alpha_ = 1.0;
    bool premultiplied_ = true;
};

}  // namespace pf
