/*
 * Turns a font description, in text or XML form, into a BitmapFont with its glyph textures cut
 * out, and keeps finished fonts by name. Both forms are first flattened into the same list of
 * records. build then goes through that list twice: once for sizes and pages, once for characters
 * and kerning pairs, whose numbers need the page scale found in between. Unreadable input still
 * gives a font object, only without glyphs. The registry is shared by the whole program, and the
 * font builder handed to AssetManager fills it too.
 */
#include "platform/text/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/display/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/support/Log.h"
#include "platform/support/WholeNumber.h"
#include "platform/text/TextLayout.h"

namespace pf {

namespace {

constexpr size_t kMaxDescriptionBytes = 4u << 20;
constexpr size_t kMaxGlyphs = 65536;

// One line of the text form, or one element of the XML form: its tag and its key=value pairs.
struct Record {
    std::string tag;
    std::map<std::string, std::string> values;

    // strtod takes the leading number and ignores what follows, so "12px" gives 12; no number at
    // all, or an overflow to infinity such as 1e999, gives the fallback.
    double real(const char* key, double fallback = 0.0) const {
        auto it = values.find(key);
        if (it == values.end()) return fallback;
        char* end = nullptr;
        const double v = std::strtod(it->second.c_str(), &end);
        return end != it->second.c_str() && std::isfinite(v) ? v : fallback;
    }
    std::string text(const char* key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
};

// Reads one record per line: the first word is the tag, the rest are key=value pairs, so char
// id=65 x="10" gives the tag char with id 65 and x 10. A word without "=" becomes a key with an
// empty value, a repeated key keeps its last value, and blank lines give no record.
std::vector<Record> readText(const std::string& description) {
    std::vector<Record> records;
    std::istringstream in(description);
    std::string line;
    while (std::getline(in, line)) {
        Record r;
        size_t i = 0;
        auto skipSpace = [&] {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        };
        skipSpace();
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) r.tag += line[i++];
        while (i < line.size()) {
            skipSpace();
            std::string key, value;
            while (i < line.size() && line[i] != '=' && !std::isspace(static_cast<unsigned char>(line[i]))) key += line[i++];
            if (i < line.size() && line[i] == '=') {
                ++i;
                if (i < line.size() && line[i] == '"') {
                    ++i;
                    while (i < line.size() && line[i] != '"') value += line[i++];
                    // Steps over the closing quote. If it is missing, the value took the rest of
                    // the line and i ends one past its size, which the "<" tests treat as the end.
                    ++i;
                } else {
                    while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) value += line[i++];
                }
            }
            if (!key.empty()) r.values[key] = value;
        }
        if (!r.tag.empty()) records.push_back(std::move(r));
    }
    return records;
}

// Every element under node in document order, walked by the tree's links rather than by recursion.
void collectXml(const pugi::xml_node& node, std::vector<Record>& records) {
    pugi::xml_node at = node.first_child();
    while (at) {
        if (at.type() == pugi::node_element) {
            Record r;
            r.tag = at.name();
            for (pugi::xml_attribute a : at.attributes()) r.values[a.name()] = a.value();
            records.push_back(std::move(r));
            // Goes down before going on, so a parent's record comes before those of its children.
            // The nesting itself is lost, but build looks at tags alone.
            if (at.first_child()) {
                at = at.first_child();
                continue;
            }
        }
        while (at != node && !at.next_sibling()) at = at.parent();
        if (at == node) break;
        at = at.next_sibling();
    }
}

// Tested on the real, before the cast to uint32_t, which is undefined for values out of range.
// build reads a missing id as -1, so that fails here too.
bool isCharacter(double id) { return id >= 0 && id <= 0x10FFFF; }

// Without a separator find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the
// name. Only the last dot ends the stem: "ui/font.big.fnt" gives "font.big".
std::string fileStem(const std::string& path) {
    std::string name = path.substr(path.find_last_of("/\\") + 1);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

std::map<std::string, std::shared_ptr<BitmapFont>>& registry() {
    static std::map<std::string, std::shared_ptr<BitmapFont>> fonts;
    return fonts;
}

// Fonts that any asset manager loads become text fonts without further wiring: this runs when the
// text module is part of the program, before any load can start.
const bool kAssetFontsInstalled = (BitmapFont::useAssetManagerFonts(), true);

std::shared_ptr<BitmapFont> build(const std::vector<Record>& records, const std::string& name,
                                  const BitmapFont::PageSource& pages) {
    double size = 0, lineHeight = 0, base = 0;
    std::string face;
    std::map<int, std::string> pageFiles;
    for (const Record& r : records) {
        if (r.tag == "info") {
            size = std::abs(r.real("size"));
            face = r.text("face");
        } else if (r.tag == "common") {
            lineHeight = r.real("lineHeight");
            base = r.real("base");
        } else if (r.tag == "page") {
            pageFiles[wholeNumber<int>(r.real("id"))] = r.text("file");
        }
    }
    // Metrics are texture pixels; the first page's scale turns them into points.
    std::map<int, std::shared_ptr<Texture>> pageTextures;
    // A missing page gets the placeholder rather than no entry, so its characters are checked
    // against the placeholder's size instead of being reported as on an unlisted page.
    for (auto& [id, file] : pageFiles) {
        auto tex = pages ? pages(id, file) : nullptr;
        if (!tex) {
            log("Bitmap font \"" + name + "\": page " + std::to_string(id) + " (\"" + file + "\") is missing");
            tex = Texture::placeholder();
        }
        pageTextures[id] = tex;
    }
    // The map is ordered, so the page with the lowest id sets the scale for all of them. At scale
    // 2, an xadvance of 21 pixels becomes 10.5 points.
    const double scale = !pageTextures.empty() && pageTextures.begin()->second->scale() > 0
                             ? pageTextures.begin()->second->scale()
                             : 1.0;
    // The size is still in pixels here: the line height stands in for a missing one, and 1 when
    // both are missing.
    if (size <= 0) size = lineHeight > 0 ? lineHeight : 1.0;
    auto font = std::make_shared<BitmapFont>(name, size / scale, lineHeight / scale, base / scale);

    bool reportedBad = false;
    auto bad = [&](const std::string& what) {
        if (!reportedBad) log("Bitmap font \"" + name + "\": skipped " + what);
        reportedBad = true;
    };
    for (const Record& r : records) {
        if (r.tag == "char") {
            // numGlyphs counts distinct ids, as a repeated id replaces its glyph. The break ends
            // the whole pass, so kerning records after this point are not read.
            if (font->numGlyphs() >= kMaxGlyphs) {
                bad("characters beyond " + std::to_string(kMaxGlyphs));
                break;
            }
            const double id = r.real("id", -1);
            const double w = r.real("width"), h = r.real("height");
            if (!isCharacter(id) || w < 0 || h < 0) {
                bad("a character that cannot be read");
                continue;
            }
            BitmapGlyph g;
            g.id = uint32_t(id);
            g.page = wholeNumber<int>(r.real("page"));
            g.x = r.real("x") / scale;
            g.y = r.real("y") / scale;
            g.width = w / scale;
            g.height = h / scale;
            g.xOffset = r.real("xoffset") / scale;
            g.yOffset = r.real("yoffset") / scale;
            g.xAdvance = r.real("xadvance") / scale;
            auto page = pageTextures.find(g.page);
            if (page == pageTextures.end()) {
                bad("a character on page " + std::to_string(g.page) + ", which the font does not list");
                continue;
            }
            // A character without area is added with a null texture: it keeps its xAdvance, and
            // createSprite and TextField skip it when drawing.
            if (g.width > 0 && g.height > 0) {
                const auto& tex = page->second;
                Rectangle region(g.x, g.y, g.width, g.height);
                // Dividing x and width by the scale can push their sum a hair past the page edge;
                // the 1e-6 lets such a glyph through.
                if (region.x < 0 || region.y < 0 || region.right() > tex->width() + 1e-6 ||
                    region.bottom() > tex->height() + 1e-6) {
                    bad("a character outside its page");
                    continue;
                }
                g.texture = Texture::fromTexture(tex, region);
            }
            font->addGlyph(std::move(g));
        } else if (r.tag == "kerning") {
            const double first = r.real("first", -1), second = r.real("second", -1);
            if (!isCharacter(first) || !isCharacter(second)) {
                bad("a kerning pair that cannot be read");
                continue;
            }
            font->addKerning(uint32_t(first), uint32_t(second), r.real("amount") / scale);
        }
    }
    return font;
}

}  // namespace

BitmapFont::BitmapFont(std::string name, double size, double lineHeight, double base)
    : name_(std::move(name)), size_(size > 0 ? size : 1.0), lineHeight_(lineHeight), base_(base) {}

// A glyph with a known id replaces the old one in place. Pointers from glyph() stay valid as
// others are added, since unordered_map does not move its elements when it grows.
void BitmapFont::addGlyph(BitmapGlyph glyph) { glyphs_[glyph.id] = std::move(glyph); }

void BitmapFont::addKerning(uint32_t first, uint32_t second, double amount) { kernings_[{first, second}] = amount; }

const BitmapGlyph* BitmapFont::glyph(uint32_t id) const {
    auto it = glyphs_.find(id);
    if (it != glyphs_.end()) return &it->second;
    // insert tells whether the id is new, which decides about the log line; the set is mutable
    // because the look-up is const. A missing "A" is shown as 'A' (U+0041).
    if (reportedMissing_.insert(id).second) {
        std::string shown = id >= 0x20 && id < 0x7f ? std::string(" '") + char(id) + "'" : std::string();
        log("Bitmap font \"" + name_ + "\" has no character" + shown + " (U+" + [&] {
            char hex[16];
            std::snprintf(hex, sizeof hex, "%04X", id);
            return std::string(hex);
        }() + "); it is skipped");
    }
    return nullptr;
}

// The pair has an order: the amount for A then V says nothing about V then A.
double BitmapFont::kerning(uint32_t first, uint32_t second) const {
    if (kernings_.empty()) return 0.0;
    auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0.0 : it->second;
}

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& description, const std::string& name,
                                              const PageSource& pages) {
    if (description.size() > kMaxDescriptionBytes) {
        log("Bitmap font \"" + name + "\": description of " + std::to_string(description.size()) +
            " bytes is too large; the font has no characters");
        return std::make_shared<BitmapFont>(name, 1.0, 1.0, 1.0);
    }
    // The argument is a set of bytes, so white space and the three bytes of a UTF-8 byte order
    // mark are passed over to find the character that picks the form.
    const size_t first = description.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    std::vector<Record> records;
    if (first != std::string::npos && description[first] == '<') {
        XmlDocument doc = Xml::parse(description, "bitmap font " + name);
        if (doc) collectXml(*doc, records);
    } else {
        records = readText(description);
    }
    // The record asked for is "common", which carries the line height and base; "info" may be
    // missing. readText accepts any lines, so text of another kind is turned away here.
    const bool hasInfo = std::any_of(records.begin(), records.end(), [](const Record& r) { return r.tag == "common"; });
    if (!hasInfo) {
        log("Bitmap font \"" + name + "\": not a font description; the font has no characters");
        return std::make_shared<BitmapFont>(name, 1.0, 1.0, 1.0);
    }
    return build(records, name, pages);
}

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& description, const std::string& name,
                                              std::shared_ptr<Texture> page) {
    // The texture answers for page 0 alone; any other page the description lists gets the
    // placeholder in build.
    return parse(description, name, [page](int id, const std::string&) { return id == 0 ? page : nullptr; });
}

