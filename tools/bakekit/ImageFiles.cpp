/*
 * Moves text and pixels between disk and memory, with stb coding both image formats. The writers
 * create the folder, fill a ".part" file beside the target and rename it into place, so a failed
 * write leaves an earlier file at the target as it was. Cairo's premultiplied words are turned
 * into straight RGBA for PNG and plain RGB for JPEG, and readImage() premultiplies on the way in.
 */
#include "ImageFiles.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace bake {

void ensureParent(const std::string& path) {
    std::filesystem::path p(path);
    // A bare file name has an empty parent, which create_directories can't make.
    if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path());
}

void writeText(const std::string& path, const std::string& text) {
    ensureParent(path);
    std::string tmp = path + ".part";
    {
        // The inner block closes the stream before the rename; binary mode keeps line endings as
        // given.
        std::ofstream out(tmp, std::ios::binary);
        out << text;
        if (!out) throw std::runtime_error("cannot write " + path);
    }
    std::filesystem::rename(tmp, path);
}

void writePng(Canvas& canvas, const std::string& path) {
    ensureParent(path);
    cairo_surface_flush(canvas.surface());
    const int w = canvas.width(), h = canvas.height();
    std::vector<unsigned char> rgba(size_t(w) * h * 4);
    const uint32_t* px = canvas.pixels();
    const int stride = canvas.stridePixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t v = px[size_t(y) * stride + x];
            const uint32_t a = v >> 24;
            unsigned char* o = &rgba[(size_t(y) * w + x) * 4];
            // Undoes the premultiplication, rounding to nearest: colour 64 at alpha 128 gives
            // (16320 + 64) / 128 = 128. Alpha 0 has no colour to recover and would divide by zero,
            // so it gives 0.
            const auto straight = [a](uint32_t c) { return static_cast<unsigned char>(a ? (c * 255 + a / 2) / a : 0); };
            o[0] = straight((v >> 16) & 0xFF);
            o[1] = straight((v >> 8) & 0xFF);
            o[2] = straight(v & 0xFF);
            o[3] = static_cast<unsigned char>(a);
        }
    const std::string tmp = path + ".part";
    // No row filters: our drawn textures come out smaller that way, and the game decodes them
    // about twice as fast as with filters chosen row by row.
    stbi_write_force_png_filter = 0;
    if (!stbi_write_png(tmp.c_str(), w, h, 4, rgba.data(), w * 4)) throw std::runtime_error("cannot write " + path);
    std::filesystem::rename(tmp, path);
}

void writeJpeg(Canvas& canvas, const std::string& path, int quality) {
    ensureParent(path);
    const int w = canvas.width(), h = canvas.height();
    std::vector<unsigned char> rgb(size_t(w) * h * 3);
    uint32_t* px = canvas.pixels();
    int stride = canvas.stridePixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t v = px[size_t(y) * stride + x];
            unsigned char* o = &rgb[(size_t(y) * w + x) * 3];
            // Premultiplied channels already equal the colour laid over black, so they are copied
            // without dividing by alpha.
            o[0] = (v >> 16) & 0xFF;
            o[1] = (v >> 8) & 0xFF;
            o[2] = v & 0xFF;
        }
    std::string tmp = path + ".part";
    if (!stbi_write_jpg(tmp.c_str(), w, h, 3, rgb.data(), quality)) throw std::runtime_error("cannot write " + path);
    std::filesystem::rename(tmp, path);
}

Canvas readImage(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels makes stb add an alpha of 255 to images that have none, so one loop
    // serves them all.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) throw std::runtime_error("cannot read " + path);
    Canvas c(w, h);
    uint32_t* px = c.pixels();
    int stride = c.stridePixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* s = &data[(size_t(y) * w + x) * 4];
            uint32_t a = s[3];
            // Premultiplies with rounding: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
            // Writing that back as PNG gives 199, so translucent colours can shift slightly on a
            // round trip.
            auto pm = [&](unsigned char v) { return uint32_t((v * a + 127) / 255); };
            px[size_t(y) * stride + x] = (a << 24) | (pm(s[0]) << 16) | (pm(s[1]) << 8) | pm(s[2]);
        }
    c.markDirty();
    stbi_image_free(data);
    return c;
}

}  // namespace bake
