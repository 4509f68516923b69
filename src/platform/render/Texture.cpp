/*
 * Turns image files, encoded bytes, raw pixels, a single colour or part of another texture into a
 * shared Texture. The decoding routes meet in fromDecodedFile() or fromDecoded(), while a colour
 * is filled into a buffer and goes through fromPixels(). Input that is refused yields the shared
 * placeholder instead of null, so callers can use the result without a check.
 */
#include "platform/render/Texture.h"

#include "platform/render/ConcreteTexture.h"
#include "platform/render/ImageFile.h"
#include "platform/render/SubTexture.h"
#include "platform/support/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pf {

namespace {

// NaN fails the comparison too, so it ends as 1 like zero, negative and infinite scales.
double checkedScale(double scale) { return scale > 0.0 && std::isfinite(scale) ? scale : 1.0; }

// Logs why a picture could not be read; true when it could.
bool usable(const DecodedImage& image, const std::string& name) {
    if (image.ok()) return true;
    log("Cannot read image \"" + name + "\" (" + image.error + "), using the placeholder texture");
    return false;
}

}  // namespace

// Shared with ConcreteTexture's restore: reads and premultiplies an image file.
bool loadImageFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& out) {
    // The outputs are written only after a good decode; on false the caller's values are unchanged
    // and no placeholder is given.
    const DecodedImage image = decodeImageFile(path);
    if (!usable(image, path)) return false;
    w = image.width;
    h = image.height;
    out = image.rgba();
    return true;
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, double scale) {
    return fromDecodedFile(decodeImageFile(path), path, scale);
}

std::shared_ptr<Texture> Texture::fromDecodedFile(DecodedImage&& image, const std::string& path, double scale) {
    if (!usable(image, path)) return placeholder();
    return std::make_shared<ConcreteTexture>(std::move(image), checkedScale(scale), path);
}

std::shared_ptr<Texture> Texture::fromDecoded(DecodedImage&& image, const std::string& name, double scale) {
    if (!usable(image, name)) return placeholder();
    // Kept as its own copy of the pixels, to restore the texture after a lost context.
    std::vector<uint8_t> px = image.rgba();
    return std::make_shared<ConcreteTexture>(image.width, image.height, checkedScale(scale),
                                             ConcreteTexture::Source::Pixels, std::move(px));
}

std::shared_ptr<Texture> Texture::fromMemory(const std::vector<uint8_t>& bytes, const std::string& name,
                                             double scale) {
    return fromDecoded(decodeImage(bytes.data(), bytes.size()), name, scale);
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const uint8_t* rgba, double scale) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide || !rgba) {
        log("Texture from pixels of " + std::to_string(width) + "x" + std::to_string(height) +
            " refused, using the placeholder texture");
        return placeholder();
    }
    // The caller must supply width * height * 4 bytes, 24 for 2 by 3. Widening to size_t first
    // keeps the product out of int, and premultiplying works on the copy, so the caller's pixels
    // stay as they were.
    std::vector<uint8_t> px(rgba, rgba + static_cast<size_t>(width) * height * 4);
    premultiplyAlpha(px.data(), px.size());
    return std::make_shared<ConcreteTexture>(width, height, checkedScale(scale), ConcreteTexture::Source::Pixels,
                                             std::move(px));
}

std::shared_ptr<Texture> Texture::fromColor(double width, double height, uint32_t color, double alpha,
                                            double scale) {
    scale = checkedScale(scale);
    // Rounded up so the pixels cover the asked size: 10.2 points at scale 2 is 20.4, so 21 pixels.
    // A zero or negative size still gives one pixel.
    int w = std::max(1, static_cast<int>(std::ceil(width * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(height * scale)));
    if (w > kMaxTextureSide || h > kMaxTextureSide) {
        log("Texture of one colour too large, using the placeholder texture");
        return placeholder();
    }
    // Adding 0.5 rounds to nearest: alpha 0.5 gives 127.5, stored as 128.
    uint8_t a = static_cast<uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        // The colour is read as 0xRRGGBB, so 0x336699 gives 0x33, 0x66, 0x99; bits above the low
        // 24 are ignored.
        px[i] = (color >> 16) & 0xff;
        px[i + 1] = (color >> 8) & 0xff;
        px[i + 2] = color & 0xff;
        px[i + 3] = a;
    }
    // The buffer holds straight colour because fromPixels() premultiplies; doing it here as well
    // would darken translucent colours twice.
    return fromPixels(w, h, px.data(), scale);
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                              std::optional<Rectangle> frame, bool rotated) {
    if (!parent) return placeholder();
    return std::make_shared<SubTexture>(parent, region, frame, rotated);
}

const std::shared_ptr<Texture>& Texture::placeholder() {
    static const std::shared_ptr<Texture> white = [] {
        // Opaque white is the same premultiplied or not, so these bytes go to the texture
        // directly.
        std::vector<uint8_t> px(20 * 20 * 4, 255);
        return std::shared_ptr<Texture>(std::make_shared<ConcreteTexture>(20, 20, 1.0, ConcreteTexture::Source::Pixels,
                                                                          std::move(px)));
    }();
    return white;
}

}  // namespace pf
