/*
 * Takes one particle system through timed emission, running dry, a restart and a forced stop on a
 * headless stage. Particle count and juggler membership show its inner state, and pixels at and
 * away from the emitter show what was drawn. Each check follows a step or advance of the stage,
 * because the system lives on the shared juggler's clock.
 */
#include "HeadlessStage.h"

#include "platform/anim/Juggler.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

namespace {

// Still, opaque, long-lived red particles around one point.
pf::ParticleConfig stillRed() {
    pf::ParticleConfig c;
    c.textureName = "particle_dot";
    c.maxParticles = 200;
    c.lifespan = 0.5;
    c.startSize = c.endSize = 24;
    c.startColor = c.endColor = {1, 0, 0, 1};
    // The spread is small against the size of 24, so the particles overlap and cover the emitter
    // point itself.
    c.sourceVarianceX = c.sourceVarianceY = 4;
    return c;
}

TEST(ParticleSystem, DrawsAllItsParticlesInOneBatchAtTheEmitter) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    auto system = hs.stage().addChild(
        std::make_shared<pf::ParticleSystem>(stillRed(), pf::Texture::fromColor(8, 8, 0xffffff)));
    system->setEmitterPosition(200, 300);
    system->start(0.25);
    EXPECT_TRUE(pf::Juggler::main().contains(system.get()));
    hs.step(10);
    EXPECT_GT(system->numParticles(), 50);
    EXPECT_EQ(hs.drawCount(), 1);
    EXPECT_TRUE(hs.pixelNear(200, 300, 0xff0000, 8));
    EXPECT_TRUE(hs.pixelNear(400, 300, 0x000000, 8));
    EXPECT_EQ(system->hitTest({200, 300}), nullptr);

    // Emission ends after 0.25 s and the last particle 0.5 s later; the system then leaves the clock.
    hs.advance(0.8);
    EXPECT_EQ(system->numParticles(), 0);
    EXPECT_FALSE(pf::Juggler::main().contains(system.get()));
    EXPECT_TRUE(hs.pixelNear(200, 300, 0x000000, 8));

    // Restarted elsewhere with new colours while running.
    system->start();
    system->setEmitterPosition(500, 900);
    system->setStartColor({0, 0, 1, 1}, {0, 0, 0, 0});
    system->setEndColor({0, 0, 1, 1}, {0, 0, 0, 0});
    hs.step(20);
    EXPECT_TRUE(hs.pixelNear(500, 900, 0x0000ff, 8));
    // The pixel must be black after a single step, though particles live for 0.5 s, so this relies
    // on stop(true) dropping the live ones at once.
    system->stop(true);
    hs.step();
    EXPECT_TRUE(hs.pixelNear(500, 900, 0x000000, 8));
    // The main juggler is shared and outlives this test, so it is emptied for whatever runs next.
    pf::Juggler::main().purge();
}

}  // namespace
