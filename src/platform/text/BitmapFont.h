#pragma once
// A bitmap font in the AngelCode format (the text ".fnt" form, or its XML form as the asset manager
// loads it): glyph images cut from page textures, their offsets and advances, kerning pairs, line
// height and base line. Metrics are kept in points: the file's pixel numbers divided by the page
// texture's scale. Fonts are registered by name for the text fields; the registry holds them for
// the run. A character the font lacks is skipped by the layouts, logged once per font and character.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/support/Xml.h"

namespace pf {

class Texture;
class TextureAtlas;
class Sprite;
struct BitmapFontAsset;
struct TextFormat;

struct BitmapGlyph {
    uint32_t id = 0;
    std::shared_ptr<Texture> texture;  // null for glyphs without pixels (space)
    double x = 0, y = 0, width = 0, height = 0;  // region in the page, points
    double xOffset = 0, yOffset = 0, xAdvance = 0;
    int page = 0;
};

class BitmapFont {
public:
    // Looks up the texture of a page by its number and file name ("font_silver.png").
    using PageSource = std::function<std::shared_ptr<Texture>(int page, const std::string& file)>;

    // Reads a font description. A description that cannot be read gives a font without glyphs
    // (logged); lines or elements that cannot be read are skipped (logged once per font).
    static std::shared_ptr<BitmapFont> parse(const std::string& description, const std::string& name,
                                             const PageSource& pages);
    // One page: the font's image is this texture (an atlas region or a loaded file).
    static std::shared_ptr<BitmapFont> parse(const std::string& description, const std::string& name,
                                             std::shared_ptr<Texture> page);
    static std::shared_ptr<BitmapFont> fromXml(const XmlDocument& xml, const std::string& name,
                                               std::shared_ptr<Texture> page);
    // Reads the file; its pages come from the atlas region named after the page file (without folder
    // and extension) when an atlas is given and holds one, else from the image file beside it.
    static std::shared_ptr<BitmapFont> fromFile(const std::string& path, const TextureAtlas* atlas = nullptr,
                                                double scale = 1.0);

    // The registry of fonts by name.
    static void registerFont(const std::string& name, std::shared_ptr<BitmapFont> font);
    static void unregisterFont(const std::string& name);
    static std::shared_ptr<BitmapFont> get(const std::string& name);
    // Makes every font that an asset manager builds a registered font under its asset name. Done
    // once at program start; call it again after installing another font builder.
    static void useAssetManagerFonts();

    const std::string& name() const { return name_; }
    const std::string& face() const { return face_; }
    // The size the glyphs were drawn at, line height and base line, in points.
    double size() const { return size_; }
    double lineHeight() const { return lineHeight_; }
    double base() const { return base_; }
    size_t numGlyphs() const { return glyphs_.size(); }

    // The glyph of a character; null (logged once per character) when the font lacks it.
    const BitmapGlyph* glyph(uint32_t id) const;
    bool hasGlyph(uint32_t id) const { return glyphs_.count(id) > 0; }
    // Kerning between two characters, points (0 when none).
    double kerning(uint32_t first, uint32_t second) const;

    // A sprite with one child per drawn glyph, laid out in a box of width by height points by the
    // format (its letterSpacing widens every advance; a word too wide for the box shrinks the whole
    // text). Each child is a holder at scale 1 placed at the middle of its glyph across and of its
    // line down, holding the glyph's image around that point. Used for texts that animate letter
    // by letter: a holder's scale 1 is the laid-out size.
    std::shared_ptr<Sprite> createSprite(double width, double height, const std::string& text,
                                         const TextFormat& format) const;

    // For building fonts in code (tests, generated fonts).
    BitmapFont(std::string name, double size, double lineHeight, double base);
    void addGlyph(BitmapGlyph glyph);
    void addKerning(uint32_t first, uint32_t second, double amount);

private:
    std::string name_;
    std::string face_;
    double size_;
    double lineHeight_;
    double base_;
    std::unordered_map<uint32_t, BitmapGlyph> glyphs_;
    std::map<std::pair<uint32_t, uint32_t>, double> kernings_;
    mutable std::set<uint32_t> reportedMissing_;
};

}  // namespace pf
