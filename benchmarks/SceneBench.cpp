// Frame cost of a board-like scene: 96 textured meshes sampling two render textures, 60 quads and
// 300 small additive particles, animated for 600 frames at a fixed step. The same scene is then
// drawn through SDL's own renderer (SDL_RenderGeometry, one call per object) in the same run, and
// the CPU time per frame (update plus draw submission, without presenting) is compared.
#include "Bench.h"

#include "platform/app/Application.h"
#include "platform/display/Image.h"
#include "platform/display/Mesh.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/render/GL.h"
#include "platform/render/RenderTexture.h"
#include "platform/runtime/Clock.h"
#include "platform/support/Random.h"

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kMeshes = 96;
constexpr int kQuads = 60;
constexpr int kParticles = 300;
constexpr int kFrames = 600;
// These frames run and move the bodies like the others, but their times are dropped, so first-use
// costs stay out of the figures.
constexpr int kWarmup = 30;
constexpr int kSides = 8;
constexpr double kStep = 1.0 / 60.0;

// Position and speed are in stage units and units per second, rotation and spin in radians and
// radians per second.
struct Body {
    double x, y, vx, vy, rotation, spin;
};

// Deterministic motion shared by both renderers.
std::vector<Body> makeBodies(int n, uint32_t seed, double speed) {
    // Seeding on each call makes the list depend on the arguments alone, so both renderers get the
    // same bodies from the same seeds. The braces below evaluate left to right, which fixes the
    // field that each draw lands in.
    pf::Random::seed(seed);
    std::vector<Body> out(n);
    for (auto& b : out)
        b = {pf::Random::real(0, 720), pf::Random::real(0, 1280), pf::Random::real(-speed, speed),
             pf::Random::real(-speed, speed), pf::Random::real(0, 6.28), pf::Random::real(-2, 2)};
    return out;
}

void move(Body& b, double dt) {
    b.x += b.vx * dt;
    b.y += b.vy * dt;
    // The position is not clamped; turning the speed round is enough because dt is fixed. A body
    // at 719.5 with speed 60 steps to 720.5, turns, and is back at 719.5 on the next call. With a
    // varying dt it could stay outside and flip every time.
    if (b.x < 0 || b.x > 720) b.vx = -b.vx;
    if (b.y < 0 || b.y > 1280) b.vy = -b.vy;
    b.rotation += b.spin * dt;
}

// A piece-like polygon: a centre and kSides points around it, with texture coordinates of its cell.
void pieceGeometry(int i, std::vector<pf::MeshVertex>& v, std::vector<uint16_t>& idx) {
    // The texture is cut into 8 columns and 6 rows. Piece 10 gets column 2, row 1, so u0 is 0.25
    // and v0 is 1/6. Piece 48 starts again at the first cell, which is why the callers switch to
    // the second texture there.
    double u0 = (i % 8) / 8.0, v0 = (i / 8 % 6) / 6.0;
    v.assign(kSides + 1, {});
    v[0].u = static_cast<float>(u0 + 1 / 16.0);
    v[0].v = static_cast<float>(v0 + 1 / 12.0);
    for (int k = 0; k < kSides; ++k) {
        // The radius swings between 24 and 36 with the piece's number, so outlines differ. The
        // texture coordinates below leave the radius out and follow an ellipse that just touches
        // the cell's edges.
        double a = k * 2 * M_PI / kSides, r = 30 + 6 * std::sin(k * 3.0 + i);
        v[k + 1].x = static_cast<float>(r * std::cos(a));
        v[k + 1].y = static_cast<float>(r * std::sin(a));
        v[k + 1].u = static_cast<float>(u0 + 1 / 16.0 + std::cos(a) / 16.0);
        v[k + 1].v = static_cast<float>(v0 + 1 / 12.0 + std::sin(a) / 12.0);
    }
    idx.clear();
    // A fan around vertex 0. The modulo closes it: for k = 7 the triangle is 0, 8, 1. The indices
    // do not depend on i, and runSdl relies on that.
    for (int k = 0; k < kSides; ++k) idx.insert(idx.end(), {0, uint16_t(k + 1), uint16_t((k + 1) % kSides + 1)});
}

