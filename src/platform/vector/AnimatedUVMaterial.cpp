/*
 * Scrolls a repeating texture by deriving a UV offset from speed and the main juggler's elapsed
 * time whenever uniforms are applied. No offset is stored, so a speed change also shifts the
 * current offset.
 */
#include "platform/vector/AnimatedUVMaterial.h"

#include <cmath>

#include "platform/anim/Juggler.h"
#include "platform/render/GL.h"
#include "platform/vector/VectorShaders.h"

namespace pf {

AnimatedUVMaterial::AnimatedUVMaterial(std::shared_ptr<Texture> texture, double uSpeed, double vSpeed)
    : Material(VectorShaders::scrollingVertex(), VectorShaders::repeatingTextureFragment()),
      uSpeed_(0.0),
      vSpeed_(0.0),
      clock_(&Juggler::main()) {
    setSpeed(uSpeed, vSpeed);
    setTexture(0, std::move(texture));
    setPremultipliedAlpha(true);
}

void AnimatedUVMaterial::setSpeed(double u, double v) {
    // An infinite or NaN speed would make fmod return NaN, so it counts as standing still.
    uSpeed_ = std::isfinite(u) ? u : 0.0;
    vSpeed_ = std::isfinite(v) ? v : 0.0;
}

// Kept within one repeat, so the offset stays precise however long the game runs.
double AnimatedUVMaterial::uOffset() const { return std::fmod(uSpeed_ * clock_->elapsedTime(), 1.0); }
// fmod keeps the sign: a speed of -0.3 after 5 seconds gives -0.5.
double AnimatedUVMaterial::vOffset() const { return std::fmod(vSpeed_ * clock_->elapsedTime(), 1.0); }

void AnimatedUVMaterial::applyUniforms(ShaderProgram& program) {
    const int offset = program.uniformLocation("u_uvOffset");
    // A negative location means the program has no such uniform. glUniform calls write to the
    // program in use, so this one must be current.
    if (offset >= 0) glUniform2f(offset, float(uOffset()), float(vOffset()));
    const int region = program.uniformLocation("u_region");
    if (region >= 0) {
        float r[4] = {0, 0, 1, 1};
        if (const auto& tex = texture(0)) {
            const Point a = tex->rootUV(0, 0), b = tex->rootUV(1, 1);
            r[0] = float(a.x);
            r[1] = float(a.y);
            // The region is an origin and an extent: corners at 0.25 and 0.75 give 0.25 and 0.5.
            r[2] = float(b.x - a.x);
            r[3] = float(b.y - a.y);
        }
        glUniform4fv(region, 1, r);
    }
}

}  // namespace pf
