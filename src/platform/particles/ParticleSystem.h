#pragma once
// A particle effect on the display list: the simulation of a ".pex" description drawn as one mesh of
// textured quads, so a whole effect is one batch. It takes its time from the animation clock: start()
// puts it on the main juggler (unless it already runs on one) and it leaves that juggler by itself
// when its emission has ended and its last particle died. Emitter position, speed, spread and colours
// can be changed while it runs. It never takes touches. Owned by whoever made it (the engine's
// particle registry keeps one per effect name).
#include "platform/anim/Animatable.h"
#include "platform/display/Mesh.h"
#include "platform/particles/ParticleSimulation.h"

#include <limits>
#include <memory>

namespace pf {

class Texture;

class ParticleSystem : public Mesh, public Animatable {
public:
    // A null texture draws with the shared placeholder.
    ParticleSystem(ParticleConfig config, std::shared_ptr<Texture> texture);

    // Emits for duration seconds; below 0 until stop(). Without an argument: the description's own.
    void start(double duration);
    void start() { start(simulation_.config().duration); }
    void stop(bool clearParticles = false);
    bool isEmitting() const { return simulation_.isEmitting(); }

    double emitterX() const { return simulation_.emitterX(); }
    double emitterY() const { return simulation_.emitterY(); }
    void setEmitterX(double x) { simulation_.setEmitterPosition(x, simulation_.emitterY()); }
    void setEmitterY(double y) { simulation_.setEmitterPosition(simulation_.emitterX(), y); }
    void setEmitterPosition(double x, double y) { simulation_.setEmitterPosition(x, y); }

    // Running changes: speed, spread (the angle's variance, radians) and colours.
    void setSpeed(double speed, double variance);
    void setSpread(double angleVariance) { simulation_.config().angleVariance = angleVariance; }
    void setStartColor(const ParticleColor& color, const ParticleColor& variance);
    void setEndColor(const ParticleColor& color, const ParticleColor& variance);
    ParticleConfig& config() { return simulation_.config(); }

    ParticleSimulation& simulation() { return simulation_; }
    int numParticles() const { return simulation_.numParticles(); }
    int capacity() const { return simulation_.capacity(); }

    void advanceTime(double seconds) override;
    // Every frame while it emits or shows particles.
    double secondsUntilDue() const override {
        return isEmitting() || numParticles() > 0 ? 0.0 : std::numeric_limits<double>::infinity();
    }
    DisplayObject* hitTest(const Point&) override { return nullptr; }

private:
    void rebuildMesh();

    ParticleSimulation simulation_;
    std::vector<MeshVertex> vertexBuffer_;
    std::vector<uint16_t> indexBuffer_;
};

}  // namespace pf
