// Atlas descriptions: the regions of a texture sheet, read against a sheet of the size the baked
// atlases have.
#include "FuzzSupport.h"

#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static const std::shared_ptr<pf::Texture> sheet = pf::Texture::fromColor(2048, 2048, 0xffffff);
    pf::TextureAtlas atlas(sheet, fuzz::text(data, size), "fuzz");
    for (const auto& region : atlas.getTextures("")) (void)region->width();
    return 0;
}
