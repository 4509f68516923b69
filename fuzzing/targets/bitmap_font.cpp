// Bitmap font descriptions in both forms (the text lines and XML), as a font file beside its page
// and as the asset manager turns a text-form file into XML; then a line is laid out with the font.
#include "FuzzSupport.h"

#include "platform/assets/FontDescription.h"
#include "platform/render/Texture.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLog();
    static const std::shared_ptr<pf::Texture> page = pf::Texture::fromColor(512, 512, 0xffffff);
    const std::string description = fuzz::text(data, size);
    const auto font = pf::BitmapFont::parse(description, "fuzz", page);
    pf::TextFormat format;
    (void)pf::TextLayout::arrange(*font, "Fennowick 123 ABC!", 300, 100, format);
    if (pf::FontDescription::isText(description)) {
        const pf::XmlDocument xml = pf::FontDescription::fromText(description, "fuzz");
        (void)pf::BitmapFont::fromXml(xml, "fuzz", page);
    }
    return 0;
}
