/*
 * Draws a ParticleSimulation as a single mesh of quads and ties it to the animation clock.
 * Starting puts the system on the main juggler if it is on none; each tick then steps the
 * simulation and rebuilds the mesh from its live particles. When the simulation reports its end,
 * the callback set in the constructor takes the system off its juggler. The setters write into the
 * simulation's options, which are read as particles are born.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/anim/Juggler.h"
#include "platform/render/Texture.h"
#include "platform/support/Log.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
// Packs red, green and blue as 0xRRGGBB: (1, 0.5, 0) gives 0xFF8000. The clamp matters because the
// summed colour steps can drift slightly outside 0..1.
uint32_t rgbOf(const ParticleColor& c) {
    const auto channel = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
}
}  // namespace

ParticleSystem::ParticleSystem(ParticleConfig config, std::shared_ptr<Texture> texture)
    : simulation_(std::move(config)) {
    setTexture(texture ? std::move(texture) : Texture::placeholder());
    setTouchable(false);
    // The blend factors are read once, here; changing them in config() later does not change the
    // mesh's mode.
    setBlendMode(simulation_.config().blendMode());
    simulation_.setOnComplete([this] {
        // Nothing left to move: leave the clock until the next start.
        if (Juggler* j = juggler()) j->remove(this);
    });
}

void ParticleSystem::start(double duration) {
    simulation_.start(duration);
    // The simulation is started first because isEmitting decides whether to join: a start of 0 on
    // an idle system adds nothing to the clock.
    if (!juggler() && simulation_.isEmitting()) {
        // Only a shared system can join the clock, which holds what it runs.
        auto self = std::dynamic_pointer_cast<ParticleSystem>(weak_from_this().lock());
        if (self)
            Juggler::main().add(self);
        else
            log("Particle system started outside a shared pointer: step it with advanceTime");
    }
}

void ParticleSystem::stop(bool clearParticles) {
    simulation_.stop(clearParticles);
    // Empties the mesh at once, without waiting for another step.
    if (clearParticles) rebuildMesh();
}

// Speed is drawn at birth, so particles already flying keep theirs.
void ParticleSystem::setSpeed(double speed, double variance) {
    simulation_.config().speed = speed;
    simulation_.config().speedVariance = variance;
}

void ParticleSystem::setStartColor(const ParticleColor& color, const ParticleColor& variance) {
    simulation_.config().startColor = color;
    simulation_.config().startColorVariance = variance;
}

// Live particles keep the fade worked out at their birth.
void ParticleSystem::setEndColor(const ParticleColor& color, const ParticleColor& variance) {
    simulation_.config().endColor = color;
    simulation_.config().endColorVariance = variance;
}

void ParticleSystem::advanceTime(double seconds) {
    // Keeps this system alive while it steps, since finishing takes it off its juggler.
    auto keep = weak_from_this().lock();
    simulation_.advanceTime(seconds);
    // Also runs when the step has just taken the system off its juggler; that last rebuild is what
    // empties the mesh.
    rebuildMesh();
}

void ParticleSystem::rebuildMesh() {
    const int count = simulation_.numParticles();
    vertexBuffer_.resize(size_t(count) * 4);
    indexBuffer_.resize(size_t(count) * 6);
    const std::shared_ptr<Texture>& tex = texture();
    // Size sets the width and the texture's shape the height: on a texture 32 wide and 64 high, a
    // particle of size 10 is drawn 10 by 20.
    const double aspect = tex && tex->width() > 0 ? tex->height() / tex->width() : 1.0;
    // The corners must stay in the order of cornerX and cornerY, which share the index k.
    const Point uv[4] = {tex->rootUV(0, 0), tex->rootUV(1, 0), tex->rootUV(0, 1), tex->rootUV(1, 1)};
    static constexpr double cornerX[4] = {-1, 1, -1, 1};
    static constexpr double cornerY[4] = {-1, -1, 1, 1};

    for (int i = 0; i < count; ++i) {
        const Particle& p = simulation_.particle(i);
        const double hw = p.size * 0.5, hh = p.size * 0.5 * aspect;
        const double c = std::cos(p.rotation), s = std::sin(p.rotation);
        const uint32_t rgb = rgbOf(p.color);
        const float alpha = float(std::clamp(p.color.a, 0.0, 1.0));
        for (int k = 0; k < 4; ++k) {
            const double lx = cornerX[k] * hw, ly = cornerY[k] * hh;
            MeshVertex& v = vertexBuffer_[size_t(i) * 4 + size_t(k)];
            // The corner is scaled, then turned about the quad's centre, then moved to the
            // particle's place.
            v.x = float(p.x + lx * c - ly * s);
            v.y = float(p.y + lx * s + ly * c);
            v.u = float(uv[k].x);
            v.v = float(uv[k].y);
            v.color = rgb;
            v.alpha = alpha;
        }
        // 16-bit indices just suffice: particle 16383 ends at vertex 65535, so kMaxCapacity cannot
        // grow without wider indices.
        const uint16_t base = uint16_t(i * 4);
        uint16_t* idx = &indexBuffer_[size_t(i) * 6];
        // Two triangles, 0-1-2 and 1-3-2, share the edge between corners 1 and 2.
        idx[0] = base;
        idx[1] = uint16_t(base + 1);
        idx[2] = uint16_t(base + 2);
        idx[3] = uint16_t(base + 1);
        idx[4] = uint16_t(base + 3);
        idx[5] = uint16_t(base + 2);
    }
    setGeometry(vertexBuffer_, indexBuffer_);
}

}  // namespace pf
