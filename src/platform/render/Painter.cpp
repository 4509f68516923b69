#include "platform/render/Painter.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Mesh.h"
#include "platform/render/ConcreteTexture.h"
#include "platform/render/GL.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderProgram.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

namespace pf {

namespace {
Painter* gCurrent = nullptr;

constexpr size_t kMaxBatchVertices = 65535;

uint8_t toByte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); }
}  // namespace

bool Painter::BatchKey::operator==(const BatchKey& o) const {
    return program == o.program && textures[0] == o.textures[0] && textures[1] == o.textures[1] &&
           textures[2] == o.textures[2] && textures[3] == o.textures[3] && uniformOwner == o.uniformOwner &&
           blend == o.blend && premultiplied == o.premultiplied && clipped == o.clipped &&
           (!clipped || clip == o.clip);
}

Painter* Painter::current() { return gCurrent; }
void Painter::setCurrent(Painter* painter) { gCurrent = painter; }

Painter::Painter() {
    states_.emplace_back();
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Painter::~Painter() {
    if (gCurrent == this) gCurrent = nullptr;
}

void Painter::forgetContext() {
    vertices_.clear();
    indices_.clear();
    batchOpen_ = false;
    GpuResource::forgetAll();
}

void Painter::restoreContext() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    std::string name = renderer ? renderer : "";
    softwareRasterizer_ = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
    GpuResource::restoreAll();
}

void Painter::pushState() { states_.push_back(states_.back()); }

void Painter::popState() {
    if (states_.size() > 1) states_.pop_back();
}

void Painter::setStateTo(const Matrix& transform, double alpha, Blend blend) {
    State& s = states_.back();
    Matrix m = transform;
    m.concat(s.modelview);
    s.modelview = m;
    s.alpha *= alpha;
    if (blend != Blend::Auto) s.blend = blend;
}

bool Painter::clipTo(const Rectangle& localRect) {
    State& s = states_.back();
    Rectangle r = s.modelview.transformRect(localRect);
    if (s.clipped) r = r.intersection(s.clip);
    s.clipped = true;
    s.clip = r;
    return !r.isEmpty();
}

void Painter::pushTarget(const Target& target) {
    finishBatch();
    targets_.push_back(target);
    savedStencilDepths_.push_back(stencilDepth_);
    stencilDepth_ = 0;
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
    stencilDepth_ = savedStencilDepths_.empty() ? 0 : savedStencilDepths_.back();
    if (!savedStencilDepths_.empty()) savedStencilDepths_.pop_back();
    if (!targets_.empty()) applyTarget();
}

void Painter::applyTarget() {
    const Target& t = targets_.back();
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    const Rectangle& vp = t.viewport;
    int y = t.flipY ? static_cast<int>(std::lround(t.bufferHeight - (vp.y + vp.height))) : static_cast<int>(vp.y);
    glViewport(static_cast<int>(std::lround(vp.x)), y, static_cast<int>(std::lround(vp.width)),
               static_cast<int>(std::lround(vp.height)));
    // Coming back to a target whose masks are still open (a render texture drawn while a masked
    // object draws) turns their stencil test on again.
    if (stencilDepth_ == 0) {
        glDisable(GL_STENCIL_TEST);
    } else {
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_EQUAL, stencilDepth_, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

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
    const Target& t = targets_.back();
    const Rectangle& vp = t.viewport;
    const int y = t.flipY ? static_cast<int>(std::lround(t.bufferHeight - (vp.y + vp.height))) : static_cast<int>(vp.y);
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<int>(std::lround(vp.x)), y, static_cast<int>(std::lround(vp.width)),
              static_cast<int>(std::lround(vp.height)));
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
    savedStencilDepths_.clear();
    vertices_.clear();
    indices_.clear();
    batchOpen_ = false;
    maskPass_ = false;
    stencilDepth_ = 0;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (backdrop && backdrop->object) {
        pushTarget(backdrop->target);
        clearTarget(clearColor, 1.0);
        drawObject(*backdrop->object, backdrop->modelview, 1.0);
        if (backdrop->cover) drawObject(*backdrop->cover, backdrop->coverModelview, 1.0);
        finishBatch();
        popTarget();
        pushTarget(target);
        clearViewport(clearColor);
    } else {
        pushTarget(target);
        clearTarget(clearColor, 1.0);
    }
    root.render(*this);
    if (overlay) {
        pushState();
        setStateTo(overlay->transformationMatrix(), overlay->alpha(), overlay->blend());
        overlay->render(*this);
        popState();
    }
    finishBatch();
    popTarget();
    lastFrameDraws_ = draws_;
    draws_ = 0;
    lastFrameAnimated_ = animated_;
    animated_ = false;
}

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

