/*
 * Owns a cairo surface and its context, and edits the pixels directly where cairo's drawing calls
 * don't serve. The pixel methods share one order: pixels() flushes cairo's pending drawing, the
 * words are changed in place, and markDirty() tells cairo to drop what it cached. Rows are
 * stridePixels() apart, which may be more than the width. Words hold premultiplied colour, so
 * blur() and fade() keep each colour channel at or below its alpha.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace bake {

// Sizes below 1 become 1, so cropped() with a zero width still yields a canvas with a real
// surface.
Canvas::Canvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cr_ = cairo_create(surface_);
}

Canvas::~Canvas() { release(); }

Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
    // With both pointers cleared, the other canvas's destructor releases nothing, so surface and
    // context keep one owner.
    other.surface_ = nullptr;
    other.cr_ = nullptr;
}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    // Without this check, assigning a canvas to itself would destroy its surface before taking it
    // over.
    if (this != &other) {
        release();
        width_ = other.width_;
        height_ = other.height_;
        surface_ = other.surface_;
        cr_ = other.cr_;
        other.surface_ = nullptr;
        other.cr_ = nullptr;
    }
    return *this;
}

void Canvas::release() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
    cr_ = nullptr;
    surface_ = nullptr;
}

uint32_t* Canvas::pixels() {
    cairo_surface_flush(surface_);
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface_));
}

int Canvas::stridePixels() const { return cairo_image_surface_get_stride(surface_) / 4; }

void Canvas::markDirty() { cairo_surface_mark_dirty(surface_); }

namespace {

// One box pass along rows (horizontal) of a float plane.
void boxPass(std::vector<float>& src, std::vector<float>& dst, int w, int h, int r, bool horizontal) {
    const int len = horizontal ? w : h;
    const int lines = horizontal ? h : w;
    const float norm = 1.0f / float(2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> float& {
            int c = std::clamp(i, 0, len - 1);
            return horizontal ? src[size_t(line) * w + c] : src[size_t(c) * w + line];
        };
        float sum = 0;
        // Sums the window centred on -1, so that the first step of the loop below slides it onto
        // pixel 0.
        for (int i = -r - 1; i < r; ++i) sum += (i < 0 || i >= len) ? 0.0f : at(i);
        for (int i = 0; i < len; ++i) {
            int add = i + r;
            int sub = i - r - 1;
            sum += (add < len) ? at(add) : 0.0f;
            sum -= (sub >= 0) ? at(sub) : 0.0f;
            float& out = horizontal ? dst[size_t(line) * w + i] : dst[size_t(i) * w + line];
            out = sum * norm;
        }
    }
}

}  // namespace

void Canvas::blur(double radius) {
    // Radii under half a pixel leave the canvas untouched.
    if (radius < 0.5) return;
    // Three box blurs of radius r approximate a gaussian with sigma ~ radius / 2.
    int r = std::max(1, int(std::lround(radius / 1.7)));
    uint32_t* px = pixels();
    int stride = stridePixels();
    size_t n = size_t(width_) * height_;
    std::vector<float> planes[4];
    for (auto& p : planes) p.resize(n);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint32_t v = px[size_t(y) * stride + x];
            for (int c = 0; c < 4; ++c) planes[c][size_t(y) * width_ + x] = float((v >> (c * 8)) & 0xFF);
        }
    std::vector<float> tmp(n);
    // Each horizontal pass goes into tmp and each vertical one back into p, so the result ends in
    // p.
    for (auto& p : planes) {
        for (int pass = 0; pass < 3; ++pass) {
            boxPass(p, tmp, width_, height_, r, true);
            boxPass(tmp, p, width_, height_, r, false);
        }
    }
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            size_t i = size_t(y) * width_ + x;
            int a = std::clamp(int(std::lround(planes[3][i])), 0, 255);
            uint32_t v = uint32_t(a) << 24;
            for (int c = 0; c < 3; ++c) {
                // Rounding could lift a colour above its alpha, which is invalid in premultiplied
                // form, so alpha is the ceiling.
                int cv = std::clamp(int(std::lround(planes[c][i])), 0, a);
                v |= uint32_t(cv) << (c * 8);
            }
            px[size_t(y) * stride + x] = v;
        }
    markDirty();
}

void Canvas::blit(Canvas& src, int x, int y, int extrude) {
    uint32_t* dst = pixels();
    int ds = stridePixels();
    uint32_t* sp = src.pixels();
    int ss = src.stridePixels();
    for (int yy = -extrude; yy < src.height() + extrude; ++yy) {
        int ty = y + yy;
        if (ty < 0 || ty >= height_) continue;
        // Rows outside the source repeat its nearest edge row. With extrude 2 and height 10, yy
        // runs from -2 to 11 and sy from 0, 0, 0 up to 9, 9, 9.
        int sy = std::clamp(yy, 0, src.height() - 1);
        for (int xx = -extrude; xx < src.width() + extrude; ++xx) {
            int tx = x + xx;
            if (tx < 0 || tx >= width_) continue;
            int sx = std::clamp(xx, 0, src.width() - 1);
            // Replaces the target word, alpha included, with no blending.
            dst[size_t(ty) * ds + tx] = sp[size_t(sy) * ss + sx];
        }
    }
    markDirty();
}

// The rectangle must lie inside this canvas, since source positions aren't clamped.
Canvas Canvas::cropped(int x, int y, int w, int h) {
    Canvas out(w, h);
    const uint32_t* src = pixels();
    uint32_t* dst = out.pixels();
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            dst[size_t(yy) * out.stridePixels() + xx] = src[size_t(y + yy) * stridePixels() + x + xx];
    out.markDirty();
    return out;
}

void Canvas::fade(double factor) {
    uint32_t* px = pixels();
    int stride = stridePixels();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint32_t& v = px[size_t(y) * stride + x];
            uint32_t out = 0;
            // Scaling alpha and colours alike keeps the premultiplied form; factors above 1
            // saturate at 255.
            for (int c = 0; c < 4; ++c) {
                double cv = double((v >> (c * 8)) & 0xFF) * factor;
                out |= uint32_t(std::clamp(int(std::lround(cv)), 0, 255)) << (c * 8);
            }
            v = out;
        }
    markDirty();
}

}  // namespace bake
