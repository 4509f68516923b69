#pragma once
// The options of one particle effect, read from a ".pex" particle description (XML): emitter type
// (gravity or radial), source position and its variance, speed, angle, gravity, radial and tangential
// acceleration, radii and rotation of the radial emitter, start and end size, spin, colours with
// variances, lifespan, maximum particles, duration, blend factors and the texture name. Angles are
// kept in radians, colours as 0..1 components.
#include <pugixml.hpp>

#include <string>

namespace pf {

struct ParticleColor {
    double r = 1, g = 1, b = 1, a = 1;
};

struct ParticleConfig {
    enum class EmitterType { Gravity = 0, Radial = 1 };

    // A system holds at most this many particles (one batch of 4 vertices each).
    static constexpr int kMaxCapacity = 16384;

    std::string textureName;
    EmitterType emitterType = EmitterType::Gravity;
    double sourceX = 0, sourceY = 0;
    double sourceVarianceX = 0, sourceVarianceY = 0;
    double lifespan = 1, lifespanVariance = 0;
    double angle = 0, angleVariance = 0;  // radians
    double startSize = 10, startSizeVariance = 0;
    double endSize = 10, endSizeVariance = 0;
    double startRotation = 0, startRotationVariance = 0;  // radians
    double endRotation = 0, endRotationVariance = 0;
    // Gravity emitter.
    double speed = 0, speedVariance = 0;
    double gravityX = 0, gravityY = 0;
    double radialAcceleration = 0, radialAccelerationVariance = 0;
    double tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
    // Radial emitter.
    double maxRadius = 0, maxRadiusVariance = 0;
    double minRadius = 0, minRadiusVariance = 0;
    double rotatePerSecond = 0, rotatePerSecondVariance = 0;  // radians
    ParticleColor startColor, startColorVariance{0, 0, 0, 0};
    ParticleColor endColor, endColorVariance{0, 0, 0, 0};
    int maxParticles = 100;
    double duration = -1;  // seconds the emitter runs by itself; below 0 without end
    int blendFactorSource = 1;       // GL factor numbers as the description gives them
    int blendFactorDestination = 771;

    // Particles emitted per second: enough to keep maxParticles alive over one lifespan.
    double emissionRate() const;
    // The display-list blend mode the two factors stand for ("normal", "add", "multiply", "screen").
    std::string blendMode() const;

    // Reads a description; missing elements keep the defaults above, out-of-range numbers are
    // clamped, and a description that is not a particle description is logged and gives the
    // defaults. `what` names it in log lines.
    static ParticleConfig fromXml(const pugi::xml_node& root, const std::string& what);
    static ParticleConfig fromText(const std::string& text, const std::string& what);
};

}  // namespace pf
