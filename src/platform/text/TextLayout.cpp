#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/support/Log.h"
#include "platform/text/BitmapFont.h"

namespace pf {

namespace {

struct Item {
    const BitmapGlyph* glyph;
    double x;  // pen position at the glyph, from the line's start
    double scale;
    uint32_t color;
    bool space;
};

struct Line {
    std::vector<Item> items;
    double scale = 0;  // largest glyph scale on the line
};

double rightEdge(const Line& line) {
    for (auto it = line.items.rbegin(); it != line.items.rend(); ++it)
        if (!it->space) return it->x + (it->glyph->xOffset + it->glyph->width) * it->scale;
    return 0.0;
}

struct Arranged {
    std::vector<Line> lines;
    bool brokeWord = false;
};

// A "#" written as "\#" in a highlighting text: held as a private-use code point until it is drawn as "#".
constexpr uint32_t kLiteralHash = 0xE023;

// With highlighting on, "\#" stands for a "#" drawn as a character and "\\" for one backslash.
void unescapeHighlight(std::vector<uint32_t>& chars) {
    std::vector<uint32_t> out;
    out.reserve(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i] == '\\' && i + 1 < chars.size() && (chars[i + 1] == '#' || chars[i + 1] == '\\')) {
            out.push_back(chars[i + 1] == '#' ? kLiteralHash : '\\');
            ++i;
        } else {
            out.push_back(chars[i]);
        }
    }
    chars.swap(out);
}

Arranged arrangeLines(const BitmapFont& font, const std::vector<uint32_t>& chars, double width,
                      const TextFormat& f, double scale, double bigScale) {
    Arranged out;
    out.lines.emplace_back();
    double x = 0.0;
    bool highlight = false;
    uint32_t previous = 0;
    const double spacing = std::isfinite(f.letterSpacing) && f.letterSpacing > 0 ? f.letterSpacing : 1.0;

    for (uint32_t c : chars) {
        if (c == '\r') continue;
        if (c == '\n') {
            out.lines.emplace_back();
            x = 0.0;
            previous = 0;
            continue;
        }
        if (f.colorSwitch && c == '#') {
            highlight = !highlight;
            previous = 0;
            continue;
        }
        if (c == kLiteralHash) c = '#';
        const BitmapGlyph* g = font.glyph(c);
        if (!g) continue;
        const double s = highlight ? bigScale : scale;
        if (f.kerning && previous) x += font.kerning(previous, c) * s;
        previous = c;
        const bool space = c == ' ' || c == '\t' || !g->texture || g->width <= 0;
        Line* line = &out.lines.back();

        // A glyph that ends on the box's edge fits, whatever the rounding of its sum says: a box
        // sized to the text's own measured width then lays the text out as it was measured.
        if (!space && width > 0 && x + (g->xOffset + g->width) * s > width + 1e-6 &&
            std::any_of(line->items.begin(), line->items.end(), [](const Item& i) { return !i.space; })) {
            // Past the box: carry the word that is being written to a new line.
            auto lastSpace = std::find_if(line->items.rbegin(), line->items.rend(), [](const Item& i) { return i.space; });
            Line next;
            if (lastSpace != line->items.rend()) {
                auto cut = lastSpace.base();  // first item after the space
                const double shift = cut != line->items.end() ? cut->x : x;
                for (auto it = cut; it != line->items.end(); ++it) next.items.push_back({it->glyph, it->x - shift, it->scale, it->color, false});
                line->items.erase(cut, line->items.end());
                x -= shift;
            } else {
                out.brokeWord = true;
                x = 0.0;
            }
            while (!line->items.empty() && line->items.back().space) line->items.pop_back();
            out.lines.push_back(std::move(next));
            line = &out.lines.back();
        }
        line->items.push_back({g, x, s, highlight ? f.switchColor : f.color, space});
        x += g->xAdvance * s * spacing;
    }
    for (auto& line : out.lines) {
        line.scale = 0.0;
        for (auto& i : line.items) line.scale = std::max(line.scale, i.scale);
        if (line.scale == 0.0) line.scale = scale;
    }
    return out;
}

// Where each line stands, from the block's first line top. Lines follow one another by their line
// height plus the leading, but never closer than their glyphs allow: a negative leading draws them
// together only until one line's glyphs would reach into the next line's. The block's extent takes
// in glyphs that stand out above the first line or below the last.
struct Stacked {
    std::vector<double> tops;
    double extentTop = 0.0;  // above the first line's top when a glyph stands out there (negative)
    double height = 0.0;     // of the whole block, its glyphs included
};

