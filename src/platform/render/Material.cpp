/*
 * Each setter that stores a value then requests a redraw; a null program, a slot out of range or a
 * non-finite alpha is replaced or refused before that.
 */
#include "platform/render/Material.h"

#include "platform/display/Stage.h"

#include "platform/support/Log.h"

#include <algorithm>
#include <cmath>

namespace pf {

// A null program becomes the vertex-colour one, as in setProgram, so a material made with no
// arguments can be drawn.
Material::Material(std::shared_ptr<ShaderProgram> program)
    : program_(program ? std::move(program) : ShaderProgram::vertexColor()) {}

Material::Material(const std::shared_ptr<Shader>& vertex, const std::shared_ptr<Shader>& fragment)
    : program_(ShaderProgram::get(vertex, fragment)) {}

std::shared_ptr<Material> Material::vertexColor() {
    return std::make_shared<Material>(ShaderProgram::vertexColor());
}

std::shared_ptr<Material> Material::textured(std::shared_ptr<Texture> texture) {
    auto m = std::make_shared<Material>(ShaderProgram::texture());
    m->setTexture(0, std::move(texture));
    return m;
}

void Material::setProgram(std::shared_ptr<ShaderProgram> program) {
    program_ = program ? std::move(program) : ShaderProgram::vertexColor();
    Stage::requestRedrawEverywhere();
}

void Material::setShaders(const std::shared_ptr<Shader>& vertex, const std::shared_ptr<Shader>& fragment) {
    program_ = ShaderProgram::get(vertex, fragment);
    Stage::requestRedrawEverywhere();
}

const std::shared_ptr<Texture>& Material::texture(int slot) const {
    // The result is a reference, so a slot out of range needs an empty pointer that outlives the
    // call.
    static const std::shared_ptr<Texture> none;
    return slot >= 0 && slot < kTextureSlots ? textures_[slot] : none;
}

void Material::setTexture(int slot, std::shared_ptr<Texture> texture) {
    if (slot < 0 || slot >= kTextureSlots) {
        log("Material texture slot " + std::to_string(slot) + " does not exist");
        return;
    }
    textures_[slot] = std::move(texture);
    Stage::requestRedrawEverywhere();
}

void Material::setColor(uint32_t rgb) {
    // Only the low 24 bits are kept: 0xff336699 is stored as 0x336699, and the top byte does not
    // reach alpha_.
    color_ = rgb & 0xffffff;
    Stage::requestRedrawEverywhere();
}

void Material::setAlpha(double a) {
    // NaN would pass through clamp, so a value that is not finite becomes 1; 1.5 also becomes 1,
    // and -0.2 becomes 0.
    alpha_ = std::isfinite(a) ? std::clamp(a, 0.0, 1.0) : 1.0;
    Stage::requestRedrawEverywhere();
}

void Material::setPremultipliedAlpha(bool v) {
    premultiplied_ = v;
    Stage::requestRedrawEverywhere();
}

}  // namespace pf