// One time per measured frame, but the draw calls of the last frame only.
struct Figures {
    std::vector<double> cpuMs;
    int drawCalls = 0;
};

// Builds the scene as three layers, board, hud and effects, then moves it through the setters and
// times each frame. The stage is left empty for the caller.
Figures runOurs(pf::Application& app) {
    auto clock = std::make_shared<pf::FakeClock>();
    pf::Clock::setCurrent(clock);
    pf::Stage& stage = app.stage();

    std::shared_ptr<pf::RenderTexture> rts[2];
    for (int t = 0; t < 2; ++t) {
        rts[t] = std::make_shared<pf::RenderTexture>(512, 512, true, 1.0);
        pf::Sprite canvas;
        for (int k = 0; k < 64; ++k) {
            auto q = canvas.addChild(std::make_shared<pf::Quad>(64, 64, 0x203040 + k * 0x030507 + t * 0x400000));
            q->setPosition(k % 8 * 64, k / 8 * 64);
        }
        rts[t]->draw(canvas);
    }
    auto board = stage.addChild(std::make_shared<pf::Sprite>());
    std::vector<std::shared_ptr<pf::Mesh>> meshes;
    std::vector<pf::MeshVertex> v;
    std::vector<uint16_t> idx;
    for (int i = 0; i < kMeshes; ++i) {
        pieceGeometry(i, v, idx);
        auto m = board->addChild(std::make_shared<pf::Mesh>(v, idx));
        // The two textures are split into consecutive halves of 48 meshes, so the texture changes
        // once along the board rather than from mesh to mesh.
        m->setTexture(rts[i < kMeshes / 2 ? 0 : 1]);
        meshes.push_back(m);
    }
    auto hud = stage.addChild(std::make_shared<pf::Sprite>());
    std::vector<std::shared_ptr<pf::Quad>> quads;
    for (int i = 0; i < kQuads; ++i) quads.push_back(hud->addChild(std::make_shared<pf::Quad>(40, 24, 0x808080)));
    auto fx = stage.addChild(std::make_shared<pf::Sprite>());
    fx->setBlendMode(pf::BlendMode::ADD);
    auto spark = pf::Texture::fromColor(8, 8, 0xffffff);
    std::vector<std::shared_ptr<pf::Image>> particles;
    for (int i = 0; i < kParticles; ++i) {
        auto p = fx->addChild(std::make_shared<pf::Image>(spark));
        // The pivot is the middle of the 8 by 8 image, so a particle spins in place, matching the
        // -4 to 4 corners in runSdl.
        p->setPivotX(4);
        p->setPivotY(4);
        particles.push_back(p);
    }

    auto meshBodies = makeBodies(kMeshes, 1, 60), quadBodies = makeBodies(kQuads, 2, 40),
         particleBodies = makeBodies(kParticles, 3, 200);
    Figures f;
    for (int frame = 0; frame < kFrames + kWarmup; ++frame) {
        double start = bench::nowMs();
        for (int i = 0; i < kMeshes; ++i) {
            move(meshBodies[i], kStep);
            meshes[i]->setPosition(meshBodies[i].x, meshBodies[i].y);
            meshes[i]->setRotation(meshBodies[i].rotation);
        }
        for (int i = 0; i < kQuads; ++i) {
            move(quadBodies[i], kStep);
            quads[i]->setPosition(quadBodies[i].x, quadBodies[i].y);
            // Grey that cycles over 64 frames, shifted by the quad's number. At frame 70 quad 0
            // has 6 steps, 0x4c4c4c; the highest, 0xbe per channel, never carries into the next
            // one.
            quads[i]->setColor(0x404040 + ((frame + i) % 64) * 0x020202);
        }
        for (int i = 0; i < kParticles; ++i) {
            move(particleBodies[i], kStep);
            particles[i]->setPosition(particleBodies[i].x, particleBodies[i].y);
            particles[i]->setAlpha(0.5 + 0.5 * std::sin(frame * 0.1 + i));
            particles[i]->setRotation(particleBodies[i].rotation);
        }
        clock->advance(17);
        app.step(kStep);
        // The time is taken before presenting, so waiting for the display or the graphics system
        // is not counted. glFinish then empties the queue, so that no frame pays for the drawing
        // of the one before.
        double spent = bench::nowMs() - start;
        app.present();
        glFinish();
        if (frame >= kWarmup) f.cpuMs.push_back(spent);
    }
    f.drawCalls = app.drawCount();
    stage.removeChildren();
    pf::Clock::setCurrent(nullptr);
    return f;
}

