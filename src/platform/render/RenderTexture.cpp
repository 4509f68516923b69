/*
 * Gives display objects an off-screen texture to draw into, by making it the Painter's target for
 * the length of a pass. begin pushes the target and end pops it; draw opens a pass of its own
 * unless drawBundled already holds one open, which drawing_ records. The framebuffer and its
 * stencil are made on first use and again after a lost context, so each pass or clear goes through
 * ensureFramebuffer first.
 */
#include "platform/render/RenderTexture.h"

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/render/ConcreteTexture.h"
#include "platform/render/GL.h"
#include "platform/render/Painter.h"
#include "platform/support/Log.h"

#include <cmath>

namespace pf {

namespace {
bool gPowerOfTwo = false;
// Itself a power of two, so rounding a side up after the cut cannot exceed it.
constexpr int kMaxSide = 8192;

int nextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}
}  // namespace

// Read only in the constructor, so a change affects textures made afterwards.
void RenderTexture::setPowerOfTwo(bool required) { gPowerOfTwo = required; }
bool RenderTexture::powerOfTwo() { return gPowerOfTwo; }

RenderTexture::RenderTexture(double width, double height, bool persistent, double scale)
    : persistent_(persistent) {
    // A scale or size that is zero, negative or not finite becomes 1, so the divisions and pixel
    // counts below stay valid.
    scale_ = scale > 0 && std::isfinite(scale) ? scale : 1.0;
    width_ = std::isfinite(width) && width > 0 ? width : 1.0;
    height_ = std::isfinite(height) && height > 0 ? height : 1.0;
    // The small subtraction absorbs floating-point noise: 100 points at scale 1.1 give
    // 110.00000000000001, which would otherwise round up to 111 pixels.
    pixelWidth_ = std::max(1, static_cast<int>(std::ceil(width_ * scale_ - 1e-9)));
    pixelHeight_ = std::max(1, static_cast<int>(std::ceil(height_ * scale_ - 1e-9)));
    if (pixelWidth_ > kMaxSide || pixelHeight_ > kMaxSide) {
        log("Render texture of " + std::to_string(pixelWidth_) + "x" + std::to_string(pixelHeight_) +
            " pixels is too large, cut to " + std::to_string(kMaxSide));
        pixelWidth_ = std::min(pixelWidth_, kMaxSide);
        pixelHeight_ = std::min(pixelHeight_, kMaxSide);
        // The size in points follows the cut, so points times scale still match the pixels: 5000
        // points at scale 2 want 10000 pixels, get 8192 and become 4096 points.
        width_ = pixelWidth_ / scale_;
        height_ = pixelHeight_ / scale_;
    }
    int nw = gPowerOfTwo ? nextPowerOfTwo(pixelWidth_) : pixelWidth_;
    int nh = gPowerOfTwo ? nextPowerOfTwo(pixelHeight_) : pixelHeight_;
    texture_ = std::make_shared<ConcreteTexture>(nw, nh, scale_, ConcreteTexture::Source::RenderTarget,
                                                 std::vector<uint8_t>());
    // Limits texture coordinates to the part that is drawn into. With powers of two, 300x200
    // pixels sit in a 512x256 texture, giving factors 0.5859375 and 0.78125.
    uv_ = Matrix(static_cast<double>(pixelWidth_) / nw, 0, 0, static_cast<double>(pixelHeight_) / nh, 0, 0);
}

RenderTexture::~RenderTexture() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
}

ConcreteTexture* RenderTexture::root() { return texture_.get(); }

void RenderTexture::dispose() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (stencil_) glDeleteRenderbuffers(1, &stencil_);
    // Zeroed so that the destructor does not delete the same names again.
    framebuffer_ = stencil_ = 0;
    texture_->dispose();
}

// The names died with the old context, so they are dropped without GL calls; deleting them later
// could hit objects of the new one.
void RenderTexture::forgetContext() {
    framebuffer_ = 0;
    stencil_ = 0;
}

