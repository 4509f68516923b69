/*
 * Moves a pool of particles through time. Each step first advances and retires the live ones, then
 * emits those due in that step. Live particles fill the front of the storage up to numParticles_,
 * and the slots behind them are reused for later births. A birth draws random start and end values
 * and turns their difference into a change per second, which each later step adds. emissionTime_
 * holds the emission time left, and frameTime_ carries the part of an emission interval from one
 * step to the next.
 */
#include "platform/particles/ParticleSimulation.h"

#include "platform/support/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pf {

namespace {
// Taking a step's seconds from infinity leaves infinity, so endless emission needs no case of its
// own in the countdown.
constexpr double kForever = std::numeric_limits<double>::infinity();
double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }
}  // namespace

// config_ is declared first and so is filled first; the other members read it, not the moved-from
// argument. Capacity, rate and emitter position are copies, so changing those options in config()
// later does not alter them.
ParticleSimulation::ParticleSimulation(ParticleConfig config)
    : config_(std::move(config)),
      capacity_(std::clamp(config_.maxParticles, 0, ParticleConfig::kMaxCapacity)),
      emissionRate_(config_.emissionRate()),
      emitterX_(config_.sourceX),
      emitterY_(config_.sourceY),
      rng_(uint32_t(Random::intRange(0, int64_t(1) << 32))) {}

// Called only with every stored slot live and the count below capacity_. Adding a slot can move
// the storage, so references to particles taken earlier must not be used afterwards.
void ParticleSimulation::grow() {
    // Doubling keeps the copies few; the storage never passes the description's maximum.
    const size_t room = std::min(size_t(capacity_), std::max<size_t>(16, particles_.size() * 2));
    particles_.reserve(room);
    particles_.emplace_back();
}

// A duration of 0 leaves a running emission as it is; other values replace the time left and do
// not add to it.
void ParticleSimulation::start(double duration) {
    if (duration == 0) return;
    emissionTime_ = duration < 0 ? kForever : duration;
}

void ParticleSimulation::stop(bool clear) {
    emissionTime_ = 0;
    // Only the count drops; the slots stay stored for the next births.
    if (clear) numParticles_ = 0;
}

// Each call takes the next number from rng_, so adding, dropping or reordering calls changes what
// a given seed produces.
double ParticleSimulation::spread() {
    return std::uniform_real_distribution<double>(-1.0, 1.0)(rng_);
}

// Sets every field of a particle that will live, so a reused slot needs no clearing first.
void ParticleSimulation::initParticle(Particle& p) {
    const ParticleConfig& c = config_;
    const double life = c.lifespan + c.lifespanVariance * spread();
    p.currentTime = 0;
    p.totalTime = life > 0 ? life : 0;
    // A large variance can leave no life: 1 + 2 * -0.75 is -0.5. Returning here keeps the
    // divisions by life below valid, and advanceTime discards the particle by its totalTime of 0.
    if (life <= 0) return;

    p.x = emitterX_ + c.sourceVarianceX * spread();
    p.y = emitterY_ + c.sourceVarianceY * spread();
    // The centre for radial and tangential acceleration is the emitter's position without the
    // scatter, kept per particle so that moving the emitter later does not shift it.
    p.startX = emitterX_;
    p.startY = emitterY_;

    const double angle = c.angle + c.angleVariance * spread();
    const double speed = c.speed + c.speedVariance * spread();
    p.velocityX = speed * std::cos(angle);
    p.velocityY = speed * std::sin(angle);

    const double startRadius = c.maxRadius + c.maxRadiusVariance * spread();
    const double endRadius = c.minRadius + c.minRadiusVariance * spread();
    p.emitRadius = startRadius;
    // From a radius of 100 to 20 over 2 s this is -40 per second.
    p.emitRadiusDelta = (endRadius - startRadius) / life;
    p.emitRotation = angle;
    p.emitRotationDelta = c.rotatePerSecond + c.rotatePerSecondVariance * spread();

    p.radialAcceleration = c.radialAcceleration + c.radialAccelerationVariance * spread();
    p.tangentialAcceleration = c.tangentialAcceleration + c.tangentialAccelerationVariance * spread();

    const double startSize = std::max(0.1, c.startSize + c.startSizeVariance * spread());
    const double endSize = std::max(0.1, c.endSize + c.endSizeVariance * spread());
    p.size = startSize;
    p.sizeDelta = (endSize - startSize) / life;

    // Both ends are clamped before the change per second is taken, so the fade runs between two
    // valid colours.
    const auto pick = [this](const ParticleColor& base, const ParticleColor& var) {
        ParticleColor out;
        out.r = clamp01(base.r + var.r * spread());
        out.g = clamp01(base.g + var.g * spread());
        out.b = clamp01(base.b + var.b * spread());
        out.a = clamp01(base.a + var.a * spread());
        return out;
    };
    p.color = pick(c.startColor, c.startColorVariance);
    const ParticleColor end = pick(c.endColor, c.endColorVariance);
    p.colorDelta = {(end.r - p.color.r) / life, (end.g - p.color.g) / life, (end.b - p.color.b) / life,
                    (end.a - p.color.a) / life};

    const double startRotation = c.startRotation + c.startRotationVariance * spread();
    const double endRotation = c.endRotation + c.endRotationVariance * spread();
    p.rotation = startRotation;
    p.rotationDelta = (endRotation - startRotation) / life;
}

