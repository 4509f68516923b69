#include "platform/render/Texture.h"

#include "platform/render/ConcreteTexture.h"
#include "platform/render/SubTexture.h"
#include "platform/support/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pf {

namespace {

// Larger images are refused: no device we run on takes them, and a hostile file could ask for
// gigabytes.
constexpr int kMaxTextureSide = 8192;

void premultiply(std::vector<uint8_t>& px) {
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        unsigned a = px[i + 3];
        if (a == 255) continue;
        px[i] = static_cast<uint8_t>((px[i] * a + 127) / 255);
        px[i + 1] = static_cast<uint8_t>((px[i + 1] * a + 127) / 255);
        px[i + 2] = static_cast<uint8_t>((px[i + 2] * a + 127) / 255);
    }
}

// Converts a decoded surface to premultiplied RGBA rows; false (and a log line) when it cannot.
bool surfacePixels(SDL_Surface* surface, const std::string& name, int& w, int& h, std::vector<uint8_t>& out) {
    if (!surface) {
        log("Cannot read image \"" + name + "\" (" + IMG_GetError() + "), using the placeholder texture");
        return false;
    }
    if (surface->w <= 0 || surface->h <= 0 || surface->w > kMaxTextureSide || surface->h > kMaxTextureSide) {
        log("Image \"" + name + "\" is " + std::to_string(surface->w) + "x" + std::to_string(surface->h) +
            " pixels, beyond what a texture holds; using the placeholder texture");
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        log("Cannot convert image \"" + name + "\" (" + SDL_GetError() + "), using the placeholder texture");
        return false;
    }
    w = rgba->w;
    h = rgba->h;
    out.resize(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * w * 4, static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    premultiply(out);
    return true;
}

double checkedScale(double scale) { return scale > 0.0 && std::isfinite(scale) ? scale : 1.0; }

}  // namespace

// Shared with ConcreteTexture's restore: reads and premultiplies an image file.
bool loadImageFile(const std::string& path, int& w, int& h, std::vector<uint8_t>& out) {
    return surfacePixels(IMG_Load(path.c_str()), path, w, h, out);
}

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, double scale) {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    if (!loadImageFile(path, w, h, px)) return placeholder();
    return std::make_shared<ConcreteTexture>(w, h, checkedScale(scale), ConcreteTexture::Source::File, std::move(px),
                                             path);
}

std::shared_ptr<Texture> Texture::fromMemory(const std::vector<uint8_t>& bytes, const std::string& name,
                                             double scale) {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    SDL_RWops* rw = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surfacePixels(surface, name, w, h, px)) return placeholder();
    return std::make_shared<ConcreteTexture>(w, h, checkedScale(scale), ConcreteTexture::Source::Pixels,
                                             std::move(px));
}

std::shared_ptr<Texture> Texture::fromPixels(int width, int height, const uint8_t* rgba, double scale) {
    if (width <= 0 || height <= 0 || width > kMaxTextureSide || height > kMaxTextureSide || !rgba) {
        log("Texture from pixels of " + std::to_string(width) + "x" + std::to_string(height) +
            " refused, using the placeholder texture");
        return placeholder();
    }
    std::vector<uint8_t> px(rgba, rgba + static_cast<size_t>(width) * height * 4);
    premultiply(px);
    return std::make_shared<ConcreteTexture>(width, height, checkedScale(scale), ConcreteTexture::Source::Pixels,
                                             std::move(px));
}

std::shared_ptr<Texture> Texture::fromColor(double width, double height, uint32_t color, double alpha,
                                            double scale) {
    scale = checkedScale(scale);
    int w = std::max(1, static_cast<int>(std::ceil(width * scale)));
    int h = std::max(1, static_cast<int>(std::ceil(height * scale)));
    if (w > kMaxTextureSide || h > kMaxTextureSide) {
        log("Texture of one colour too large, using the placeholder texture");
        return placeholder();
    }
    uint8_t a = static_cast<uint8_t>(std::clamp(alpha, 0.0, 1.0) * 255.0 + 0.5);
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = (color >> 16) & 0xff;
        px[i + 1] = (color >> 8) & 0xff;
        px[i + 2] = color & 0xff;
        px[i + 3] = a;
    }
    return fromPixels(w, h, px.data(), scale);
}

std::shared_ptr<Texture> Texture::fromTexture(const std::shared_ptr<Texture>& parent, const Rectangle& region,
                                              std::optional<Rectangle> frame, bool rotated) {
    if (!parent) return placeholder();
    return std::make_shared<SubTexture>(parent, region, frame, rotated);
}

const std::shared_ptr<Texture>& Texture::placeholder() {
    static const std::shared_ptr<Texture> white = [] {
        std::vector<uint8_t> px(20 * 20 * 4, 255);
        return std::shared_ptr<Texture>(std::make_shared<ConcreteTexture>(20, 20, 1.0, ConcreteTexture::Source::Pixels,
                                                                          std::move(px)));
    }();
    return white;
}

}  // namespace pf
