/*
 * Draws a display tree by collecting meshes into one batch of vertices and indices and sending it
 * to the GPU when something it depends on changes. renderFrame resets everything, binds a target
 * and calls render on the root; meshes reach batchMesh, which places them with the top of the
 * state stack and joins them to the open batch if their keys match. A batch is drawn with the
 * target, stencil and mask mode of the moment it is finished, so code that changes one of these
 * must call finishBatch first. Pushes and pops of states and targets must be paired.
 */
#include "platform/render/Painter.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Mesh.h"
#include "platform/render/BatchDraw.h"
#include "platform/render/ConcreteTexture.h"
#include "platform/render/FillLog.h"
#include "platform/render/GL.h"
#include "platform/render/Material.h"
#include "platform/render/MaskClips.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/TargetPixels.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace pf {

namespace {
Painter* gCurrent = nullptr;

// Indices are 16 bits wide, so a batch joined from several meshes stops at 65535 vertices, with
// 65534 as its highest index.
constexpr size_t kMaxBatchVertices = 65535;

uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }
}  // namespace

Painter* Painter::current() { return gCurrent; }
void Painter::setCurrent(Painter* painter) { gCurrent = painter; }

Painter::Painter() : maskClips_(std::make_unique<MaskClips>()) {
    states_.emplace_back();
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Painter::~Painter() {
    if (gCurrent == this) gCurrent = nullptr;
}

// The open batch is thrown away, not drawn, because the context it was meant for is gone.
void Painter::forgetContext() {
    vertices_.clear();
    indices_.clear();
    batchOpen_ = false;
    GpuResource::forgetAll();
}

void Painter::restoreContext() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which a std::string must not be built from. The name decides
    // how popTarget ends a render texture's pass.
    std::string name = renderer ? renderer : "";
    softwareRasterizer_ = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
    GpuResource::restoreAll();
}

void Painter::pushState() { states_.push_back(states_.back()); }

void Painter::popState() {
    // The bottom state stays even after one pop too many, so states_.back() is valid everywhere.
    if (states_.size() > 1) states_.pop_back();
}

// Works on the top state in place, so the caller pushes one first. The local matrix comes before
// the inherited one, and alphas multiply: 0.5 inside 0.5 gives 0.25. Blend::Auto keeps the
// inherited mode.
void Painter::setStateTo(const Matrix& transform, double alpha, Blend blend) {
    State& s = states_.back();
    Matrix m = transform;
    m.concat(s.modelview);
    s.modelview = m;
    s.alpha *= alpha;
    if (blend != Blend::Auto) s.blend = blend;
}

// The clip is kept in target coordinates, so it can be intersected with an outer one whatever
// matrix that was set under. The state is narrowed even when the result is false, which tells the
// caller that nothing inside can show.
bool Painter::clipTo(const Rectangle& localRect) {
    State& s = states_.back();
    Rectangle r = s.modelview.transformRect(localRect);
    if (s.clipped) r = r.intersection(s.clip);
    s.clipped = true;
    s.clip = r;
    return !r.isEmpty();
}

void Painter::pushTarget(const Target& target) {
    // The waiting meshes belong to the outer target, and finishBatch draws to targets_.back(), so
    // they must go out before the push.
    finishBatch();
    targets_.push_back(target);
    stencil_.enterTarget();
    applyTarget();
}

void Painter::popTarget() {
    finishBatch();
    if (targets_.empty()) return;
    // Hand a render texture's drawing to the GPU while its framebuffer is still bound. Mesa's
    // software rasteriser otherwise keeps treating the texture as a target and stalls every later
    // draw that samples it, frame after frame; there only waiting for the pass to end helps.
    if (targets_.back().framebuffer != 0) {
        if (softwareRasterizer_) glFinish();
        else glFlush();
    }
    targets_.pop_back();
    stencil_.leaveTarget();
    if (!targets_.empty()) applyTarget();
}

void Painter::applyTarget() {
    const Target& t = targets_.back();
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    const PixelBox vp = TargetPixels::viewport(t);
    glViewport(vp.x, vp.y, vp.width, vp.height);
    stencil_.apply();
}