void Painter::drawMask(DisplayObject& mask, DisplayObject& maskee) { drawMaskPass(mask, maskee, false); }

void Painter::eraseMask(DisplayObject& mask, DisplayObject& maskee) { drawMaskPass(mask, maskee, true); }

void Painter::drawMaskPass(DisplayObject& mask, DisplayObject& maskee, bool erase) {
    finishBatch();
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, stencilDepth_, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, erase ? GL_DECR : GL_INCR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);

    pushState();
    State& s = state();
    if (mask.stage()) {
        // A mask on the stage masks with its own place there.
        Matrix m = mask.getTransformationMatrix(nullptr);
        s.modelview = m;
    } else {
        Matrix m = mask.transformationMatrix();
        m.concat(s.modelview);
        s.modelview = m;
    }
    s.alpha = 1.0;
    maskPass_ = true;
    mask.render(*this);
    finishBatch();
    maskPass_ = false;
    popState();

    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    stencilDepth_ += erase ? -1 : 1;
    if (stencilDepth_ <= 0) {
        stencilDepth_ = 0;
        glDisable(GL_STENCIL_TEST);
    } else {
        glStencilFunc(GL_EQUAL, stencilDepth_, 0xff);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
}

void Painter::batchMesh(const Mesh& mesh) {
    const auto& verts = mesh.vertices();
    const auto& idx = mesh.indices();
    if (verts.empty() || idx.empty()) return;
    const State& s = states_.back();
    if (s.clipped && s.clip.isEmpty()) return;

    Material* material = mesh.material().get();
    BatchKey key;
    Texture* tex0 = material ? material->texture(0).get() : nullptr;
    if (!tex0) tex0 = mesh.texture().get();
    if (material) {
        key.program = material->program().get();
        for (int i = 1; i < 4; ++i)
            if (auto& t = material->texture(i)) key.textures[i] = t->root();
        key.premultiplied = material->premultipliedAlpha();
        if (material->hasUniforms()) key.uniformOwner = material;
        if (material->changesEveryFrame()) animated_ = true;
    } else {
        key.program = tex0 ? ShaderProgram::texture().get() : ShaderProgram::vertexColor().get();
    }
    if (tex0) key.textures[0] = tex0->root();
    if (maskPass_ && !material) key.program = tex0 ? ShaderProgram::textureMask().get() : key.program;
    key.blend = s.blend;
    key.clipped = s.clipped;
    if (s.clipped) key.clip = s.clip;

    if (batchOpen_ && (!(key == key_) || vertices_.size() + verts.size() > kMaxBatchVertices)) finishBatch();
    if (!batchOpen_) {
        key_ = key;
        keyMaterial_ = material;
        batchOpen_ = true;
    }

    double mr = 1, mg = 1, mb = 1, ma = s.alpha;
    if (material) {
        uint32_t c = material->color();
        mr = ((c >> 16) & 0xff) / 255.0;
        mg = ((c >> 8) & 0xff) / 255.0;
        mb = (c & 0xff) / 255.0;
        ma *= material->alpha();
    }
    const Matrix& m = s.modelview;
    const float a = static_cast<float>(m.a), b = static_cast<float>(m.b), c = static_cast<float>(m.c),
                d = static_cast<float>(m.d), tx = static_cast<float>(m.tx), ty = static_cast<float>(m.ty);
    size_t base = vertices_.size();
    vertices_.resize(base + verts.size());
    BatchVertex* out = vertices_.data() + base;
    const bool pma = key.premultiplied;
    for (const MeshVertex& v : verts) {
        out->x = a * v.x + c * v.y + tx;
        out->y = b * v.x + d * v.y + ty;
        out->u = v.u;
        out->v = v.v;
        double al = v.alpha * ma;
        double f = pma ? al : 1.0;
        out->r = toByte(((v.color >> 16) & 0xff) / 255.0 * mr * f);
        out->g = toByte(((v.color >> 8) & 0xff) / 255.0 * mg * f);
        out->b = toByte((v.color & 0xff) / 255.0 * mb * f);
        out->a = toByte(al);
        ++out;
    }
    size_t ib = indices_.size();
    indices_.resize(ib + idx.size());
    uint16_t* io = indices_.data() + ib;
    for (uint16_t i : idx) *io++ = static_cast<uint16_t>(base + i);
}