// Fills an SDL vertex with a transformed local point.
SDL_Vertex sdlVertex(const Body& b, float lx, float ly, float u, float v, SDL_Color c) {
    // Rotates the local point, then moves it to the body's position. With a rotation of a quarter
    // turn, local (1, 0) ends up one unit below the body, as y grows downwards.
    float co = static_cast<float>(std::cos(b.rotation)), si = static_cast<float>(std::sin(b.rotation));
    return SDL_Vertex{{static_cast<float>(b.x) + co * lx - si * ly, static_cast<float>(b.y) + si * lx + co * ly}, c, {u, v}};
}

// The same bodies, shapes and colours through SDL. Without a window or renderer the result is
// empty, which percentile turns into 0 and the benchmark into a ratio of 0.
std::vector<double> runSdl() {
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (!window) return {};
    // SDL reads this hint while creating a renderer, so it has to be set before the next call.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!r) {
        SDL_DestroyWindow(window);
        return {};
    }
    SDL_Texture* rts[2];
    for (int t = 0; t < 2; ++t) {
        rts[t] = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, 512, 512);
        SDL_SetRenderTarget(r, rts[t]);
        for (int k = 0; k < 64; ++k) {
            uint32_t c = 0x203040 + k * 0x030507 + t * 0x400000;
            SDL_SetRenderDrawColor(r, (c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff, 255);
            SDL_Rect rect{k % 8 * 64, k / 8 * 64, 64, 64};
            SDL_RenderFillRect(r, &rect);
        }
    }
    SDL_SetRenderTarget(r, nullptr);
    SDL_Texture* spark = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
    // Every byte is 0xff, so the order of the channels in the pixel format makes no difference.
    std::vector<uint32_t> white(64, 0xffffffff);
    SDL_UpdateTexture(spark, nullptr, white.data(), 8 * 4);
    SDL_SetTextureBlendMode(spark, SDL_BLENDMODE_ADD);

    std::vector<std::vector<pf::MeshVertex>> shapes(kMeshes);
    std::vector<uint16_t> idx;
    std::vector<int> sdlIdx;
    for (int i = 0; i < kMeshes; ++i) pieceGeometry(i, shapes[i], idx);
    // SDL_RenderGeometry takes its indices here as int. The list left by the last piece serves all
    // 96, since their triangles are numbered alike.
    for (uint16_t i : idx) sdlIdx.push_back(i);

    auto meshBodies = makeBodies(kMeshes, 1, 60), quadBodies = makeBodies(kQuads, 2, 40),
         particleBodies = makeBodies(kParticles, 3, 200);
    std::vector<SDL_Vertex> verts;
    std::vector<double> ms;
    // Corners come as top left, top right, bottom left, bottom right, and the two triangles share
    // the diagonal between top right and bottom left.
    const int quadIdx[6] = {0, 1, 2, 1, 3, 2};
    for (int frame = 0; frame < kFrames + kWarmup; ++frame) {
        double start = bench::nowMs();
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (int i = 0; i < kMeshes; ++i) {
            move(meshBodies[i], kStep);
            verts.clear();
            for (auto& v : shapes[i]) verts.push_back(sdlVertex(meshBodies[i], v.x, v.y, v.u, v.v, {255, 255, 255, 255}));
            SDL_RenderGeometry(r, rts[i < kMeshes / 2 ? 0 : 1], verts.data(), static_cast<int>(verts.size()),
                               sdlIdx.data(), static_cast<int>(sdlIdx.size()));
        }
        for (int i = 0; i < kQuads; ++i) {
            move(quadBodies[i], kStep);
            uint8_t g = static_cast<uint8_t>(0x40 + ((frame + i) % 64) * 2);
            SDL_Color c{g, g, g, 255};
            const Body& b = quadBodies[i];
            // The body's rotation is replaced by 0 because runOurs does not turn its quads either;
            // the corners start at the position itself, not around it.
            SDL_Vertex q[4] = {sdlVertex({b.x, b.y, 0, 0, 0, 0}, 0, 0, 0, 0, c), sdlVertex({b.x, b.y, 0, 0, 0, 0}, 40, 0, 1, 0, c),
                               sdlVertex({b.x, b.y, 0, 0, 0, 0}, 0, 24, 0, 1, c), sdlVertex({b.x, b.y, 0, 0, 0, 0}, 40, 24, 1, 1, c)};
            SDL_RenderGeometry(r, nullptr, q, 4, quadIdx, 6);
        }
        for (int i = 0; i < kParticles; ++i) {
            move(particleBodies[i], kStep);
            uint8_t a = static_cast<uint8_t>(255 * (0.5 + 0.5 * std::sin(frame * 0.1 + i)));
            SDL_Color c{255, 255, 255, a};
            const Body& b = particleBodies[i];
            SDL_Vertex q[4] = {sdlVertex(b, -4, -4, 0, 0, c), sdlVertex(b, 4, -4, 1, 0, c), sdlVertex(b, -4, 4, 0, 1, c),
                               sdlVertex(b, 4, 4, 1, 1, c)};
            SDL_RenderGeometry(r, spark, q, 4, quadIdx, 6);
        }
        // SDL collects draw commands and submits them later. Flushing inside the timed part
        // charges that work to the frame; otherwise it would fall into the present call, which is
        // not measured.
        SDL_RenderFlush(r);
        double spent = bench::nowMs() - start;
        SDL_RenderPresent(r);
        if (frame >= kWarmup) ms.push_back(spent);
    }
    // Textures belong to the renderer and the renderer to the window, so they are destroyed in
    // that order.
    SDL_DestroyTexture(spark);
    SDL_DestroyTexture(rts[0]);
    SDL_DestroyTexture(rts[1]);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
    return ms;
}

}  // namespace

