// PNG texture pages as the asset manager streams them, a band of rows at a time with libpng. Every
// band follows the one before, holds whole RGBA rows of the size the header gave, and no page is
// larger than a texture can be.
#include "FuzzSupport.h"

#include "platform/render/ImageFile.h"
#include "platform/render/PngBands.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    int width = 0, height = 0, next = 0;
    const std::string error = pf::PngBands::decodeMemory(
        data, size, 7,
        [&](int w, int h) {
            if (w <= 0 || h <= 0 || w > pf::kMaxTextureSide || h > pf::kMaxTextureSide) std::abort();
            width = w;
            height = h;
            return true;
        },
        [&](int firstRow, int rows, std::vector<uint8_t>&& rgba) {
            if (firstRow != next || rows <= 0 || firstRow + rows > height ||
                rgba.size() != size_t(width) * 4 * size_t(rows))
                std::abort();
            next += rows;
            return true;
        });
    if (error.empty() && next != height) std::abort();
    return 0;
}
