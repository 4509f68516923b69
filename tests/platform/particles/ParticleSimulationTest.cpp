/*
 * Checks the particle code in two stages: text descriptions are parsed into a ParticleConfig, then
 * a ParticleSimulation built from it is advanced in fixed steps of a sixtieth of a second. With
 * the variances at zero, a particle's state follows from its age alone, so most checks compare it
 * with a formula in currentTime. Damaged or extreme descriptions must still give usable values.
 * Where randomness is wanted, a seed set before start() makes the run repeatable.
 */
#include "platform/particles/ParticleSimulation.h"
#include "platform/support/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A gravity emitter with every variance at zero, so each particle's path can be reckoned.
const char* kGravityPex = R"(<particleEmitterConfig>
  <texture name="particle_star"/>
  <sourcePosition x="10.00" y="20.00"/>
  <sourcePositionVariance x="0" y="0"/>
  <speed value="100"/> <speedVariance value="0"/>
  <particleLifeSpan value="0.5"/> <particleLifespanVariance value="0"/>
  <angle value="0"/> <angleVariance value="0"/>
  <gravity x="0" y="60"/>
  <radialAcceleration value="0"/> <tangentialAcceleration value="0"/>
  <startColor red="1" green="0.5" blue="0" alpha="1"/>
  <startColorVariance red="0" green="0" blue="0" alpha="0"/>
  <finishColor red="1" green="0.5" blue="0" alpha="0"/>
  <finishColorVariance red="0" green="0" blue="0" alpha="0"/>
  <maxParticles value="30"/>
  <startParticleSize value="20"/> <startParticleSizeVariance value="0"/>
  <finishParticleSize value="10"/> <FinishParticleSizeVariance value="0"/>
  <duration value="-1.00"/>
  <emitterType value="0"/>
  <rotationStart value="90"/> <rotationEnd value="180"/>
  <blendFuncSource value="770"/> <blendFuncDestination value="1"/>
</particleEmitterConfig>)";

// A particle lives 2 s while its radius shrinks from 100 to 0 and it turns a quarter circle per
// second. Emission lasts only 0.1 s, and fields left out take their defaults.
const char* kRadialPex = R"(<particleEmitterConfig>
  <texture name="particle_dot"/>
  <emitterType value="1"/>
  <maxParticles value="5"/>
  <particleLifeSpan value="2"/>
  <maxRadius value="100"/> <minRadius value="0"/>
  <rotatePerSecond value="90"/>
  <angle value="0"/>
  <duration value="0.1"/>
</particleEmitterConfig>)";

constexpr double kStep = 1.0 / 60;

// Rounded, not cut off: 0.3 s divided by the step can come out a hair under 18, and truncation
// would lose a step.
void run(pf::ParticleSimulation& sim, double seconds) {
    for (int i = 0; i < int(std::lround(seconds / kStep)); ++i) sim.advanceTime(kStep);
}

TEST(ParticleDescription, ReadsEveryFieldInItsUnits) {
    const pf::ParticleConfig c = pf::ParticleConfig::fromText(kGravityPex, "ps_test");
    EXPECT_EQ(c.textureName, "particle_star");
    EXPECT_EQ(c.emitterType, pf::ParticleConfig::EmitterType::Gravity);
    EXPECT_DOUBLE_EQ(c.sourceX, 10);
    EXPECT_DOUBLE_EQ(c.sourceY, 20);
    EXPECT_DOUBLE_EQ(c.gravityY, 60);
    EXPECT_DOUBLE_EQ(c.endSize, 10);
    // The text gives degrees and the config holds radians, so 90 is read as π/2.
    EXPECT_NEAR(c.startRotation, M_PI / 2, 1e-12);
    EXPECT_DOUBLE_EQ(c.startColor.g, 0.5);
    EXPECT_DOUBLE_EQ(c.endColor.a, 0);
    EXPECT_EQ(c.maxParticles, 30);
    // The rate is worked out, not read: 30 particles / 0.5 s of life = 60 a second, which just
    // keeps the pool full.
    EXPECT_DOUBLE_EQ(c.emissionRate(), 60);
    EXPECT_EQ(c.blendMode(), "add");

    const pf::ParticleConfig r = pf::ParticleConfig::fromText(kRadialPex, "ps_radial");
    EXPECT_EQ(r.emitterType, pf::ParticleConfig::EmitterType::Radial);
    EXPECT_NEAR(r.rotatePerSecond, M_PI / 2, 1e-12);
    EXPECT_EQ(r.blendMode(), "normal");
}

