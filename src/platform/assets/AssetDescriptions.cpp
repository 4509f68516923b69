/*
 * Turns the collected atlas and font descriptions into usable assets once their pictures are
 * loaded. Build must therefore run after the textures are stored; it empties both queues, so each
 * description is handled once.
 */
#include "platform/assets/AssetDescriptions.h"

#include "platform/assets/AssetAddress.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/support/Log.h"

namespace pf {

namespace {

// One builder for the whole process, created on first use and shared by all instances.
AssetDescriptions::FontBuilder& builderSlot() {
    static AssetDescriptions::FontBuilder builder;
    return builder;
}

}  // namespace

void AssetDescriptions::build(const Stores& stores) {
    for (auto& [name, text] : atlases_) {
        const XmlDocument doc = Xml::parse(text, name);
        const std::string image = doc ? AssetAddress::nameOf(Xml::attr(doc->document_element(), "imagePath")) : "";
        // The picture named inside the XML wins; a texture with the atlas's own name is the
        // fallback.
        auto it = stores.textures.find(image);
        if (it == stores.textures.end()) it = stores.textures.find(name);
        if (it == stores.textures.end()) {
            log("Atlas " + name + " has no loaded texture; its regions show the placeholder");
            // A skipped atlas is still cleared below, so a texture arriving later does not revive
            // it.
            continue;
        }
        stores.atlases[name] = std::make_shared<TextureAtlas>(it->second, text, name);
    }
    atlases_.clear();
    for (auto& [name, doc] : fonts_) {
        const std::string page = Xml::attr(doc->document_element().child("pages").child("page"), "file");
        BitmapFontAsset font{doc, stores.texture(AssetAddress::nameOf(page))};
        if (!font.texture) {
            log("Font " + name + " has no loaded page texture \"" + page + "\"");
            // Unlike an atlas, a font without its page is still registered, with the placeholder.
            font.texture = Texture::placeholder();
        }
        stores.fonts[name] = font;
        if (stores.keepFontXmls) stores.xmls[name] = doc;
        if (builderSlot()) builderSlot()(name, font);
    }
    fonts_.clear();
}

AssetDescriptions::FontBuilder AssetDescriptions::setFontBuilder(FontBuilder builder) {
    // Hands back the old builder so that a caller can restore it.
    FontBuilder previous = std::move(builderSlot());
    builderSlot() = std::move(builder);
    return previous;
}

}  // namespace pf
