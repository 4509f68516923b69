/*
 * Reads a particle description into a ParticleConfig and derives two values from it. Text goes
 * through fromText to the XML parser, and the document's root element goes on to fromXml, which
 * looks up each setting by element name and falls back to a default where one is missing. Angles
 * turn from degrees to radians on the way in, and colours and the particle count are held to their
 * ranges. The emission rate and blend mode are worked out from the fields on each call, so they
 * follow later changes to those fields.
 */
#include "platform/particles/ParticleConfig.h"

#include "platform/support/Log.h"
#include "platform/support/WholeNumber.h"
#include "platform/support/Xml.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pf {

namespace {
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Description element names are matched without regard to case ("FinishParticleSizeVariance").
pugi::xml_node child(const pugi::xml_node& root, const char* name) {
    // Scans the direct children only, and the first match wins when an element is repeated.
    for (pugi::xml_node n = root.first_child(); n; n = n.next_sibling())
        if (n.type() == pugi::node_element && strcasecmp(n.name(), name) == 0) return n;
    // The empty node tests false, which is how fromXml notices that maxParticles is missing.
    return {};
}
double value(const pugi::xml_node& root, const char* name, double fallback) {
    return Xml::attrReal(child(root, name), "value", fallback);
}
// x and y are both input and output: what they hold on entry is the fallback for each axis
// separately.
void point(const pugi::xml_node& root, const char* name, double& x, double& y) {
    const pugi::xml_node n = child(root, name);
    x = Xml::attrReal(n, "x", x);
    y = Xml::attrReal(n, "y", y);
}
// Base colours and variances share this range of -1 to 1. The simulation clamps to 0..1 only after
// adding the variance, so a base of -0.5 with a variance of 1 gives births between 0 and 0.5.
void color(const pugi::xml_node& root, const char* name, ParticleColor& c) {
    const pugi::xml_node n = child(root, name);
    c.r = std::clamp(Xml::attrReal(n, "red", c.r), -1.0, 1.0);
    c.g = std::clamp(Xml::attrReal(n, "green", c.g), -1.0, 1.0);
    c.b = std::clamp(Xml::attrReal(n, "blue", c.b), -1.0, 1.0);
    c.a = std::clamp(Xml::attrReal(n, "alpha", c.a), -1.0, 1.0);
}
}  // namespace

// 100 particles with a lifespan of 2 s give 50 per second. A lifespan of 0 or less gives 0, at
// which the simulation emits nothing.
double ParticleConfig::emissionRate() const {
    return lifespan > 0 ? double(maxParticles) / lifespan : 0.0;
}

// The order of the tests matters: a destination of ONE means "add" whatever the source is, even
// DST_COLOR. The default pair 1 and 771 matches no test and gives "normal".
std::string ParticleConfig::blendMode() const {
    constexpr int ONE = 1, ONE_MINUS_SRC_COLOR = 0x301, DST_COLOR = 0x306;
    if (blendFactorDestination == ONE) return "add";
    if (blendFactorSource == DST_COLOR) return "multiply";
    if (blendFactorSource == ONE && blendFactorDestination == ONE_MINUS_SRC_COLOR) return "screen";
    return "normal";
}

ParticleConfig ParticleConfig::fromText(const std::string& text, const std::string& what) {
    const XmlDocument doc = Xml::parse(text, what);
    if (!doc) return ParticleConfig();
    return fromXml(doc->document_element(), what);
}

ParticleConfig ParticleConfig::fromXml(const pugi::xml_node& root, const std::string& what) {
    ParticleConfig c;
    // The maxParticles element is what marks a particle description; without it nothing else is
    // read.
    if (!root || !child(root, "maxParticles")) {
        log("Particle description " + what + " has no emitter settings; defaults used");
        return c;
    }
    c.textureName = Xml::attr(child(root, "texture"), "name");
    // Every number other than 1 counts as a gravity emitter.
    c.emitterType = wholeNumber<int>(value(root, "emitterType", 0)) == 1 ? EmitterType::Radial : EmitterType::Gravity;
    point(root, "sourcePosition", c.sourceX, c.sourceY);
    point(root, "sourcePositionVariance", c.sourceVarianceX, c.sourceVarianceY);
    // The floor keeps emissionRate finite: 100 particles at 0.01 s make 10000 per second.
    c.lifespan = std::max(0.01, value(root, "particleLifeSpan", c.lifespan));
    c.lifespanVariance = value(root, "particleLifespanVariance", c.lifespanVariance);
    // The fallback passes through the same factor, so it is in degrees too.
    c.angle = value(root, "angle", 0) * kDegToRad;
    c.angleVariance = value(root, "angleVariance", 0) * kDegToRad;
    c.startSize = value(root, "startParticleSize", c.startSize);
    c.startSizeVariance = value(root, "startParticleSizeVariance", c.startSizeVariance);
    c.endSize = value(root, "finishParticleSize", c.endSize);
    c.endSizeVariance = value(root, "finishParticleSizeVariance", c.endSizeVariance);
    c.startRotation = value(root, "rotationStart", 0) * kDegToRad;
    c.startRotationVariance = value(root, "rotationStartVariance", 0) * kDegToRad;
    c.endRotation = value(root, "rotationEnd", 0) * kDegToRad;
    c.endRotationVariance = value(root, "rotationEndVariance", 0) * kDegToRad;
    c.speed = value(root, "speed", c.speed);
    c.speedVariance = value(root, "speedVariance", c.speedVariance);
    point(root, "gravity", c.gravityX, c.gravityY);
    c.radialAcceleration = value(root, "radialAcceleration", 0);
    c.radialAccelerationVariance = value(root, "radialAccelVariance", 0);
    c.tangentialAcceleration = value(root, "tangentialAcceleration", 0);
    c.tangentialAccelerationVariance = value(root, "tangentialAccelVariance", 0);
    c.maxRadius = value(root, "maxRadius", 0);
    c.maxRadiusVariance = value(root, "maxRadiusVariance", 0);
    c.minRadius = value(root, "minRadius", 0);
    c.minRadiusVariance = value(root, "minRadiusVariance", 0);
    c.rotatePerSecond = value(root, "rotatePerSecond", 0) * kDegToRad;
    c.rotatePerSecondVariance = value(root, "rotatePerSecondVariance", 0) * kDegToRad;
    color(root, "startColor", c.startColor);
    color(root, "startColorVariance", c.startColorVariance);
    color(root, "finishColor", c.endColor);
    color(root, "finishColorVariance", c.endColorVariance);
    const double maxParticles = value(root, "maxParticles", c.maxParticles);
    // Clamped while still a double, because converting a double outside int's range is undefined.
    // 20000 becomes 16384 and -5 becomes 0.
    c.maxParticles = int(std::clamp(maxParticles, 0.0, double(kMaxCapacity)));
    if (maxParticles > kMaxCapacity)
        log("Particle description " + what + " asks for " + std::to_string(wholeNumber<int64_t>(maxParticles)) +
            " particles; limited to " + std::to_string(kMaxCapacity));
    c.duration = value(root, "duration", c.duration);
    c.blendFactorSource = wholeNumber<int>(value(root, "blendFuncSource", c.blendFactorSource));
    c.blendFactorDestination = wholeNumber<int>(value(root, "blendFuncDestination", c.blendFactorDestination));
    return c;
}

}  // namespace pf