TEST(ParticleDescription, DamagedOrHugeDescriptionsGiveSafeOptions) {
    pf::setLogQuiet(true);
    std::vector<std::string> lines;
    auto previous = pf::setLogHook([&](const std::string& l) { lines.push_back(l); });
    const pf::ParticleConfig broken = pf::ParticleConfig::fromText("<particleEmitterConfig><speed", "ps_broken");
    EXPECT_EQ(broken.maxParticles, 100);
    const pf::ParticleConfig other = pf::ParticleConfig::fromText("<TextureAtlas/>", "ps_atlas");
    EXPECT_EQ(other.textureName, "");
    const pf::ParticleConfig huge = pf::ParticleConfig::fromText(
        "<p><maxParticles value=\"1e9\"/><particleLifeSpan value=\"-3\"/><speed value=\"nan\"/></p>", "ps_huge");
    // The count is cut to the capacity limit, while the negative lifespan and the speed that is
    // not a number are replaced by usable values.
    EXPECT_EQ(huge.maxParticles, pf::ParticleConfig::kMaxCapacity);
    EXPECT_GT(huge.lifespan, 0);
    EXPECT_TRUE(std::isfinite(huge.speed));
    // Reals far beyond an integer's range are clamped before they become whole numbers.
    const pf::ParticleConfig wild = pf::ParticleConfig::fromText(
        "<p><maxParticles value=\"1e300\"/><emitterType value=\"-1e300\"/><blendFuncSource value=\"3e9\"/>"
        "<blendFuncDestination value=\"-1e20\"/></p>",
        "ps_wild");
    EXPECT_EQ(wild.maxParticles, pf::ParticleConfig::kMaxCapacity);
    EXPECT_EQ(wild.emitterType, pf::ParticleConfig::EmitterType::Gravity);
    EXPECT_EQ(wild.blendFactorSource, 2147483647);
    // Written as a subtraction because 2147483648 alone does not fit an int.
    EXPECT_EQ(wild.blendFactorDestination, -2147483647 - 1);
    EXPECT_EQ(lines.size(), 4u);
    // The message shows the count after the first clamp, where 1e300 becomes the largest 64-bit
    // integer, and before the cut to kMaxCapacity.
    EXPECT_NE(lines.back().find("asks for 9223372036854775807 particles"), std::string::npos) << lines.back();
    pf::setLogHook(previous);
    pf::setLogQuiet(false);
}

TEST(ParticleSimulation, GravityParticlesFollowTheirPathForASecond) {
    pf::ParticleSimulation sim(pf::ParticleConfig::fromText(kGravityPex, "ps_test"));
    // Storage comes with the first particles, and never passes the description's maximum.
    EXPECT_EQ(sim.storedParticles(), 0u);
    sim.start();
    run(sim, 1.0);
    // 60 particles a second living 0.5 s: the pool of 30 stays full.
    EXPECT_EQ(sim.numParticles(), 30);
    EXPECT_EQ(sim.storedParticles(), 30u);
    double oldest = 0;
    for (int i = 0; i < sim.numParticles(); ++i) {
        const pf::Particle& p = sim.particle(i);
        const double t = p.currentTime;
        // Tracks the greatest age seen; the check after the loop then shows that particles live
        // out nearly their whole 0.5 s.
        oldest = std::max(oldest, t);
        EXPECT_NEAR(p.x, 10 + 100 * t, 1e-6);
        EXPECT_NEAR(p.y, 20 + 30 * t * t, 2.0);  // stepped integration of the 60 pt/s² fall
        // Stepping may run ahead of the exact curve but not behind it. That is what adding gravity
        // to the velocity before moving gives: whole steps sum to 30t² + 30t/60, about 0.25 too
        // far near t = 0.5.
        EXPECT_GT(p.y, 20 + 30 * t * t - 1e-9);
        // Each value goes from start to finish over 0.5 s, so its rate is twice the difference. At
        // t = 0.25 the size is 15, the alpha 0.5 and the rotation 135 degrees.
        EXPECT_NEAR(p.size, 20 - 20 * t, 1e-6);
        EXPECT_NEAR(p.color.a, 1 - 2 * t, 1e-6);
        EXPECT_NEAR(p.rotation, M_PI / 2 + M_PI * t, 1e-6);
        EXPECT_LT(t, 0.5);
    }
    EXPECT_GT(oldest, 0.45);
}

