#pragma once
// The atlases and fonts a load builds from their descriptions, once every file of the load is in
// (a description may come before its texture). The rules: an atlas (an XML document whose root is
// "TextureAtlas") takes the manager's own texture named by its imagePath (without folder and
// extension), else the one under the atlas's own name; without either it is logged and left out.
// A font (root "font") takes the texture of its first page by name, atlas regions included (so an
// atlas of the same load counts), or the placeholder, logged; it is kept among the fonts, its XML
// among the XML documents when the manager keeps font XMLs, and it goes to the font builder.
//
// The manager owns one for the load under way and hands build its stores. A new kind of description: keep it
// here from AssetManager::storeFile by its root element and build it in build, after the atlases
// when it may use their regions.
#include "platform/support/Xml.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pf {

class Texture;
class TextureAtlas;

struct BitmapFontAsset {
    XmlDocument xml;
    std::shared_ptr<Texture> texture;  // its first page
};

class AssetDescriptions {
public:
    // Turns a loaded font into the text system's font; called for every font a manager builds.
    using FontBuilder = std::function<void(const std::string& name, const BitmapFontAsset& font)>;

    void addAtlas(const std::string& name, std::string text) { atlases_.emplace_back(name, std::move(text)); }
    void addFont(const std::string& name, XmlDocument doc) { fonts_.emplace_back(name, std::move(doc)); }

    struct Stores {
        const std::map<std::string, std::shared_ptr<Texture>>& textures;
        // A texture by name, atlas regions included.
        std::function<std::shared_ptr<Texture>(const std::string& name)> texture;
        std::map<std::string, std::shared_ptr<TextureAtlas>>& atlases;
        std::map<std::string, BitmapFontAsset>& fonts;
        std::map<std::string, XmlDocument>& xmls;
        bool keepFontXmls = false;
    };
    // Builds every description kept so far into the stores and forgets them.
    void build(const Stores& stores);
    void clear() {
        atlases_.clear();
        fonts_.clear();
    }

    // Installs the builder; returns the previous one.
    static FontBuilder setFontBuilder(FontBuilder builder);

private:
    std::vector<std::pair<std::string, std::string>> atlases_;
    std::vector<std::pair<std::string, XmlDocument>> fonts_;
};

}  // namespace pf