void Painter::applyClip(const BatchKey& key) {
    if (!key.clipped) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Target& t = targets_.back();
    const Rectangle& vp = t.viewport;
    double sx = vp.width / t.width, sy = vp.height / t.height;
    double left = vp.x + key.clip.x * sx, right = vp.x + key.clip.right() * sx;
    double top = vp.y + key.clip.y * sy, bottom = vp.y + key.clip.bottom() * sy;
    int x0 = static_cast<int>(std::lround(left)), x1 = static_cast<int>(std::lround(right));
    int y0, y1;
    if (t.flipY) {
        y0 = static_cast<int>(std::lround(t.bufferHeight - bottom));
        y1 = static_cast<int>(std::lround(t.bufferHeight - top));
    } else {
        y0 = static_cast<int>(std::lround(top));
        y1 = static_cast<int>(std::lround(bottom));
    }
    glEnable(GL_SCISSOR_TEST);
    glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

void Painter::finishBatch() {
    if (!batchOpen_) return;
    batchOpen_ = false;
    if (indices_.empty() || targets_.empty()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    auto* program = const_cast<ShaderProgram*>(key_.program);
    if (!program->use()) {
        vertices_.clear();
        indices_.clear();
        return;
    }
    const Target& t = targets_.back();
    // Target points to clip space; the back buffer's rows run bottom-up, a framebuffer's are kept
    // top-down so that a render texture samples like a loaded image.
    float sx = static_cast<float>(2.0 / t.width), sy = static_cast<float>(2.0 / t.height);
    float mvp[16] = {sx, 0, 0, 0, 0, t.flipY ? -sy : sy, 0, 0, 0, 0, 1, 0, -1, t.flipY ? 1.0f : -1.0f, 0, 1};
    int loc = program->uniformLocation("u_mvp");
    if (loc >= 0) glUniformMatrix4fv(loc, 1, GL_FALSE, mvp);
    for (int i = 3; i >= 0; --i) {
        if (!key_.textures[i]) continue;
        glActiveTexture(GL_TEXTURE0 + i);
        glBindTexture(GL_TEXTURE_2D, const_cast<ConcreteTexture*>(key_.textures[i])->glName());
    }
    glActiveTexture(GL_TEXTURE0);
    if (key_.uniformOwner && keyMaterial_) keyMaterial_->applyUniforms(*program);

    glEnable(GL_BLEND);
    BlendMode::apply(key_.blend, key_.premultiplied);
    applyClip(key_);

    // Client-side arrays: the driver copies them into its own streaming storage, which never
    // waits for an earlier draw that still reads a buffer we would overwrite.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    const char* base = reinterpret_cast<const char*>(vertices_.data());
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), base + offsetof(BatchVertex, x));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex), base + offsetof(BatchVertex, u));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex), base + offsetof(BatchVertex, r));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, indices_.data());
    ++draws_;
    vertices_.clear();
    indices_.clear();
}

}  // namespace pf
