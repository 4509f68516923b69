#pragma once
// A pixel canvas for the bake tools: a cairo ARGB32 image surface with its drawing context, plus the
// few pixel operations cairo lacks (blur, extruded copies). Each drawing owns its canvas while it is
// being made; the packer copies finished canvases into the atlas page.
#include <cairo.h>

#include <cstdint>

namespace bake {

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Premultiplied ARGB words, row by row; flushes pending drawing first.
    uint32_t* pixels();
    int stridePixels() const;
    // Marks the pixels as changed after direct writes.
    void markDirty();

    // Three box passes approximating a gaussian of the given radius (pixels).
    void blur(double radius);
    // Copies another canvas onto this one at (x, y), filling `extrude` pixels around it with its
    // edge pixels so that filtered sampling at the border stays clean.
    void blit(Canvas& src, int x, int y, int extrude);
    // A new canvas holding the w by h pixels at (x, y) of this one.
    Canvas cropped(int x, int y, int w, int h);
    // Multiplies every pixel's alpha (and premultiplied colour) by a factor.
    void fade(double factor);

private:
    void release();
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

}  // namespace bake
