#include "platform/render/Painter.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Mesh.h"
#include "platform/display/Quad.h"
#include "platform/render/ConcreteTexture.h"
#include "platform/render/FillLog.h"
#include "platform/render/GL.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderProgram.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <typeinfo>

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
    masksAsClips_.clear();
    vertices_.clear();
    indices_.clear();
    batchOpen_ = false;
    maskPass_ = false;
    stencilDepth_ = 0;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (fillLog_) {
        fillLog_->clear();
        fillLog_->targetPixels = target.viewport.width * target.viewport.height;
    }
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

void Painter::drawMask(DisplayObject& mask, DisplayObject& maskee) {
    const bool clip = clipToRectangularMask(mask);
    masksAsClips_.push_back(clip);
    if (!clip) drawMaskPass(mask, maskee, false);
}

void Painter::eraseMask(DisplayObject& mask, DisplayObject& maskee) {
    const bool clip = !masksAsClips_.empty() && masksAsClips_.back();
    if (!masksAsClips_.empty()) masksAsClips_.pop_back();
    // A clip ends with the state the container pops.
    if (!clip) drawMaskPass(mask, maskee, true);
}

Matrix Painter::maskPlacement(DisplayObject& mask) const {
    // A mask on the stage masks with its own place there.
    if (mask.stage()) return mask.getTransformationMatrix(nullptr);
    Matrix m = mask.transformationMatrix();
    m.concat(states_.back().modelview);
    return m;
}

bool Painter::clipToRectangularMask(DisplayObject& mask) {
    // An untextured quad kept upright covers exactly a rectangle of the target: the scissor test
    // gives the same pixels as the stencil, without drawing the mask twice.
    if (plain_ || typeid(mask) != typeid(Quad) || mask.mask()) return false;
    const auto& quad = static_cast<const Quad&>(mask);
    if (quad.texture() || (quad.material() && quad.material()->texture(0))) return false;
    const Matrix m = maskPlacement(mask);
    if (!m.isAxisAligned()) return false;
    State& s = states_.back();
    Rectangle r = m.transformRect(quad.localBounds());
    if (s.clipped) r = r.intersection(s.clip);
    s.clipped = true;
    s.clip = r;
    return true;
}

void Painter::drawMaskPass(DisplayObject& mask, DisplayObject& maskee, bool erase) {
    finishBatch();
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_EQUAL, stencilDepth_, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, erase ? GL_DECR : GL_INCR);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);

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

