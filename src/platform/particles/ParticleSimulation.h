#pragma once
// The moving part of a particle effect, apart from drawing: a pool of particles, as large as the
// description's maximum and stored as it first fills, that the emitter fills at its emission rate
// while it runs, each moved by the gravity or radial rules of its description and retired at the
// end of its life. Particle systems step it by the animation clock's time; tests step it directly.
// Its own random source is seeded from pf::Random when it is made, so effects never shift the
// game's own sequence of random numbers.
#include "platform/particles/ParticleConfig.h"

#include <functional>
#include <random>
#include <vector>

namespace pf {

struct Particle {
    double x = 0, y = 0;
    double startX = 0, startY = 0;
    double velocityX = 0, velocityY = 0;
    double radialAcceleration = 0, tangentialAcceleration = 0;
    double emitRadius = 0, emitRadiusDelta = 0;
    double emitRotation = 0, emitRotationDelta = 0;
    double rotation = 0, rotationDelta = 0;
    double size = 0, sizeDelta = 0;
    ParticleColor color, colorDelta{0, 0, 0, 0};
    double currentTime = 0, totalTime = 0;
};

class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleConfig config);

    // The options in use; speed, spread, colours, gravity and the rest may be changed while running.
    ParticleConfig& config() { return config_; }
    const ParticleConfig& config() const { return config_; }

    // Emits for duration seconds, or without end when duration is below 0 (the default: the
    // description's own duration).
    void start(double duration);
    void start() { start(config_.duration); }
    // Stops emitting; live particles finish their lives unless clear is set.
    void stop(bool clear = false);
    bool isEmitting() const { return emissionTime_ > 0; }

    // Where new particles are born, in the system's own coordinates (the description's source
    // position until set).
    double emitterX() const { return emitterX_; }
    double emitterY() const { return emitterY_; }
    void setEmitterPosition(double x, double y) {
        emitterX_ = x;
        emitterY_ = y;
    }
    // Particles per second (maxParticles over the lifespan unless set).
    double emissionRate() const { return emissionRate_; }
    void setEmissionRate(double rate) { emissionRate_ = rate > 0 ? rate : 0; }

    // Moves every particle on, retires the dead ones and emits new ones.
    void advanceTime(double seconds);

    int numParticles() const { return numParticles_; }
    // The most particles alive at once (the description's maximum). Their storage grows as they are
    // born: a system that never emits, as most of the game's registered ones until their moment,
    // holds none.
    int capacity() const { return capacity_; }
    size_t storedParticles() const { return particles_.size(); }
    const Particle& particle(int i) const { return particles_[size_t(i)]; }

    // Called once when the emitter has stopped by itself and the last particle died.
    void setOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }

    void seed(uint32_t seed) { rng_.seed(seed); }

private:
    double spread();  // uniform in [-1, 1]
    void initParticle(Particle& p);
    void advanceParticle(Particle& p, double seconds) const;
    void grow();

    ParticleConfig config_;
    int capacity_ = 0;
    std::vector<Particle> particles_;
    int numParticles_ = 0;
    double emissionRate_ = 0;
    double emissionTime_ = 0;
    double frameTime_ = 0;
    double emitterX_ = 0, emitterY_ = 0;
    std::mt19937 rng_;
    std::function<void()> onComplete_;
};

}  // namespace pf
