/*
 * Turns a font recipe into one page image and a text description in the BMFont layout. bake
 * measures each character, paints it on a canvas of its own in the order shadow, outline, fill,
 * gloss, then packs those canvases and writes their places and metrics; gameFonts supplies recipes
 * in the form it takes. All sizes are pixels, so softShadow gets a scale of 1. The rectangle
 * packer is only declared here: AtlasPack.cpp compiles its implementation, and defining it twice
 * would break the link.
 */
#include "FontBake.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>

namespace fonts {

using namespace bake;

std::string printableAscii() {
    std::string s;
    // Codes 32 to 126, 95 characters. Stopping below 127 also keeps a signed char from
    // overflowing.
    for (char c = 32; c < 127; ++c) s += c;
    return s;
}

namespace {

// One character on its way to the page. Offsets run from the pen position and the line's top to
// the bitmap's corner; x and y are set only after packing. An empty glyph keeps its 1 by 1 bitmap,
// which is never packed.
struct Glyph {
    int id = 0;
    Canvas bitmap{1, 1};
    int xoffset = 0, yoffset = 0, xadvance = 0;
    bool empty = false;
    int x = 0, y = 0;
};

const Rgba kPalettes[][2] = {
    {hex(0xFFF3A0), hex(0xF59A12)},  // gold
    {hex(0xFFC0DA), hex(0xE0387A)},  // pink
    {hex(0xD8FFA0), hex(0x4CB02A)},  // green
    {hex(0xC0ECFF), hex(0x2A8AE0)},  // sky
    {hex(0xFFD8A8), hex(0xF0602A)},  // orange
};

// Adds the outline with its baseline origin at (ox, oy), using the font already set on the
// context. cairo reads the text as UTF-8, so a single char works only for ASCII.
void glyphPath(cairo_t* cr, char ch, double ox, double oy) {
    char s[2] = {ch, 0};
    cairo_move_to(cr, ox, oy);
    cairo_text_path(cr, s);
}

}  // namespace

Baked bake(const Recipe& recipe, const std::string& pageFile) {
    cairo_font_face_t* face = fontFace(recipe.face);
    Canvas probe(4, 4);
    cairo_set_font_face(probe.cr(), face);
    cairo_set_font_size(probe.cr(), recipe.sizePx);
    cairo_font_extents_t fe;
    cairo_font_extents(probe.cr(), &fe);
    const int base = int(std::lround(fe.ascent));
    const int lineHeight = int(std::lround(fe.ascent + fe.descent));
    const Look& look = recipe.look;
    // Room on each side for outline, blur and shadow offset, plus 2 spare: font_silver gets 7 + 4
    // + 3 + 2 = 16.
    const int pad = int(std::ceil(look.outlinePx + look.shadowBlur + std::abs(look.shadowDy))) + 2;
    const double capTop = -fe.ascent * 0.78;

    std::vector<Glyph> glyphs;
    for (char ch : recipe.chars) {
        Glyph g;
        g.id = static_cast<unsigned char>(ch);
        char s[2] = {ch, 0};
        cairo_text_extents_t e;
        cairo_text_extents(probe.cr(), s, &e);
        // The outline widens the letter, so the advance grows by 0.9 of it and xoffset shifts by
        // about half of that: for 7 pixels, 6.3 and 3.
        g.xadvance = int(std::lround(e.x_advance + look.outlinePx * 0.9));
        // Characters without ink, such as the space, keep only their advance.
        if (e.width <= 0 || e.height <= 0) {
            g.empty = true;
            glyphs.push_back(std::move(g));
            continue;
        }
        // Rounds outward to whole pixels so no ink is cut. With a bearing of 3.4, a width of 20.3
        // and pad 16, the box is 3 to 24, the bitmap 53 wide and the pen at 13, which puts the ink
        // at 16.4.
        int bx = int(std::floor(e.x_bearing)), by = int(std::floor(e.y_bearing));
        int ex = int(std::ceil(e.x_bearing + e.width)), ey = int(std::ceil(e.y_bearing + e.height));
        int w = ex - bx + 2 * pad, h = ey - by + 2 * pad;
        double ox = pad - bx, oy = pad - by;
        g.bitmap = Canvas(w, h);
        g.xoffset = bx - pad + int(std::lround(look.outlinePx * 0.45));
        g.yoffset = base + by - pad;
        cairo_t* cr = g.bitmap.cr();
        cairo_set_font_face(cr, face);
        cairo_set_font_size(cr, recipe.sizePx);
        if (look.shadow.a > 0) {
            softShadow(g.bitmap, 1.0, [&](cairo_t* t) {
                cairo_set_font_face(t, face);
                cairo_set_font_size(t, recipe.sizePx);
                glyphPath(t, ch, ox, oy);
                // Stroking here makes the shadow as wide as the outlined letter; preserve leaves
                // the path for softShadow.
                if (look.outlinePx > 0) {
                    cairo_set_line_width(t, look.outlinePx * 2);
                    cairo_set_line_join(t, CAIRO_LINE_JOIN_ROUND);
                    setColor(t, look.shadow);
                    cairo_stroke_preserve(t);
                }
            }, 0, look.shadowDy, look.shadowBlur, look.shadow);
        }
        if (look.outlinePx > 0) {
            glyphPath(cr, ch, ox, oy);
            // A stroke is centred on the path, so double width gives outlinePx outside. The fill
            // drawn later covers the inner half.
            cairo_set_line_width(cr, look.outlinePx * 2);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColor(cr, look.outline);
            cairo_stroke(cr);
        }
        Rgba top = look.top, bottom = look.bottom;
        if (look.multicolour) {
            // Picks by character code, so a letter has the same colours wherever it appears: 'A'
            // (65) gives (455 + 13) % 5 = 3, sky, and 'B' gives 0, gold. The 5 must match the
            // number of palettes.
            const auto& p = kPalettes[(g.id * 7 + g.id / 5) % 5];
            top = p[0];
            bottom = p[1];
        }
        glyphPath(cr, ch, ox, oy);
        setLinear(cr, 0, oy + capTop, 0, oy, {{0, top}, {1, bottom}});
        cairo_fill(cr);
        if (look.gloss) {
            cairo_save(cr);
            glyphPath(cr, ch, ox, oy);
            // Clipping to the letter keeps the white sheen off the outline; it covers the part
            // above half of the cap height.
            cairo_clip(cr);
            cairo_rectangle(cr, 0, 0, w, oy + capTop * 0.5);
            setLinear(cr, 0, oy + capTop, 0, oy + capTop * 0.5, {{0, hex(0xFFFFFF, 0.55)}, {1, hex(0xFFFFFF, 0.1)}});
            cairo_fill(cr);
            cairo_restore(cr);
        }
        glyphs.push_back(std::move(g));
    }

    // Pack on one page.
    double area = 0;
    for (auto& g : glyphs)
        if (!g.empty) area += double(g.bitmap.width() + 2) * (g.bitmap.height() + 2);
    // The smallest power of two from 256 whose square holds the glyph area plus a quarter for
    // packing waste: an area of 200000 needs 250000, so 512.
    int pageW = 256;
    while (double(pageW) * pageW < area * 1.25) pageW *= 2;
    const int maxH = 4096;
    std::vector<stbrp_rect> rects;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].empty) continue;
        stbrp_rect r{};
        r.id = int(i);
        r.w = glyphs[i].bitmap.width() + 2;
        r.h = glyphs[i].bitmap.height() + 2;
        rects.push_back(r);
    }
    std::vector<stbrp_node> nodes(pageW);
    stbrp_context ctx;
    stbrp_init_target(&ctx, pageW, maxH, nodes.data(), int(nodes.size()));
    if (!rects.empty() && !stbrp_pack_rects(&ctx, rects.data(), int(rects.size())))
        throw std::runtime_error("font " + recipe.name + " does not fit its page");
    // Starts at 4 so a font with no ink still gets a valid page; otherwise the height is the
    // lowest rectangle rounded up to 4 rows, 301 becoming 304.
    int usedH = 4;
    for (auto& r : rects) usedH = std::max(usedH, r.y + r.h);
    usedH = (usedH + 3) / 4 * 4;
    Canvas page(pageW, usedH);
    for (auto& r : rects) {
        Glyph& g = glyphs[size_t(r.id)];
        // Each rectangle was made 2 larger than its bitmap, so this offset leaves a clear pixel on
        // every side and filtering doesn't pick up a neighbour.
        g.x = r.x + 1;
        g.y = r.y + 1;
        page.blit(g.bitmap, g.x, g.y, 0);
    }

    std::ostringstream fnt;
    fnt << "info face=\"" << recipe.name << "\" size=" << int(std::lround(recipe.sizePx))
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=" << pad << "," << pad << ","
        << pad << "," << pad << " spacing=2,2 outline=0\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageW << " scaleH=" << usedH
        << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    fnt << "page id=0 file=\"" << pageFile << "\"\n";
    fnt << "chars count=" << glyphs.size() << "\n";
    for (auto& g : glyphs) {
        int w = g.empty ? 0 : g.bitmap.width();
        int h = g.empty ? 0 : g.bitmap.height();
        fnt << "char id=" << g.id << " x=" << (g.empty ? 0 : g.x) << " y=" << (g.empty ? 0 : g.y) << " width=" << w
            << " height=" << h << " xoffset=" << (g.empty ? 0 : g.xoffset) << " yoffset=" << (g.empty ? 0 : g.yoffset)
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    fnt << "kernings count=0\n";
    return Baked{recipe.name, std::move(page), fnt.str()};
}