namespace {

// The area of a triangle in target points after clipping it to a rectangle (the fill log's count).
double clippedTriangleArea(const Point (&tri)[3], const Rectangle& r) {
    std::vector<Point> poly(tri, tri + 3), next;
    auto clipEdge = [&](auto inside, auto cross) {
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i) {
            const Point& a = poly[i];
            const Point& b = poly[(i + 1) % poly.size()];
            const bool ia = inside(a), ib = inside(b);
            if (ia) next.push_back(a);
            if (ia != ib) next.push_back(cross(a, b));
        }
        poly.swap(next);
    };
    auto atX = [](const Point& a, const Point& b, double x) {
        const double t = (x - a.x) / (b.x - a.x);
        return Point(x, a.y + t * (b.y - a.y));
    };
    auto atY = [](const Point& a, const Point& b, double y) {
        const double t = (y - a.y) / (b.y - a.y);
        return Point(a.x + t * (b.x - a.x), y);
    };
    clipEdge([&](const Point& p) { return p.x >= r.x; }, [&](const Point& a, const Point& b) { return atX(a, b, r.x); });
    clipEdge([&](const Point& p) { return p.x <= r.right(); }, [&](const Point& a, const Point& b) { return atX(a, b, r.right()); });
    clipEdge([&](const Point& p) { return p.y >= r.y; }, [&](const Point& a, const Point& b) { return atY(a, b, r.y); });
    clipEdge([&](const Point& p) { return p.y <= r.bottom(); }, [&](const Point& a, const Point& b) { return atY(a, b, r.bottom()); });
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Point& a = poly[i];
        const Point& b = poly[(i + 1) % poly.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return std::abs(area) / 2;
}

}  // namespace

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
    const bool outside = placed.x >= visibleArea.right() || placed.right() <= visibleArea.x ||
                         placed.y >= visibleArea.bottom() || placed.bottom() <= visibleArea.y;
    if (!plain_ && outside) return;

    Material* material = mesh.material().get();
    double mr = 1, mg = 1, mb = 1, ma = s.alpha;
    if (material) {
        uint32_t c = material->color();
        mr = ((c >> 16) & 0xff) / 255.0;
        mg = ((c >> 8) & 0xff) / 255.0;
        mb = (c & 0xff) / 255.0;
        ma *= material->alpha();
    }
    // At alpha 0 a premultiplied mesh leaves the target as it was in every blend mode but "none"
    // (its colours are 0 too); a straight one only in the normal and additive modes. A mask's alpha
    // does not count: its shape alone writes the stencil.
    const bool straightSafe = s.blend == Blend::Normal || s.blend == Blend::Auto || s.blend == Blend::Add;
    if (!plain_ && ma <= 0 && !maskPass_ && s.blend != Blend::None && ((!material || material->premultipliedAlpha()) || straightSafe))
        return;

    BatchKey key;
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
        if (material->changesEveryFrame()) animated_ = true;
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

    if (batchOpen_ && (!(key == key_) || vertices_.size() + verts.size() > kMaxBatchVertices)) finishBatch();
    if (!batchOpen_) {
        key_ = key;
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
        double f = pma ? al : 1.0;
        out->r = toByte(((v.color >> 16) & 0xff) / 255.0 * mr * f);
        out->g = toByte(((v.color >> 8) & 0xff) / 255.0 * mg * f);
        out->b = toByte((v.color & 0xff) / 255.0 * mb * f);
        out->a = toByte(al);
        lowestAlpha = std::min(lowestAlpha, out->a);
        highestAlpha = std::max(highestAlpha, out->a);
        ++out;
    }
    // Transparent in every vertex (a touch blocker), it changes nothing either.
    if (!plain_ && highestAlpha == 0 && !maskPass_ && s.blend != Blend::None && (pma || straightSafe)) {
        vertices_.resize(base);
        return;
    }
    // Drawn at full alpha in the normal mode with an opaque texture (or none), the mesh replaces what
    // is under it, and blending would give the very same pixels.
    const bool covers = !plain_ && !maskPass_ && lowestAlpha == 255 && standardProgram && key.premultiplied &&
                        (s.blend == Blend::Normal || s.blend == Blend::Auto || s.blend == Blend::None) &&
                        (!tex0 || tex0->opaque());
    batchOpaque_ = batchOpaque_ && covers;
    size_t ib = indices_.size();
    indices_.resize(ib + idx.size());
    uint16_t* io = indices_.data() + ib;
    for (uint16_t i : idx) *io++ = static_cast<uint16_t>(base + i);

    if (fillLog_) {
        double area = 0;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Point tri[3];
            for (int k = 0; k < 3; ++k) {
                const BatchVertex& bv = vertices_[base + idx[i + k]];
                tri[k] = Point(bv.x, bv.y);
            }
            area += clippedTriangleArea(tri, visibleArea);
        }
        const double pixelsPerPoint = (t.viewport.width / t.width) * (t.viewport.height / t.height);
        fillLog_->entries.push_back(
            {.what = (maskPass_ ? "stencil " : "") + FillLog::describe(mesh), .draw = draws_,
             .pixels = area * pixelsPerPoint, .blended = !covers});
    }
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

    // A batch whose every mesh covers what is under it is drawn without blending (the same pixels,
    // less work per pixel), and so is one in the mode "none", whose blend function copies the
    // source. In the mask pass the colour is not written at all.
    if (!plain_ && (batchOpaque_ || key_.blend == Blend::None) && !maskPass_) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        BlendMode::apply(key_.blend, key_.premultiplied);
    }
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
