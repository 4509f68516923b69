/*
 * Reads an XML atlas description and cuts the atlas image into named sub-textures. fromFiles()
 * loads both files, the constructor parses the text, and parse() checks each entry and hands it to
 * addRegion(), which stores it in a map sorted by name. Lookups then read that map, by exact name
 * or by prefix. A damaged or missing description gives an atlas without regions, not an error to
 * the caller.
 */
#include "platform/render/TextureAtlas.h"

#include "platform/support/Log.h"
#include "platform/support/Xml.h"

#include <pugixml.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace pf {

namespace {

bool readSmallFile(const std::string& path, size_t limit, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("Cannot open atlas description \"" + path + "\"");
        return false;
    }
    // The size is taken from the end position and checked before the buffer is allocated; tellg()
    // gives -1 on failure, which is refused as well.
    in.seekg(0, std::ios::end);
    auto size = in.tellg();
    if (size < 0 || static_cast<size_t>(size) > limit) {
        log("Atlas description \"" + path + "\" is too large, ignoring it");
        return false;
    }
    in.seekg(0);
    out.resize(static_cast<size_t>(size));
    in.read(out.data(), size);
    return true;
}

bool finite(double v) { return std::isfinite(v); }

}  // namespace

TextureAtlas::TextureAtlas(std::shared_ptr<Texture> texture, const std::string& xml, const std::string& name)
    : texture_(texture ? std::move(texture) : Texture::placeholder()) {
    parse(xml, name);
}

std::shared_ptr<TextureAtlas> TextureAtlas::fromFiles(const std::string& imagePath, const std::string& xmlPath,
                                                      double scale) {
    auto texture = Texture::fromFile(imagePath, scale);
    std::string xml;
    if (!readSmallFile(xmlPath, kMaxXmlBytes, xml)) xml.clear();
    return std::make_shared<TextureAtlas>(texture, xml, xmlPath);
}

void TextureAtlas::parse(const std::string& xml, const std::string& name) {
    if (xml.empty()) return;
    if (xml.size() > kMaxXmlBytes) {
        log("Atlas description \"" + name + "\" is too large, ignoring it");
        return;
    }
    const XmlDocument doc = Xml::parse(xml, "atlas description \"" + name + "\"", kMaxXmlBytes);
    if (!doc) {
        log("Atlas description \"" + name + "\" is damaged, it gives no textures");
        return;
    }
    pugi::xml_node root = doc->child("TextureAtlas");
    if (!root) {
        log("Atlas description \"" + name + "\" has no TextureAtlas element, it gives no textures");
        return;
    }
    imagePath_ = root.attribute("imagePath").as_string();
    // The description counts in pixels and regions are in points: at scale 2, an x of 64 becomes
    // 32.
    double s = texture_->scale() > 0 ? texture_->scale() : 1.0;
    size_t skipped = 0;
    for (pugi::xml_node sub : root.children("SubTexture")) {
        // Stored names are counted, so skipped entries and repeated names do not use up the limit.
        if (regions_.size() >= kMaxRegions) {
            log("Atlas description \"" + name + "\" holds more than " + std::to_string(kMaxRegions) +
                " regions, the rest are ignored");
            break;
        }
        std::string regionName = sub.attribute("name").as_string();
        double x = sub.attribute("x").as_double(), y = sub.attribute("y").as_double();
        double w = sub.attribute("width").as_double(), h = sub.attribute("height").as_double();
        // pugixml gives 0 for a missing number, so an absent x is accepted as 0; NaN, infinity and
        // negative sizes are skipped and counted.
        if (regionName.empty() || !finite(x) || !finite(y) || !finite(w) || !finite(h) || w < 0 || h < 0) {
            ++skipped;
            continue;
        }
        std::optional<Rectangle> frame;
        // An unusable frame is left out, and the region is still added without one.
        if (sub.attribute("frameWidth") && sub.attribute("frameHeight")) {
            double fx = sub.attribute("frameX").as_double(), fy = sub.attribute("frameY").as_double();
            double fw = sub.attribute("frameWidth").as_double(), fh = sub.attribute("frameHeight").as_double();
            if (finite(fx) && finite(fy) && finite(fw) && finite(fh) && fw > 0 && fh > 0)
                frame = Rectangle(fx / s, fy / s, fw / s, fh / s);
        }
        addRegion(regionName, Rectangle(x / s, y / s, w / s, h / s), frame, sub.attribute("rotated").as_bool());
    }
    if (skipped) log("Atlas description \"" + name + "\": " + std::to_string(skipped) + " unreadable regions ignored");
}

void TextureAtlas::addRegion(const std::string& name, const Rectangle& region, std::optional<Rectangle> frame,
                             bool rotated) {
    // A name used before is replaced; textures already handed out live on through their own
    // pointers.
    regions_[name] = Texture::fromTexture(texture_, region, frame, rotated);
}

void TextureAtlas::removeRegion(const std::string& name) { regions_.erase(name); }

// An unknown name gives null, not the placeholder, so callers must test the result.
std::shared_ptr<Texture> TextureAtlas::getTexture(const std::string& name) const {
    auto it = regions_.find(name);
    return it == regions_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Texture>> TextureAtlas::getTextures(const std::string& prefix) const {
    std::vector<std::shared_ptr<Texture>> out;
    // Names with a common prefix lie side by side in the sorted map, so the walk ends at the first
    // mismatch: "walk" gives walk_1, walk_10, walk_2 and stops at wall. An empty prefix gives
    // every region.
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->second);
    return out;
}

std::vector<std::string> TextureAtlas::getNames(const std::string& prefix) const {
    std::vector<std::string> out;
    // The same walk as getTextures(), so names and textures of one prefix match by index while the
    // atlas is unchanged.
    for (auto it = regions_.lower_bound(prefix); it != regions_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

}  // namespace pf