std::shared_ptr<BitmapFont> BitmapFont::fromXml(const XmlDocument& xml, const std::string& name,
                                                std::shared_ptr<Texture> page) {
    std::vector<Record> records;
    if (xml) collectXml(*xml, records);
    if (records.empty()) {
        log("Bitmap font \"" + name + "\": empty description; the font has no characters");
        return std::make_shared<BitmapFont>(name, 1.0, 1.0, 1.0);
    }
    return build(records, name, [page](int id, const std::string&) { return id == 0 ? page : nullptr; });
}

std::shared_ptr<BitmapFont> BitmapFont::fromFile(const std::string& path, const TextureAtlas* atlas, double scale) {
    const std::string name = fileStem(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("Bitmap font \"" + name + "\": cannot read " + path + "; the font has no characters");
        return std::make_shared<BitmapFont>(name, 1.0, 1.0, 1.0);
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string folder = path.find_last_of("/\\") == std::string::npos ? "" : path.substr(0, path.find_last_of("/\\") + 1);
    // The lambda holds references to locals, which works because parse calls it before returning
    // and does not keep it.
    return parse(text, name, [&](int, const std::string& file) -> std::shared_ptr<Texture> {
        if (atlas)
            if (auto region = atlas->getTexture(fileStem(file))) return region;
        // Page files name an image beside the description; nothing may climb out of its folder.
        if (file.empty() || file.find("..") != std::string::npos || file.front() == '/') return nullptr;
        return Texture::fromFile(folder + file, scale);
    });
}

void BitmapFont::registerFont(const std::string& name, std::shared_ptr<BitmapFont> font) {
    // A null font is ignored, and a name already in use gets the new font; holders of the old one
    // keep it alive through their own pointer.
    if (font) registry()[name] = std::move(font);
}

void BitmapFont::unregisterFont(const std::string& name) { registry().erase(name); }

std::shared_ptr<BitmapFont> BitmapFont::get(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void BitmapFont::useAssetManagerFonts() {
    AssetManager::setFontBuilder([](const std::string& name, const BitmapFontAsset& asset) {
        registerFont(name, fromXml(asset.xml, name, asset.texture));
    });
}

// Each child is the glyph's Image itself and carries the layout's scale, which need not be 1.
// Glyphs without a texture get no child, so there can be fewer children than laid-out glyphs.
std::shared_ptr<Sprite> BitmapFont::createSprite(double width, double height, const std::string& text,
                                                 const TextFormat& format) const {
    auto sprite = std::make_shared<Sprite>();
    const TextLayoutResult layout = TextLayout::arrange(*this, text, width, height, format);
    for (const PlacedGlyph& p : layout.glyphs) {
        if (!p.glyph->texture) continue;
        auto image = std::make_shared<Image>(p.glyph->texture);
        image->setX(p.x);
        image->setY(p.y);
        image->setScale(p.scale);
        image->setColor(p.color);
        image->setName(std::string(1, p.glyph->id < 0x80 ? char(p.glyph->id) : '?'));
        sprite->addChild(image);
    }
    return sprite;
}

}  // namespace pf
