#include "platform/display/CachedSprite.h"

#include "platform/display/Image.h"
#include "platform/display/Mesh.h"
#include "platform/display/Stage.h"
#include "platform/render/GpuResource.h"
#include "platform/render/Material.h"
#include "platform/render/Painter.h"
#include "platform/render/RenderTexture.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
constexpr double kMaxSide = 8192;

bool whole(double v) { return std::abs(v - std::round(v)) < 1e-6; }

bool sameMatrix(const Matrix& a, const Matrix& b) {
    return a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx && a.ty == b.ty;
}

bool sameRect(const Rectangle& a, const Rectangle& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// Whether an object and what it holds draw the same onto a transparent texture put back with normal
// blending as they draw straight onto the target: normal blending, premultiplied colours, no mask,
// nothing that follows the clock. What shows nothing is passed over: showing it again asks for a redraw.
bool composesAlike(const DisplayObject& o) {
    if (!o.hasVisibleArea()) return true;
    if (o.blend() != Blend::Auto && o.blend() != Blend::Normal) return false;
    if (o.mask()) return false;
    if (auto* mesh = dynamic_cast<const Mesh*>(&o)) {
        const auto& m = mesh->material();
        if (m && (!m->premultipliedAlpha() || m->changesEveryFrame())) return false;
    }
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            if (!composesAlike(*child)) return false;
    return true;
}
}  // namespace

// What the picture was drawn with; a frame whose own differs draws it again.
struct CachedSprite::Key {
    Painter::Target target;
    Painter::State state;
    uint64_t everywhere = 0;
    int context = 0;

    bool matches(const Painter& painter) const {
        auto& p = const_cast<Painter&>(painter);
        const Painter::Target& t = p.target();
        const Painter::State& s = p.state();
        return t.framebuffer == target.framebuffer && t.bufferWidth == target.bufferWidth &&
               t.bufferHeight == target.bufferHeight && sameRect(t.viewport, target.viewport) &&
               t.width == target.width && t.height == target.height && t.flipY == target.flipY &&
               sameMatrix(s.modelview, state.modelview) && s.alpha == state.alpha && s.blend == state.blend &&
               s.clipped == state.clipped && (!s.clipped || sameRect(s.clip, state.clip)) &&
               everywhere == Stage::redrawEverywhereCount() && context == GpuResource::contextGeneration();
    }
};

CachedSprite::CachedSprite() : key_(std::make_unique<Key>()) { hearsChildRedraws_ = true; }

CachedSprite::~CachedSprite() = default;

void CachedSprite::setCaching(bool on) {
    if (on == caching_) return;
    caching_ = on;
    if (!on) releaseTexture();
    setRequiresRedraw();
}

void CachedSprite::releaseTexture() {
    valid_ = false;
    run_.clear();
    picture_.reset();
    if (texture_) texture_->dispose();
    texture_.reset();
}

void CachedSprite::dispose() {
    releaseTexture();
    Sprite::dispose();
}

void CachedSprite::childRequiresRedraw(DisplayObject& child) {
    if (valid_ && std::find(run_.begin(), run_.end(), &child) != run_.end()) valid_ = false;
}

void CachedSprite::render(Painter& painter) {
    if (!clipRect()) {
        renderChildren(painter);
        return;
    }
    painter.pushState();
    if (painter.clipTo(*clipRect())) renderChildren(painter);
    painter.popState();
}

void CachedSprite::renderRange(Painter& painter, size_t begin, size_t end) {
    // Indexed, as the container's own drawing is, since a child's drawing may change the list.
    for (size_t i = begin; i < end && i < children().size(); ++i) renderChild(painter, *children()[i]);
}

size_t CachedSprite::cachedRun() const {
    size_t run = 0;
    while (run < children().size() && isCached(*children()[run])) ++run;
    return run;
}

bool CachedSprite::drawsAlike(const Painter& painter, size_t run) const {
    auto& p = const_cast<Painter&>(painter);
    const Painter::Target& t = p.target();
    const Painter::State& s = p.state();
    if (s.blend != Blend::Normal) return false;
    if (!(t.width > 0) || !(t.height > 0)) return false;
    const Rectangle& vp = t.viewport;
    // The picture's pixels lie on the target's only when the viewport is whole pixels, as many per point
    // across as down.
    if (!whole(vp.x) || !whole(vp.y) || !whole(vp.width) || !whole(vp.height)) return false;
    if (vp.width > kMaxSide || vp.height > kMaxSide) return false;
    if (std::abs(vp.width / t.width - vp.height / t.height) > 1e-9) return false;
    for (size_t i = 0; i < run; ++i)
        if (!composesAlike(*children()[i])) return false;
    return true;
}

bool CachedSprite::rebuild(Painter& painter, size_t run) {
    if (!drawsAlike(painter, run)) return false;
    const Painter::Target t = painter.target();
    const double scale = t.viewport.width / t.width;
    if (!texture_ || texture_->width() != t.width || texture_->height() != t.height || texture_->scale() != scale) {
        releaseTexture();
        texture_ = std::make_shared<RenderTexture>(t.width, t.height, false, scale);
        if (std::lround(texture_->nativeWidth()) != std::lround(t.viewport.width) ||
            std::lround(texture_->nativeHeight()) != std::lround(t.viewport.height)) {
            releaseTexture();
            return false;
        }
        picture_ = std::make_shared<Image>(texture_);
    }
    // Kept before drawing, so that a child that asks for a redraw while it draws is drawn again.
    run_.clear();
    for (size_t i = 0; i < run; ++i) run_.push_back(children()[i].get());
    valid_ = true;
    bool drawn = false;
    texture_->drawBundled([&] {
        drawn = true;
        painter.pushState();
        renderRange(painter, 0, run);
        painter.popState();
    });
    if (!drawn) {
        valid_ = false;
        return false;
    }
    ++cacheRenders_;
    key_->target = t;
    key_->state = painter.state();
    // Read after the drawing, which itself asks every stage for a redraw.
    key_->everywhere = Stage::redrawEverywhereCount();
    key_->context = GpuResource::contextGeneration();
    return true;
}

void CachedSprite::renderChildren(Painter& painter) {
    lastFrameUsedCache_ = false;
    const size_t run = caching_ ? cachedRun() : 0;
    if (run == children().size()) {
        // Nothing moves over the run: nothing to save, and the texture goes.
        if (texture_) releaseTexture();
    }
    if (run == 0 || run == children().size()) {
        valid_ = false;
        renderRange(painter, 0, children().size());
        return;
    }
    bool same = valid_ && run_.size() == run && key_->matches(painter);
    for (size_t i = 0; same && i < run; ++i) same = run_[i] == children()[i].get();
    if (!same && !rebuild(painter, run)) {
        valid_ = false;
        renderRange(painter, 0, children().size());
        return;
    }
    painter.pushState();
    Painter::State& s = painter.state();
    s.modelview = Matrix();
    s.alpha = 1.0;
    picture_->render(painter);
    painter.popState();
    lastFrameUsedCache_ = true;
    renderRange(painter, run, children().size());
}

}  // namespace pf
