// Frame cost of particle effects: 18 endless effects of 500 particles each, stepped by 1/60 s with
// their meshes rebuilt every frame, as a screen full of running effects costs the frame loop.
#include "Bench.h"

#include "platform/particles/ParticleSystem.h"
#include "platform/render/Texture.h"

#include <memory>
#include <vector>

FW_BENCH("particles18") {
    constexpr int kSystems = 18;
    constexpr int kFrames = 600;
    pf::ParticleConfig config;
    config.maxParticles = 500;
    config.lifespan = 1.0;
    config.lifespanVariance = 0.3;
    config.speed = 120;
    config.speedVariance = 60;
    config.angleVariance = 3.14;
    config.gravityY = 200;
    config.radialAcceleration = -20;
    config.tangentialAcceleration = 30;
    config.startSize = 24;
    config.endSize = 4;
    config.endColor = {1, 0.5, 0, 0};

    auto texture = pf::Texture::fromColor(16, 16, 0xffffff);
    std::vector<std::shared_ptr<pf::ParticleSystem>> systems;
    for (int i = 0; i < kSystems; ++i) {
        auto s = std::make_shared<pf::ParticleSystem>(config, texture);
        s->setEmitterPosition(40.0 * i, 640);
        s->simulation().start(-1);
        systems.push_back(s);
    }
    // Fill the pools first, so every measured frame moves full systems.
    for (int f = 0; f < 90; ++f)
        for (auto& s : systems) s->advanceTime(1.0 / 60.0);

    std::vector<double> samples;
    samples.reserve(kFrames);
    int particles = 0;
    for (int f = 0; f < kFrames; ++f) {
        const double start = bench::nowMs();
        particles = 0;
        for (auto& s : systems) {
            s->advanceTime(1.0 / 60.0);
            particles += s->numParticles();
        }
        samples.push_back(bench::nowMs() - start);
    }
    bench::report("particles18.live_particles", particles, "particles");
    bench::report("particles18.frame_ms", bench::percentile(samples, 0.5), "ms");
    bench::report("particles18.frame_p99_ms", bench::percentile(samples, 0.99), "ms");
}
