#pragma once
// Lays a text out with a bitmap font in a box: lines broken at newlines and, where a line would pass
// the box's width, at the last space, aligned per line and as a block, glyphs of different sizes
// sharing each line's base line. A word is never broken inside: when one is wider than the box the
// whole text shrinks until it fits across (down to size 1, where it may still pass the box). With
// autoScale the size also shrinks until the text fits the height. Pure function over the font's
// metrics; text fields and glyph sprites build their images from its result.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/text/TextFormat.h"

namespace pf {

class BitmapFont;
struct BitmapGlyph;

struct PlacedGlyph {
    const BitmapGlyph* glyph = nullptr;
    double x = 0, y = 0;  // top-left corner of the glyph's image
    double scale = 1;     // points per font point
    uint32_t color = 0xffffff;
    double lineMiddle = 0;  // y of the middle of the glyph's line
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // drawn glyphs only, in text order
    Rectangle bounds;                 // of the drawn glyphs; empty at the aligned origin when none
    double size = 0;                  // the size used, after any shrinking
    int lines = 0;
};

class TextLayout {
public:
    // The most characters one text lays out; the rest is dropped with a log line.
    static constexpr size_t kMaxChars = 8192;
    // The largest size a text is laid out at, in points; a larger one (asked for, or a font's own
    // size from a damaged file) is laid out at this with a log line. Shrinking to fit steps down a
    // point at a time, so this also bounds how long one layout can take.
    static constexpr double kMaxSize = 1024.0;

    static TextLayoutResult arrange(const BitmapFont& font, const std::string& text, double width, double height,
                                    const TextFormat& format);

    // UTF-8 to code points; a malformed byte becomes U+FFFD.
    static std::vector<uint32_t> decodeUtf8(const std::string& text);
};

}  // namespace pf
