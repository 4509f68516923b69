#pragma once
// The stroke material whose texture scrolls along the stroke: a repeating texture (slot 0),
// multiplied by the vertex colour, moved every frame by uSpeed texture lengths per second along the
// stroke and vSpeed across it. Its time is the elapsed time of the main animation clock, so a test
// that steps frames sees the same offset every run. Its own uniforms keep it out of other batches.
#include <memory>

#include "platform/render/Material.h"

namespace pf {

class Juggler;

class AnimatedUVMaterial : public Material {
public:
    explicit AnimatedUVMaterial(std::shared_ptr<Texture> texture, double uSpeed = 2.0, double vSpeed = 0.0);

    double uSpeed() const { return uSpeed_; }
    double vSpeed() const { return vSpeed_; }
    void setSpeed(double u, double v);

    // The clock the offset follows (the main one unless told otherwise; a test may pass its own).
    void setClock(Juggler* clock) { clock_ = clock; }

    // The texture offset at this moment.
    double uOffset() const;
    double vOffset() const;

    bool hasUniforms() const override { return true; }
    void applyUniforms(ShaderProgram& program) override;
    bool changesEveryFrame() const override { return uSpeed_ != 0.0 || vSpeed_ != 0.0; }

private:
    double uSpeed_;
    double vSpeed_;
    Juggler* clock_;
};

}  // namespace pf