FW_BENCH("scene") {
    pf::ApplicationOptions options;
    options.headless = true;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    Figures ours;
    std::vector<double> sdl;
    {
        pf::Application app(options);
        if (!app.hasGraphics()) {
            bench::report("scene.cpu_ms_p50", 0, "ms");
            return;
        }
        ours = runOurs(app);
        // SDL's renderer makes a context of its own; our scene is torn down before it starts.
        sdl = runSdl();
    }
    // percentile sorts what it is given, so it works on a copy and the recorded times keep their
    // frame order.
    std::vector<double> copy = ours.cpuMs;
    double p50 = bench::percentile(copy, 0.5);
    double p99 = bench::percentile(copy, 0.99);
    double sdl50 = bench::percentile(sdl, 0.5);
    bench::report("scene.cpu_ms_p50", p50, "ms");
    bench::report("scene.cpu_ms_p99", p99, "ms");
    bench::report("scene.draw_calls", ours.drawCalls, "calls");
    bench::report("scene.sdl_cpu_ms_p50", sdl50, "ms");
    // Below 1 means less CPU time than SDL: 1.5 ms against 3 ms gives 0.5. A result of 0 means
    // that SDL gave no time to compare with.
    bench::report("scene.cpu_ratio_vs_sdl", sdl50 > 0 ? p50 / sdl50 : 0, "ratio");
}