Stacked stackLines(const BitmapFont& font, const std::vector<Line>& lines, double leading) {
    Stacked out;
    double top = 0.0, bottom = 0.0;
    double previousInkBottom = 0.0;
    bool previousInk = false;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        bool ink = false;
        double inkTop = 0.0, inkBottom = 0.0;
        for (const Item& i : line.items) {
            if (i.space) continue;
            const double t = font.base() * (line.scale - i.scale) + i.glyph->yOffset * i.scale;
            const double b = t + i.glyph->height * i.scale;
            inkTop = ink ? std::min(inkTop, t) : t;
            inkBottom = ink ? std::max(inkBottom, b) : b;
            ink = true;
        }
        if (l > 0) {
            const Line& previous = lines[l - 1];
            top = out.tops.back() + font.lineHeight() * previous.scale + leading;
            if (ink && previousInk) top = std::max(top, previousInkBottom - inkTop);
        }
        out.tops.push_back(top);
        if (ink) out.extentTop = std::min(out.extentTop, top + inkTop);
        bottom = std::max(bottom, top + font.lineHeight() * line.scale);
        if (ink) bottom = std::max(bottom, top + inkBottom);
        if (ink) {
            previousInkBottom = top + inkBottom;
            previousInk = true;
        } else {
            previousInk = false;
        }
    }
    out.height = bottom - out.extentTop;
    return out;
}

}  // namespace

std::vector<uint32_t> TextLayout::decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cb = static_cast<unsigned char>(text[i + k]);
            if ((cb >> 6) != 2) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

TextLayoutResult TextLayout::arrange(const BitmapFont& font, const std::string& text, double width, double height,
                                     const TextFormat& f) {
    TextLayoutResult result;
    std::vector<uint32_t> chars = decodeUtf8(text);
    if (f.colorSwitch) unescapeHighlight(chars);
    if (chars.size() > kMaxChars) {
        log("Text: " + std::to_string(chars.size()) + " characters cut to " + std::to_string(kMaxChars));
        chars.resize(kMaxChars);
    }
    const double native = font.size() > 0 ? font.size() : 1.0;
    double baseSize = f.size > 0 && std::isfinite(f.size) ? f.size : native;
    double bigSize = f.bigSize > 0 && std::isfinite(f.bigSize) ? f.bigSize : baseSize;
    if (baseSize > kMaxSize) {
        log("Text: size " + std::to_string(baseSize) + " laid out at " + std::to_string(kMaxSize));
        bigSize *= kMaxSize / baseSize;  // a highlighted span keeps its size against the rest
        baseSize = kMaxSize;
    }
    if (!std::isfinite(width)) width = 0;
    if (!std::isfinite(height)) height = 0;

    double size = baseSize;
    Arranged arranged;
    Stacked stacked;
    double textHeight = 0.0;
    const double leading = std::isfinite(f.leading) ? f.leading : 0.0;
    for (;;) {
        const double scale = size / native;
        const double bigScale = bigSize * (size / baseSize) / native;
        arranged = arrangeLines(font, chars, width, f, scale, bigScale);
        stacked = stackLines(font, arranged.lines, leading);
        textHeight = stacked.height;
        // A word wider than the box is never broken inside: the whole text shrinks until every
        // word fits across, with or without autoScale. autoScale also shrinks it to the height.
        const bool fitsAcross = !arranged.brokeWord;
        const bool fits = fitsAcross && (height <= 0 || textHeight <= height + 1e-9);
        if ((fitsAcross && !f.autoScale) || fits || size <= 1.0) break;
        size = std::max(1.0, size - 1.0);
    }
    result.size = size;
    result.lines = int(arranged.lines.size());

    const double offY = f.vAlign == VAlign::Top ? 0.0 : f.vAlign == VAlign::Bottom ? height - textHeight
                                                                                  : (height - textHeight) / 2.0;
    bool haveBounds = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (size_t n = 0; n < arranged.lines.size(); ++n) {
        const Line& line = arranged.lines[n];
        const double top = offY - stacked.extentTop + stacked.tops[n];
        const double lineWidth = rightEdge(line);
        const double offX = f.hAlign == HAlign::Left ? 0.0 : f.hAlign == HAlign::Right ? width - lineWidth
                                                                                     : (width - lineWidth) / 2.0;
        const double baseline = top + font.base() * line.scale;
        for (const Item& i : line.items) {
            if (i.space) continue;
            PlacedGlyph p;
            p.glyph = i.glyph;
            p.scale = i.scale;
            p.color = i.color;
            p.x = offX + i.x + i.glyph->xOffset * i.scale;
            p.y = baseline - font.base() * i.scale + i.glyph->yOffset * i.scale;
            p.lineMiddle = top + font.lineHeight() * line.scale / 2.0;
            const double pr = p.x + i.glyph->width * i.scale, pb = p.y + i.glyph->height * i.scale;
            if (!haveBounds) {
                l = p.x, t = p.y, r = pr, b = pb;
                haveBounds = true;
            } else {
                l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, pr), b = std::max(b, pb);
            }
            result.glyphs.push_back(p);
        }
    }
    if (haveBounds) {
        result.bounds = Rectangle(l, t, r - l, b - t);
    } else {
        const double ox = f.hAlign == HAlign::Left ? 0.0 : f.hAlign == HAlign::Right ? width : width / 2.0;
        result.bounds = Rectangle(ox, offY + textHeight / 2.0, 0, 0);
    }
    return result;
}

}  // namespace pf