TEST(ParticleSimulation, TimedEmissionEndsOnceAndLiveParticlesFinish) {
    pf::ParticleSimulation sim(pf::ParticleConfig::fromText(kGravityPex, "ps_test"));
    int completions = 0;
    sim.setOnComplete([&] { ++completions; });
    // The argument overrides the description's endless duration.
    sim.start(0.1);
    run(sim, 0.1);
    EXPECT_FALSE(sim.isEmitting());
    const int born = sim.numParticles();
    // 60 a second for 0.1 s makes 6, with one either way for where the births fall between steps.
    EXPECT_GE(born, 5);
    EXPECT_LE(born, 7);
    // Moving the emitter now changes nothing for particles already alive.
    sim.setEmitterPosition(500, 500);
    run(sim, 0.3);
    EXPECT_EQ(sim.numParticles(), born);
    // After 0.4 s the oldest can have gone from 10 to about 50, so anything under 100 shows it was
    // not carried along to 500.
    EXPECT_LT(sim.particle(0).x, 100);
    // Brings the total to 0.7 s, past the last possible death at 0.1 + 0.5 = 0.6 s.
    run(sim, 0.3);
    EXPECT_EQ(sim.numParticles(), 0);
    EXPECT_EQ(completions, 1);
    run(sim, 1.0);
    // Further steps with nothing alive must not report completion again.
    EXPECT_EQ(completions, 1);

    // Restarted at the new place, with a changed speed and a stop that clears.
    sim.config().speed = 0;
    // A speed of 0 keeps new particles at the emitter's x, since gravity pulls only along y. The
    // negative duration means emission goes on until stop().
    sim.start(-1);
    run(sim, 0.2);
    ASSERT_GT(sim.numParticles(), 0);
    EXPECT_NEAR(sim.particle(0).x, 500, 1e-6);
    sim.stop(true);
    EXPECT_EQ(sim.numParticles(), 0);
}

TEST(ParticleSimulation, RadialParticlesCircleInwards) {
    pf::ParticleSimulation sim(pf::ParticleConfig::fromText(kRadialPex, "ps_radial"));
    sim.setEmitterPosition(0, 0);
    sim.start();
    run(sim, 1.0);
    ASSERT_GT(sim.numParticles(), 0);
    for (int i = 0; i < sim.numParticles(); ++i) {
        const pf::Particle& p = sim.particle(i);
        const double radius = std::hypot(p.x, p.y);
        // The radius loses 100 over 2 s, so a particle aged 1 s is at 50.
        EXPECT_NEAR(radius, 100 - 50 * p.currentTime, 1e-6);
        // Both coordinates are negated because a particle sits opposite its angle: at age 0 and
        // angle 0 it is at (-100, 0), and after one second at (0, -50).
        EXPECT_NEAR(std::atan2(-p.y, -p.x), M_PI / 2 * p.currentTime, 1e-6);
    }
}

TEST(ParticleSimulation, SeededRunsRepeatExactly) {
    pf::ParticleConfig c = pf::ParticleConfig::fromText(kGravityPex, "ps_test");
    // With no variance two runs would agree whatever their seeds, so the spread is what gives this
    // test its meaning.
    c.angleVariance = 1;
    c.speedVariance = 40;
    pf::ParticleSimulation a(c), b(c);
    a.seed(7);
    b.seed(7);
    a.start();
    b.start();
    run(a, 0.5);
    run(b, 0.5);
    ASSERT_EQ(a.numParticles(), b.numParticles());
    // Compared exactly, with no tolerance: equal seeds and equal steps must give the same numbers
    // to the last bit.
    for (int i = 0; i < a.numParticles(); ++i) EXPECT_EQ(a.particle(i).y, b.particle(i).y);
}

}  // namespace
