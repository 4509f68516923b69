#pragma once
// A texture that display objects are drawn into. It is persistent: what it holds stays until it
// is cleared or drawn over. Its size is given in points with a resolution (pixels per point); the
// GL texture under it may be larger (a power of two where the device needs one), and root()'s
// size tells it. After a lost context its pixels are gone: it comes back blank and the stage's
// "contextCreated" tells its owners to draw it again. Whoever makes one owns it.
#include "platform/display/Matrix.h"
#include "platform/render/GpuResource.h"
#include "platform/render/Texture.h"

#include <functional>
#include <memory>

namespace pf {

class DisplayObject;

class RenderTexture : public Texture, public GpuResource {
public:
    RenderTexture(double width, double height, bool persistent = true, double scale = 1.0);
    ~RenderTexture() override;

    // Devices without full support of other sizes need power-of-two textures; off by default.
    static void setPowerOfTwo(bool required);
    static bool powerOfTwo();

    // Draws an object with its own placement (or with matrix) and alpha. Inside drawBundled all
    // draws share one pass. Without a graphics context nothing is drawn (logged once).
    void draw(DisplayObject& object, const Matrix* matrix = nullptr, double alpha = 1.0);
    void draw(const std::shared_ptr<DisplayObject>& object, const Matrix* matrix = nullptr, double alpha = 1.0) {
        if (object) draw(*object, matrix, alpha);
    }
    // Runs a routine that calls draw() any number of times, as one pass.
    void drawBundled(const std::function<void()>& routine);
    // Fills the texture with a colour (straight, times alpha); transparent by default.
    void clear(uint32_t color = 0, double alpha = 0.0);

    bool isPersistent() const { return persistent_; }
    void dispose() override;

    double width() const override { return width_; }
    double height() const override { return height_; }
    double nativeWidth() const override { return width_ * scale_; }
    double nativeHeight() const override { return height_ * scale_; }
    double scale() const override { return scale_; }
    ConcreteTexture* root() override;
    const Matrix& uvTransform() const override { return uv_; }
    const std::optional<Rectangle>& frame() const override { return noFrame_; }

    void forgetContext() override;
    void restoreContext() override;

private:
    bool begin();
    void end();
    bool ensureFramebuffer();

    double width_;
    double height_;
    double scale_;
    bool persistent_;
    std::shared_ptr<ConcreteTexture> texture_;
    unsigned framebuffer_ = 0;
    unsigned stencil_ = 0;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    bool drawing_ = false;
    Matrix uv_;
    std::optional<Rectangle> noFrame_;
};

}  // namespace pf