// Nothing to do here: the zeroed name makes ensureFramebuffer build both objects at the next pass
// or clear.
void RenderTexture::restoreContext() {}

bool RenderTexture::ensureFramebuffer() {
    if (framebuffer_) return true;
    GLuint tex = texture_->glName();
    // Never leave the target bound for sampling while it is drawn into.
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glGenRenderbuffers(1, &stencil_);
    glBindRenderbuffer(GL_RENDERBUFFER, stencil_);
    // Masks need a stencil. It takes the size of the whole texture, padding included, because
    // OpenGL ES 2 wants all attachments equally large.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, texture_->pixelWidth(), texture_->pixelHeight());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, stencil_);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("Render texture framebuffer incomplete (" + std::to_string(status) + "), nothing is drawn into it");
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteRenderbuffers(1, &stencil_);
        // With the names back at zero, the next attempt starts from scratch.
        framebuffer_ = stencil_ = 0;
        return false;
    }
    return true;
}

bool RenderTexture::begin() {
    Painter* p = Painter::current();
    if (!p) {
        // Shared by all render textures, so the message appears once per run and not once per
        // texture.
        static bool told = false;
        if (!told) log("Render texture drawn without a graphics context; nothing is drawn");
        told = true;
        return false;
    }
    if (!ensureFramebuffer()) return false;
    Painter::Target t;
    t.framebuffer = framebuffer_;
    t.bufferWidth = texture_->pixelWidth();
    t.bufferHeight = texture_->pixelHeight();
    // Only the used part, without any power-of-two padding; the size in points is mapped onto it.
    t.viewport = Rectangle(0, 0, pixelWidth_, pixelHeight_);
    t.width = width_;
    t.height = height_;
    t.flipY = false;
    p->pushTarget(t);
    // A persistent texture keeps its colours and loses only old mask marks; any other starts each
    // pass transparent.
    if (persistent_) p->clearStencil();
    else p->clearTarget(0, 0.0);
    // Set only once the target is pushed, so a failed begin needs no end.
    drawing_ = true;
    return true;
}

void RenderTexture::end() {
    drawing_ = false;
    // Its pixels changed, and this texture may be shown on any stage.
    Stage::requestRedrawEverywhere();
    if (Painter* p = Painter::current()) p->popTarget();
}

// Outside drawBundled each call is a whole pass, so on a texture that is not persistent a second
// draw wipes the first. Draws that belong together there must be bundled.
void RenderTexture::draw(DisplayObject& object, const Matrix* matrix, double alpha) {
    bool own = !drawing_;
    if (own && !begin()) return;
    Painter::current()->drawObject(object, matrix ? *matrix : object.transformationMatrix(), alpha);
    if (own) end();
}

void RenderTexture::drawBundled(const std::function<void()>& routine) {
    // A bundle inside a bundle joins the outer pass, which alone ends it.
    if (drawing_) {
        if (routine) routine();
        return;
    }
    if (!begin()) return;
    if (routine) routine();
    end();
}

void RenderTexture::clear(uint32_t color, double alpha) {
    Painter* p = Painter::current();
    if (!p || !ensureFramebuffer()) return;
    bool own = !drawing_;
    // During a pass the target is already pushed, so it is pushed and popped here only when no
    // pass is open.
    if (own) {
        Painter::Target t;
        t.framebuffer = framebuffer_;
        t.bufferWidth = texture_->pixelWidth();
        t.bufferHeight = texture_->pixelHeight();
        // Unlike in begin, the viewport spans the whole buffer, padding included.
        t.viewport = Rectangle(0, 0, t.bufferWidth, t.bufferHeight);
        t.width = width_;
        t.height = height_;
        t.flipY = false;
        p->pushTarget(t);
    }
    p->clearTarget(color, alpha);
    if (own) p->popTarget();
    Stage::requestRedrawEverywhere();
}

}  // namespace pf