std::vector<Recipe> gameFonts() {
    std::vector<Recipe> out;
    const std::string numbers = " #%+,-.0123456789:KM";
    const std::string display = " !#%+-.:0123456789?ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    {
        Recipe s{"font_silver", roundedBold(), 96, printableAscii(), {}};
        s.look = {hex(0xFFFFFF), hex(0xC4CCD8), hex(0x2A1A10), 7, hex(0x140A04, 0.55), 4, 3, false, true};
        out.push_back(s);
    }
    {
        Recipe s{"font_flat", roundedBold(), 60, printableAscii(), {}};
        // With no outline and a shadow of zero alpha, only the fill pass runs.
        s.look = {hex(0xFFFFFF), hex(0xFFFFFF), hex(0, 0), 0, hex(0, 0), 0, 0, false, false};
        out.push_back(s);
    }
    {
        Recipe s{"font_colors", roundedBold(), 96, display, {}};
        // The two whites are placeholders here, since multicolour replaces them with a palette
        // pair for each letter.
        s.look = {hex(0xFFFFFF), hex(0xFFFFFF), hex(0x3A1A08), 7, hex(0x140A04, 0.55), 4, 3, true, true};
        out.push_back(s);
    }
    {
        Recipe s{"font_bigNumbers", sansBold(), 96, numbers, {}};
        s.look = {hex(0xFFFBE0), hex(0xFFC23A), hex(0x5A2A08), 7, hex(0x140A04, 0.55), 4, 3, false, true};
        out.push_back(s);
    }
    {
        Recipe s{"font_bigNumbersSilver", sansBold(), 96, numbers, {}};
        s.look = {hex(0xFFFFFF), hex(0xB4BECC), hex(0x2A1A10), 7, hex(0x140A04, 0.55), 4, 3, false, true};
        out.push_back(s);
    }
    {
        Recipe s{"font_preloader", roundedBold(), 72, display, {}};
        s.look = {hex(0xFFFFFF), hex(0xFFF0D0), hex(0x2A1A10, 0.0), 0, hex(0x140A04, 0.6), 3, 3, false, false};
        out.push_back(s);
    }
    return out;
}

}  // namespace fonts