// glClear obeys the scissor test, so a clip left on would leave part of the target uncleared. The
// colour is premultiplied: 0xff8000 at alpha 0.5 clears to red 0.5, green 0.251, blue 0, alpha
// 0.5.
void Painter::clearTarget(uint32_t color, double alpha) {
    finishBatch();
    glDisable(GL_SCISSOR_TEST);
    double a = std::clamp(alpha, 0.0, 1.0);
    glClearColor(((color >> 16) & 0xff) / 255.0f * a, ((color >> 8) & 0xff) / 255.0f * a, (color & 0xff) / 255.0f * a,
                 static_cast<float>(a));
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Painter::clearViewport(uint32_t color) {
    finishBatch();
    const PixelBox vp = TargetPixels::viewport(targets_.back());
    // The viewport does not limit glClear, only the scissor does. Without it the clear would also
    // wipe a backdrop drawn around the viewport in the same framebuffer.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    glClearColor(((color >> 16) & 0xff) / 255.0f, ((color >> 8) & 0xff) / 255.0f, (color & 0xff) / 255.0f, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void Painter::clearStencil() {
    finishBatch();
    glDisable(GL_SCISSOR_TEST);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void Painter::renderFrame(DisplayObject& root, const Target& target, uint32_t clearColor, const Backdrop* backdrop,
                          DisplayObject* overlay) {
    // A frame starts clean even when the previous one was cut short by an error.
    states_.assign(1, State());
    targets_.clear();
    stencil_.clear();
    maskClips_->clear();
    vertices_.clear();
    indices_.clear();
    batchOpen_ = false;
    maskPass_ = false;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (fillLog_) {
        fillLog_->clear();
        fillLog_->targetPixels = target.viewport.width * target.viewport.height;
    }
    if (backdrop && backdrop->object) {
        pushTarget(backdrop->target);
        clearTarget(clearColor, 1.0);
        drawObject(*backdrop->object, backdrop->modelview, 1.0);
        for (const Backdrop::Cover& cover : backdrop->covers) drawObject(*cover.object, cover.modelview, 1.0);
        finishBatch();
        popTarget();
        pushTarget(target);
        clearViewport(clearColor);
    } else {
        pushTarget(target);
        clearTarget(clearColor, 1.0);
    }
    // The root's own matrix and alpha are not applied here, while the overlay's are, in a state of
    // its own.
    root.render(*this);
    if (overlay) {
        pushState();
        setStateTo(overlay->transformationMatrix(), overlay->alpha(), overlay->blend());
        overlay->render(*this);
        popState();
    }
    finishBatch();
    popTarget();
    // Read after the last finishBatch, which may still add a draw. Both values gather during the
    // frame and are then moved aside, so the next one starts from zero.
    lastFrameDraws_ = draws_;
    draws_ = 0;
    lastFrameAnimated_ = animated_;
    animated_ = false;
    ShaderProgram::settleCompiler();
}

// The given matrix replaces the inherited one and the object's own matrix is not read, so the
// caller includes it. The mask opens inside the pushed state, because a mask that became a clip is
// undone only by popState, and it is erased before that pop so that its placement comes out the
// same.
void Painter::drawObject(DisplayObject& object, const Matrix& modelview, double alpha) {
    pushState();
    State& s = state();
    s.modelview = modelview;
    s.alpha = alpha * object.alpha();
    s.blend = object.blend() == Blend::Auto ? Blend::Normal : object.blend();
    s.clipped = false;
    const auto& mask = object.mask();
    if (mask) drawMask(*mask, object);
    object.render(*this);
    if (mask) eraseMask(*mask, object);
    popState();
}

void Painter::drawMask(DisplayObject& mask, DisplayObject& maskee) {
    if (!maskClips_->open(mask, maskPlacement(mask), states_.back(), !shortcuts_.plain()))
        drawMaskPass(mask, maskee, false);
}

void Painter::eraseMask(DisplayObject& mask, DisplayObject& maskee) {
    // A clip ends with the state the container pops.
    if (!maskClips_->close()) drawMaskPass(mask, maskee, true);
}

Matrix Painter::maskPlacement(DisplayObject& mask) const {
    // A mask on the stage masks with its own place there.
    if (mask.stage()) return mask.getTransformationMatrix(nullptr);
    // Off the stage, the mask's matrix is relative to the maskee: a mask at x 10 on an unscaled
    // object drawn at x 100 lands at 110.
    Matrix m = mask.transformationMatrix();
    m.concat(states_.back().modelview);
    return m;
}

// Meshes waiting from before must be drawn before the stencil changes, and the mask's own meshes
// before maskPass_ is reset and the pass ends. Alpha is set to 1 so that a faded maskee does not
// fade its mask.
void Painter::drawMaskPass(DisplayObject& mask, DisplayObject& maskee, bool erase) {
    finishBatch();
    stencil_.beginPass(erase);

    const Matrix placement = maskPlacement(mask);
    pushState();
    State& s = state();
    s.modelview = placement;
    s.alpha = 1.0;
    maskPass_ = true;
    mask.render(*this);
    finishBatch();
    maskPass_ = false;
    popState();

    stencil_.endPass(erase);
}

// Vertices are placed and coloured here on the CPU, so meshes with different matrices, colours and
// alphas can share one draw. Meshes that show nothing return early, before they touch the batch.
void Painter::batchMesh(const Mesh& mesh) {
    const auto& verts = mesh.vertices();
    const auto& idx = mesh.indices();
    if (verts.empty() || idx.empty() || targets_.empty()) return;
    const State& s = states_.back();
    if (s.clipped && s.clip.isEmpty()) return;

    // A mesh wholly outside the target (or its clip) draws nothing: it is left out before it could
    // break the batch.
    const Target& t = targets_.back();
    Rectangle visibleArea(0, 0, t.width, t.height);
    if (s.clipped) visibleArea = visibleArea.intersection(s.clip);
    const Rectangle placed = s.modelview.transformRect(mesh.localBounds());
    if (shortcuts_.leavesOutside(placed, visibleArea)) return;

    Material* material = mesh.material().get();
    double mr = 1, mg = 1, mb = 1, ma = s.alpha;
    if (material) {
        uint32_t c = material->color();
        mr = ((c >> 16) & 0xff) / 255.0;
        mg = ((c >> 8) & 0xff) / 255.0;
        mb = (c & 0xff) / 255.0;
        ma *= material->alpha();
    }
    // At alpha 0 it changes nothing (see DrawingShortcuts.h).
    if (ma <= 0 && shortcuts_.leavesOutTransparent(s.blend, !material || material->premultipliedAlpha(), maskPass_))
        return;

    BatchKey key;
    // The material's first texture wins over the mesh's own.
    Texture* tex0 = material ? material->texture(0).get() : nullptr;
    if (!tex0) tex0 = mesh.texture().get();
    // The standard programs show the texture's alpha (or none) times the vertex alpha; another
    // program may make any alpha, so only the standard ones can be known to cover what is under them.
    bool standardProgram = true;
    if (material) {
        key.program = material->program().get();
        for (int i = 1; i < 4; ++i)
            if (auto& tx = material->texture(i)) key.textures[i] = tx->root();
        key.premultiplied = material->premultipliedAlpha();
        if (material->hasUniforms()) key.uniformOwner = material;
        // Reached only by meshes that passed the tests above, so an animated one out of view does
        // not ask for frames.
        if (material->changesEveryFrame()) animated_ = true;
        // The program must also suit the texture: the vertex-colour program on a textured mesh
        // does not count as standard.
        standardProgram = key.program == (tex0 ? ShaderProgram::texture().get() : ShaderProgram::vertexColor().get()) &&
                          !key.uniformOwner;
    } else {
        key.program = tex0 ? ShaderProgram::texture().get() : ShaderProgram::vertexColor().get();
    }
    if (tex0) key.textures[0] = tex0->root();
    if (maskPass_ && !material) key.program = tex0 ? ShaderProgram::textureMask().get() : key.program;
    key.blend = s.blend;
    key.clipped = s.clipped;
    if (s.clipped) key.clip = s.clip;

    // With 65000 vertices waiting, a mesh of 600 would make 65600, so the batch is drawn first.
    // This must precede reading base, since finishBatch empties the vertices.
    if (batchOpen_ && (!(key == key_) || vertices_.size() + verts.size() > kMaxBatchVertices)) finishBatch();
    if (!batchOpen_) {
        key_ = key;
        // A plain pointer, so the material must live until the batch is finished. Later meshes'
        // materials need not be kept here: their colour and alpha are already in the vertices.
        keyMaterial_ = material;
        batchOpen_ = true;
        batchOpaque_ = true;
    }

    const Matrix& m = s.modelview;
    const float a = static_cast<float>(m.a), b = static_cast<float>(m.b), c = static_cast<float>(m.c),
                d = static_cast<float>(m.d), tx = static_cast<float>(m.tx), ty = static_cast<float>(m.ty);
    size_t base = vertices_.size();
    vertices_.resize(base + verts.size());
    BatchVertex* out = vertices_.data() + base;
    const bool pma = key.premultiplied;
    uint8_t lowestAlpha = 255, highestAlpha = 0;
    for (const MeshVertex& v : verts) {
        out->x = a * v.x + c * v.y + tx;
        out->y = b * v.x + d * v.y + ty;
        out->u = v.u;
        out->v = v.v;
        double al = v.alpha * ma;
        // Premultiplied, red at alpha 0.5 is stored as 128 with alpha 128; otherwise red stays
        // 255.
        double f = pma ? al : 1.0;
        out->r = toByte(((v.color >> 16) & 0xff) / 255.0 * mr * f);
        out->g = toByte(((v.color >> 8) & 0xff) / 255.0 * mg * f);
        out->b = toByte((v.color & 0xff) / 255.0 * mb * f);
        out->a = toByte(al);
        // The rounded byte is what counts: an alpha of 0.999 becomes 255 and is full, and 0.001
        // becomes 0 and is transparent.
        lowestAlpha = std::min(lowestAlpha, out->a);
        highestAlpha = std::max(highestAlpha, out->a);
        ++out;
    }
    // Transparent in every vertex (a touch blocker), it changes nothing either.
    if (highestAlpha == 0 && shortcuts_.leavesOutTransparent(s.blend, pma, maskPass_)) {
        // No indices were added yet, so cutting the vertices back removes the mesh. A batch opened
        // for it stays open, and finishBatch draws nothing while it has no indices.
        vertices_.resize(base);
        return;
    }
    // Drawn at full alpha in the normal mode with an opaque texture (or none), the mesh replaces what
    // is under it, and blending would give the very same pixels.
    const bool covers = shortcuts_.covers({.fullAlpha = lowestAlpha == 255, .standardProgram = standardProgram,
                                           .premultiplied = key.premultiplied, .blend = s.blend,
                                           .opaqueTexture = !tex0 || tex0->opaque(), .maskPass = maskPass_});
    // One mesh that does not cover makes the whole batch blend, since it goes out in a single
    // draw.
    batchOpaque_ = batchOpaque_ && covers;
    size_t ib = indices_.size();
    indices_.resize(ib + idx.size());
    uint16_t* io = indices_.data() + ib;
    // A mesh counts its indices from its own first vertex: with 100 vertices already waiting,
    // index 2 becomes 102.
    for (uint16_t i : idx) *io++ = static_cast<uint16_t>(base + i);

    if (fillLog_) {
        // pixelsPerPoint is a ratio of areas: a 1600 by 1200 viewport for an 800 by 600 target
        // gives 4. draws_ is the number this batch will have, as it grows only once the batch is
        // drawn.
        MeshFill fill{.mesh = &mesh, .corners = {}, .visibleArea = visibleArea,
                      .pixelsPerPoint = (t.viewport.width / t.width) * (t.viewport.height / t.height),
                      .draw = draws_, .stencil = maskPass_, .blended = !covers};
        for (uint16_t i : idx) fill.corners.emplace_back(vertices_[base + i].x, vertices_[base + i].y);
        fillLog_->add(fill);
    }
}

void Painter::finishBatch() {
    if (!batchOpen_) return;
    batchOpen_ = false;
    // Only a draw that reports success is counted, but the buffers are emptied either way, so a
    // failed batch is not tried again.
    if (!indices_.empty() && !targets_.empty() &&
        BatchDraw::draw({.key = key_, .material = keyMaterial_, .vertices = vertices_, .indices = indices_,
                         .target = targets_.back(),
                         .unblended = shortcuts_.drawsUnblended(batchOpaque_, key_.blend, maskPass_)}))
        ++draws_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace pf