void ParticleSimulation::advanceParticle(Particle& p, double seconds) const {
    // A particle with 0.2 s left moves only 0.2 s in a step of 0.5 s, so its values do not run
    // past their end values.
    const double dt = std::min(seconds, p.totalTime - p.currentTime);
    if (dt <= 0) return;
    p.currentTime += dt;

    if (config_.emitterType == ParticleConfig::EmitterType::Radial) {
        // The particle circles the emitter while its radius moves from the start to the end radius.
        p.emitRotation += p.emitRotationDelta * dt;
        p.emitRadius += p.emitRadiusDelta * dt;
        // The position is computed afresh from angle and radius around the emitter's present
        // place, so live particles follow a moved emitter and the scatter at birth has no effect
        // here. Angle 0 with radius 50 lies at emitterX_ - 50.
        p.x = emitterX_ - std::cos(p.emitRotation) * p.emitRadius;
        p.y = emitterY_ - std::sin(p.emitRotation) * p.emitRadius;
    } else {
        const double dx = p.x - p.startX;
        const double dy = p.y - p.startY;
        // The floor avoids dividing by zero at the centre, where the direction becomes (0, 0) and
        // both accelerations vanish.
        const double dist = std::max(std::sqrt(dx * dx + dy * dy), 0.01);
        const double ux = dx / dist, uy = dy / dist;
        // Radial acceleration pushes away from the birth point, tangential acceleration turns
        // the particle around it.
        const double radialX = ux * p.radialAcceleration, radialY = uy * p.radialAcceleration;
        // The outward direction turned by a quarter: (1, 0) becomes (0, 1).
        const double tangentX = -uy * p.tangentialAcceleration, tangentY = ux * p.tangentialAcceleration;
        // Velocity changes before position: from rest, a gravity of 100 over 0.1 s gives a
        // velocity of 10 and a move of 1. Gravity is read from the options at each step, so a
        // change reaches live particles.
        p.velocityX += dt * (config_.gravityX + radialX + tangentX);
        p.velocityY += dt * (config_.gravityY + radialY + tangentY);
        p.x += p.velocityX * dt;
        p.y += p.velocityY * dt;
    }
    p.size = std::max(0.0, p.size + p.sizeDelta * dt);
    p.rotation += p.rotationDelta * dt;
    p.color.r += p.colorDelta.r * dt;
    p.color.g += p.colorDelta.g * dt;
    p.color.b += p.colorDelta.b * dt;
    p.color.a += p.colorDelta.a * dt;
}

void ParticleSimulation::advanceTime(double seconds) {
    if (seconds <= 0) return;
    // Noted before anything changes, so a simulation already idle does not report its end again.
    const bool hadWork = numParticles_ > 0 || emissionTime_ > 0;

    int i = 0;
    while (i < numParticles_) {
        Particle& p = particles_[size_t(i)];
        if (p.currentTime < p.totalTime) advanceParticle(p, seconds);
        if (p.currentTime >= p.totalTime) {
            // Retired particles swap with the last live one, so the live ones stay in front.
            if (i != numParticles_ - 1) std::swap(p, particles_[size_t(numParticles_ - 1)]);
            // i stays, since its slot now holds a particle not yet moved in this step.
            --numParticles_;
        } else {
            ++i;
        }
    }

    if (emissionTime_ > 0 && emissionRate_ > 0) {
        const double between = 1.0 / emissionRate_;
        frameTime_ += seconds;
        // At 40 per second, between is 0.025: a step of 0.06 s from zero gives births with 0.06,
        // 0.035 and 0.01 s already lived and leaves -0.015, the wait before the next one.
        while (frameTime_ > 0) {
            // With the pool full the birth is skipped but its interval is still used up, so no
            // burst follows when room returns.
            if (numParticles_ < capacity_) {
                if (size_t(numParticles_) == particles_.size()) grow();
                Particle& p = particles_[size_t(numParticles_)];
                initParticle(p);
                if (p.totalTime > 0) {
                    // A particle born during this step has already lived the rest of it.
                    advanceParticle(p, frameTime_);
                    // A particle that dies within the step is never counted, and the next birth
                    // takes its slot.
                    if (p.currentTime < p.totalTime) ++numParticles_;
                }
            }
            frameTime_ -= between;
        }
        emissionTime_ -= seconds;
        // Steps of 1/60 s do not add up to a duration exactly; a remainder below a microsecond ends it.
        if (emissionTime_ < 1e-6) emissionTime_ = 0;
    } else if (emissionTime_ <= 0) {
        // Drops the carried interval, so the next start emits in its first step.
        frameTime_ = 0;
    }

    // Comes last, with the state settled, so the callback may start the simulation again.
    if (hadWork && numParticles_ == 0 && emissionTime_ <= 0 && onComplete_) onComplete_();
}

}  // namespace pf
