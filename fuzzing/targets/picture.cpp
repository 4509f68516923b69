// Pictures as the asset manager decodes them (a package file or a download), then made a texture.
// A decoded picture is never larger than a texture can be.
#include "FuzzSupport.h"

#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    pf::DecodedImage image = pf::decodeImage(data, size);
    if (!image.ok()) return 0;
    if (image.width <= 0 || image.height <= 0 || image.width > pf::kMaxTextureSide ||
        image.height > pf::kMaxTextureSide)
        std::abort();
    (void)pf::Texture::fromDecoded(std::move(image), "fuzz");
    return 0;
}
