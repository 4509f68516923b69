// fw_contactsheet: writes review sheets of a baked package, so the whole set can be judged at a glance.
//   fw_contactsheet <gameDir> <outDir>
// atlas_sheet.png shows every atlas texture with its name on a board-coloured ground;
// atlas_sheet_N.png show them closer, 20 a sheet; pictures_sheet.png shows every seventh puzzle picture;
// fonts_sheet.png sets sample texts in every bitmap font from its descriptor; pieces_sheet.png shows
// pieces of a puzzle with their bevels and shadows; preloader_sheet.png the splash and crash pictures;
// screens_sheet.png and screens2_sheet.png popups, the start card and counters at on-screen scale.
#include "ImageFiles.h"
#include "Noise.h"
#include "Paint.h"
#include "PieceShape.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A rectangle in pixels on the canvas pages[page]. The index has meaning only together with the
// vector that readAtlases filled in the same call, so the two have to be kept together.
struct Sub {
    std::string name;
    int x, y, w, h;
    int page;
};

// Reads both atlas pages into `pages` and returns every sub-texture. Art stored trimmed comes back
// whole: its painted part is copied onto a clear canvas of its own (added to `pages`) at its place
// in the frame, so every sheet places and measures it as the game does.
std::vector<Sub> readAtlases(const std::string& gameDir, std::vector<bake::Canvas>& pages) {
    std::vector<Sub> subs;
    for (const char* base : {"textures1_4", "textures2_10"}) {
        const std::string dir = gameDir + "/textures/";
        pugi::xml_document doc;
        if (!doc.load_file((dir + base + ".xml").c_str())) throw std::runtime_error(std::string("cannot read ") + base);
        pages.push_back(bake::readImage(dir + base + ".png"));
        // The page is remembered by index, not by reference, because whole frames are pushed onto
        // the same vector below and may move its elements.
        const size_t page = pages.size() - 1;
        for (auto n : doc.child("TextureAtlas").children("SubTexture")) {
            Sub s{n.attribute("name").as_string(), n.attribute("x").as_int(), n.attribute("y").as_int(),
                  n.attribute("width").as_int(), n.attribute("height").as_int(), int(page)};
            // Absent attributes read as 0, so untrimmed art skips the branch below and keeps its
            // rectangle on the atlas page.
            const int fw = n.attribute("frameWidth").as_int(), fh = n.attribute("frameHeight").as_int();
            if (fw > 0 && fh > 0) {
                bake::Canvas whole(fw, fh);
                bake::Canvas part = pages[page].cropped(s.x, s.y, s.w, s.h);
                // The frame offset is stored as the frame's corner relative to the painted part,
                // so it is negated: a frameX of -10 puts the part 10 pixels in from the left.
                whole.blit(part, -n.attribute("frameX").as_int(), -n.attribute("frameY").as_int(), 0);
                pages.push_back(std::move(whole));
                // From here on the entry describes the new canvas, which is the last page, and no
                // longer its place in the atlas. The size becomes that of the frame, so callers
                // centre on the frame instead of the painted part.
                s = {s.name, 0, 0, fw, fh, int(pages.size()) - 1};
            }
            subs.push_back(s);
        }
    }
    return subs;
}

// Indexes the entries for lookup by name. If a name occurs twice, the later entry replaces the
// earlier one.
std::map<std::string, Sub> byName(const std::vector<Sub>& subs) {
    std::map<std::string, Sub> out;
    for (const Sub& s : subs) out[s.name] = s;
    return out;
}

// Here (x, y) is the left end of the text's baseline, not its top. The font, the size and the pale
// source colour stay set on the context afterwards, so the caller must set its own source before
// painting again.
void caption(cairo_t* cr, const std::string& text, double x, double y, double size) {
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_set_source_rgb(cr, 1, 0.95, 0.85);
    cairo_show_text(cr, text.c_str());
}

// One texture on its own tile of `size` pixels: a dark or light ground, so white and dark art both
// read, and the texture centred on it at up to `maxScale`.
void drawTile(cairo_t* cr, const Sub& s, bake::Canvas& page, int cx, int cy, int size, bool light, double maxScale) {
    // The tile is inset by 2 pixels on each side, which leaves a 4 pixel strip of the sheet's
    // ground between neighbours.
    cairo_rectangle(cr, cx + 2, cy + 2, size - 4, size - 4);
    if (light) cairo_set_source_rgb(cr, 0.62, 0.55, 0.5); else cairo_set_source_rgb(cr, 0.1, 0.063, 0.043);
    cairo_fill(cr);
    // The longer side must fit with 6 pixels to spare at each end. On a 220 pixel tile that leaves
    // 208, so a texture 416 wide is drawn at 0.5, while one 100 wide stays at 1 when maxScale is
    // 1.
    double scale = std::min(maxScale, double(size - 12) / std::max(s.w, s.h));
    cairo_save(cr);
    cairo_translate(cr, cx + (size - s.w * scale) / 2, cy + (size - s.h * scale) / 2);
    cairo_scale(cr, scale, scale);
    // The source surface is a whole atlas page, so without this clip the neighbouring textures
    // would be painted over the sheet too.
    cairo_rectangle(cr, 0, 0, s.w, s.h);
    cairo_clip(cr);
    cairo_set_source_surface(cr, page.surface(), -s.x, -s.y);
    cairo_paint(cr);
    cairo_restore(cr);
}

void atlasSheet(const std::string& gameDir, const std::string& outFile) {
    std::vector<bake::Canvas> pages;
    std::vector<Sub> subs = readAtlases(gameDir, pages);
    // Sorting by name puts related textures side by side and gives the overview and the close-ups
    // the same order.
    std::sort(subs.begin(), subs.end(), [](const Sub& a, const Sub& b) { return a.name < b.name; });
    const int cell = 220, label = 18, cols = 10;
    // Rounds up, so a partly filled last row still gets its space: 41 textures in 10 columns give
    // (41 + 9) / 10 = 5 rows.
    int rows = int((subs.size() + cols - 1) / cols);
    bake::Canvas sheet(cols * cell, rows * (cell + label));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0x51 / 255.0, 0x3F / 255.0, 0x31 / 255.0);
    cairo_paint(cr);
    for (size_t i = 0; i < subs.size(); ++i) {
        const Sub& s = subs[i];
        int cx = int(i % cols) * cell, cy = int(i / cols) * (cell + label);
        // Alternate dark and light grounds per row.
        drawTile(cr, s, pages[size_t(s.page)], cx, cy, cell, (i / cols) % 2 == 1, 1.0);
        caption(cr, s.name + " " + std::to_string(s.w) + "x" + std::to_string(s.h), cx + 4, cy + cell + 13, 10.5);
    }
    bake::writePng(sheet, outFile);

    // Close-ups: 4 by 5 textures a sheet, each at up to 300 pixels, for judging detail.
    const int big = 300, perSheet = 20, bigCols = 4;
    for (size_t first = 0; first < subs.size(); first += perSheet) {
        // The last sheet takes what is left and is only as tall as it needs. With 45 textures the
        // third sheet holds 5, in (5 + 3) / 4 = 2 rows of 318 pixels.
        size_t count = std::min<size_t>(perSheet, subs.size() - first);
        bake::Canvas page(bigCols * big, int((count + bigCols - 1) / bigCols) * (big + label));
        cairo_t* pc = page.cr();
        cairo_set_source_rgb(pc, 0x51 / 255.0, 0x3F / 255.0, 0x31 / 255.0);
        cairo_paint(pc);
        for (size_t k = 0; k < count; ++k) {
            const Sub& s = subs[first + k];
            int cx = int(k % bigCols) * big, cy = int(k / bigCols) * (big + label);
            // The grounds alternate by column here, since each row has an even number of tiles.
            // Small art may be doubled: a 100 pixel texture is drawn at 200, while one of 288
            // already fills its tile at 1.
            drawTile(pc, s, pages[size_t(s.page)], cx, cy, big, k % 2 == 1, 2.0);
            caption(pc, s.name, cx + 4, cy + big + 13, 12);
        }
        // Drops the four characters of the extension and numbers the sheets from 1, so
        // atlas_sheet.png is followed by atlas_sheet_1.png. The output name must therefore end in
        // a three-letter extension.
        std::string name = outFile.substr(0, outFile.size() - 4) + "_" + std::to_string(first / perSheet + 1) + ".png";
        bake::writePng(page, name);
    }
}

// One character of a bitmap font, in font page pixels: its rectangle on the page, the offset of
// that rectangle from the pen and the top of the line, and how far the pen moves on afterwards.
// Both fontSheet and Mock::text scale these values themselves.
struct Glyph {
    int x, y, w, h, xo, yo, adv;
};

// Reads one whole number from a descriptor line. The space before the key and the equals sign
// after it keep x from matching xoffset or the tail of a longer key. Parsing stops at the first
// character that is not a digit, and a missing key gives 0.
int fntField(const std::string& line, const std::string& key) {
    size_t p = line.find(" " + key + "=");
    return p == std::string::npos ? 0 : std::atoi(line.c_str() + p + key.size() + 2);
}

// Sets sample lines in every bitmap font straight from its descriptor and page, as the game would.
void fontSheet(const std::string& gameDir, const std::string& outFile) {
    struct Sample {
        const char* font;
        const char* text;
        double r, g, b;  // tint
    };
    const Sample samples[] = {
        {"font_silver", "GOOD LUCK! +120 COMBO!", 1, 1, 1},
        {"font_silver", "PLAY Leave? 0.99 USD", 1, 1, 0},
        {"font_flat", "YOUR PUZZLE IS STILL NOT COMPLETE!", 0x62 / 255.0, 0x26 / 255.0, 0x26 / 255.0},
        {"font_flat", "Alerts show any text: jigsaw (4/5)?", 1, 0.83, 0.52},
        {"font_colors", "AMAZING! +45 WOW!", 1, 1, 1},
        {"font_bigNumbers", "+1250 30K", 1, 1, 1},
        {"font_bigNumbersSilver", "54 96 +2200", 1, 1, 1},
        {"font_preloader", "LOADING... 42%", 1, 1, 1},
    };
    // Font pixels are drawn at half size, so an advance of 40 moves the pen 20 sheet pixels.
    const double scale = 0.5;
    // Each sample gets a band of 70 pixels, the same step as y takes below. Eight samples make a
    // sheet 580 high.
    bake::Canvas sheet(1400, int(std::size(samples) * 70 + 20));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0x51 / 255.0, 0x3F / 255.0, 0x31 / 255.0);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 0, 1400, 35 + 70 * 2);
    cairo_set_source_rgb(cr, 0.95, 0.9, 0.8);
    cairo_rectangle(cr, 0, 20 + 70 * 2, 1400, 70 * 2);
    cairo_fill(cr);
    double y = 10;
    for (const Sample& s : samples) {
        // The preloader's font lives in its own folder; the other fonts are read from the textures
        // folder.
        std::string dir = gameDir + (std::string(s.font) == "font_preloader" ? "/preloader/" : "/textures/");
        std::map<int, Glyph> glyphs;
        std::string pageFile;
        std::ifstream in(dir + s.font + ".fnt");
        for (std::string line; std::getline(in, line);) {
            // A test for how the line starts. The space after the word keeps the chars line, which
            // holds the count, from being taken for a glyph.
            if (line.rfind("char ", 0) == 0)
                glyphs[fntField(line, "id")] = {fntField(line, "x"), fntField(line, "y"), fntField(line, "width"),
                                                fntField(line, "height"), fntField(line, "xoffset"),
                                                fntField(line, "yoffset"), fntField(line, "xadvance")};
            if (line.rfind("page ", 0) == 0) {
                size_t q = line.find("file=\"");
                // The 6 skips the key, the equals sign and the opening quote, and the name runs up
                // to the closing quote.
                pageFile = line.substr(q + 6, line.find('"', q + 6) - q - 6);
            }
        }
        bake::Canvas page = bake::readImage(dir + pageFile);
        double pen = 20;
        for (const char* c = s.text; *c; ++c) {
            // Without the cast, bytes above 127 would turn negative where char is signed and could
            // not match a glyph id.
            auto it = glyphs.find(static_cast<unsigned char>(*c));
            // A character the font lacks is dropped without moving the pen, so the gap closes up.
            if (it == glyphs.end()) continue;
            const Glyph& g = it->second;
            // Glyphs with no width, such as a space usually is, have nothing to paint but still
            // advance the pen below.
            if (g.w > 0) {
                cairo_save(cr);
                cairo_translate(cr, pen + g.xo * scale, y + g.yo * scale);
                cairo_scale(cr, scale, scale);
                cairo_rectangle(cr, 0, 0, g.w, g.h);
                cairo_clip(cr);
                // Tint: multiply the glyph by the colour, as the game's text fields do.
                cairo_push_group(cr);
                cairo_set_source_surface(cr, page.surface(), -g.x, -g.y);
                cairo_paint(cr);
                // The multiply happens inside the group, so it tints only the glyph and leaves the
                // sheet behind it alone. White (1, 1, 1) keeps the glyph's own colours.
                cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
                cairo_set_source_rgb(cr, s.r, s.g, s.b);
                cairo_paint(cr);
                // Multiplying by an opaque colour also fills the clear pixels around the glyph
                // with that colour. Keeping only what lies under the glyph's own alpha cuts the
                // shape out again.
                cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
                cairo_set_source_surface(cr, page.surface(), -g.x, -g.y);
                cairo_paint(cr);
                // Only now does the tinted glyph reach the sheet, blended over the ground in the
                // ordinary way.
                cairo_pop_group_to_source(cr);
                cairo_paint(cr);
                cairo_restore(cr);
            }
            pen += g.adv * scale;
        }
        y += 70;
    }
    bake::writePng(sheet, outFile);
}

// A 4 by 4 corner of a 54-piece puzzle cut from picture 8, pieces pulled apart a little, each with its
// bevels and drop shadows placed, scaled and blended as the board does, to judge the piece art in use.
void pieceSheet(const std::string& gameDir, const std::string& outFile) {
    std::vector<bake::Canvas> pages;
    const std::map<std::string, Sub> subs = byName(readAtlases(gameDir, pages));
    bake::Canvas picture = bake::readImage(gameDir + "/textures/puzzles/basic/8.jpg");
    // Board units are drawn at 1.5 sheet pixels, so a cell is 120 and the gap 15, and neighbouring
    // cells start 135 apart. The piece art is scaled by vs, not by px.
    const double px = 1.5, cell = 80 * px, vs = 80.0 / 96.0, gap = 10 * px;
    const int n = 4;
    // Side kinds: vertical edges (between columns) and horizontal edges (between rows), tab on one side.
    bake::Rng rng(5);
    // An entry is shared by the two pieces that meet there: vEdge[r][c] is the left edge of column
    // c and the right edge of column c - 1. The outermost entries keep the 0 they start with,
    // which makes the border straight, and the loops below fill only the inner ones.
    int vEdge[n][n + 1] = {}, hEdge[n + 1][n] = {};
    for (int r = 0; r < n; ++r)
        for (int c = 1; c < n; ++c) vEdge[r][c] = rng.chance(0.5) ? 1 : -1;
    for (int r = 1; r < n; ++r)
        for (int c = 0; c < n; ++c) hEdge[r][c] = rng.chance(0.5) ? 1 : -1;
    // Turns a shared edge into the kind seen from one piece, where first means the piece to the
    // left of the edge or above it. An edge of 1 gives 1, a tab, to the first piece and 2, a
    // blank, to the other; -1 gives the reverse. So two neighbours always interlock.
    auto kind = [](int edge, bool first) { return edge == 0 ? 0 : ((edge > 0) == first ? 1 : 2); };
    // Indexed by the result of kind, so the order has to stay that of SideKind: straight, tab,
    // blank.
    const char* names[] = {"straight", "male", "female"};
    bake::Canvas sheet(int(n * (cell + gap) + 120), int(n * (cell + gap) + 120));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0x47 / 255.0, 0x36 / 255.0, 0x29 / 255.0);
    cairo_paint(cr);
    auto drawTexture = [&](cairo_t* t, const std::string& name, double cx, double cy, double sx, double sy,
                           double rotation, double alpha, cairo_operator_t op) {
        // An unknown name throws here, which main reports. The transforms below apply to the art
        // in reverse order: it is centred on the origin, scaled or mirrored, turned about its
        // centre, and last moved to (cx, cy).
        const Sub& s = subs.at(name);
        cairo_save(t);
        cairo_translate(t, cx, cy);
        cairo_rotate(t, rotation);
        cairo_scale(t, sx, sy);
        cairo_translate(t, -s.w / 2.0, -s.h / 2.0);
        cairo_rectangle(t, 0, 0, s.w, s.h);
        cairo_clip(t);
        cairo_set_operator(t, op);
        cairo_set_source_surface(t, pages[size_t(s.page)].surface(), -s.x, -s.y);
        cairo_paint_with_alpha(t, alpha);
        cairo_restore(t);
    };
    // All shadows are drawn in the first pass and all pieces in the second. In a single pass a
    // piece's shadow could fall on top of a neighbour drawn before it.
    for (int pass = 0; pass < 2; ++pass)
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c) {
                // A piece lies below its top edge and right of its left edge, so it is the second
                // piece there; at its bottom and right edges it is the first.
                int top = kind(hEdge[r][c], false), bottom = kind(hEdge[r + 1][c], true);
                int left = kind(vEdge[r][c], false), right = kind(vEdge[r][c + 1], true);
                double x0 = 60 + c * (cell + gap), y0 = 60 + r * (cell + gap);
                double cx = x0 + cell / 2, cy = y0 + cell / 2;
                if (pass == 0) {
                    drawTexture(cr, std::string("shadow_right_") + names[right], cx + 1 * px, cy + 2 * px, vs, vs, 0, 0.5,
                                CAIRO_OPERATOR_OVER);
                    // The bottom side reuses the art for the right side. A quarter turn brings the
                    // right side to the bottom, and the negative y scale mirrors it so that the
                    // art's lower end lands on the right and not on the left.
                    drawTexture(cr, std::string("shadow_right_") + names[bottom], cx + 2 * px, cy + 2 * px, vs, -vs,
                                M_PI / 2, 0.5, CAIRO_OPERATOR_OVER);
                    continue;
                }
                // The board's render texture: the picture with the bevels drawn in, then cut by the outline.
                bake::Canvas rt(sheet.width(), sheet.height());
                cairo_t* t = rt.cr();
                // Shifts the picture so that this piece's share falls on its cell. For column 2,
                // x0 is 330 and the picture starts at 330 - 240 = 90, so its pixels 240 to 360
                // cover 330 to 450. The picture around the cell is painted too, since tabs reach
                // into it.
                cairo_set_source_surface(t, picture.surface(), x0 - c * cell, y0 - r * cell);
                cairo_paint(t);
                // Added to the picture, so the top and left bevels can only lighten it. The right
                // and bottom bevels further down are blended over it at full strength.
                drawTexture(t, std::string("bevel_top_") + names[top], cx + 1 * px, cy + 2 * px, vs, vs, 0, 0.68,
                            CAIRO_OPERATOR_ADD);
                // The left side reuses the art for the top: the turn brings the top to the left,
                // and the negative x scale sends the art's right end to the bottom.
                drawTexture(t, std::string("bevel_top_") + names[left], cx + 2 * px, cy + 1 * px, -vs, vs, -M_PI / 2,
                            0.68, CAIRO_OPERATOR_ADD);
                drawTexture(t, std::string("bevel_right_") + names[right], cx + 1 * px, cy + 2 * px, vs, vs, 0, 1,
                            CAIRO_OPERATOR_OVER);
                drawTexture(t, std::string("bevel_right_") + names[bottom], cx + 2 * px, cy + 1 * px, vs, -vs, M_PI / 2,
                            1, CAIRO_OPERATOR_OVER);
                cairo_save(cr);
                // piecePath appends to the current path instead of clearing it. That works here
                // because each earlier clip or paint has left the path empty, and the clip below
                // uses this one up.
                bake::piecePath(cr, x0, y0, cell, top, right, bottom, left);
                cairo_clip(cr);
                // The render canvas has the size of the sheet and was drawn in the sheet's
                // coordinates, so it goes on without an offset and the clip picks out the piece.
                cairo_set_source_surface(cr, rt.surface(), 0, 0);
                cairo_paint(cr);
                cairo_restore(cr);
            }
    bake::writePng(sheet, outFile);
}

// The splash as the preloader lays it out (background, splash picture, bar), beside the crash, login
// and merge pictures.
void preloaderSheet(const std::string& gameDir, const std::string& outFile) {
    const std::string dir = gameDir + "/preloader/";
    bake::Canvas bg = bake::readImage(dir + "bg.jpg");
    bake::Canvas splash = bake::readImage(dir + "preloader.png");
    bake::Canvas bar = bake::readImage(dir + "preloaderBar.png");
    const double screen = 0.5;  // sheet pixels per design point
    bake::Canvas sheet(int(720 * screen) * 3 + 40, int(1280 * screen) + 20);
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0.1, 0.063, 0.043);
    cairo_paint(cr);
    // Puts the image's centre at (cx, cy) in design points, with ox shifting to another panel in
    // sheet pixels. Image pixels count as 1.5 to the point, so at a pointsScale of 1.8 each one
    // covers 0.5 * 1.8 / 1.5 = 0.6 sheet pixels.
    auto place = [&](bake::Canvas& img, double cx, double cy, double pointsScale, double ox) {
        cairo_save(cr);
        cairo_translate(cr, 10 + ox + cx * screen, 10 + cy * screen);
        double k = screen * pointsScale / 1.5;
        cairo_scale(cr, k, k);
        cairo_set_source_surface(cr, img.surface(), -img.width() / 2.0, -img.height() / 2.0);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    // Clips to the first panel, so that whatever part of the enlarged splash pictures runs past
    // the screen's edge is cut off as a display would cut it. The clip has to be undone before the
    // other panels are drawn.
    cairo_save(cr);
    cairo_rectangle(cr, 10, 10, 720 * screen, 1280 * screen);
    cairo_clip(cr);
    place(bg, 360, 640, 1.8 * 1.15, 0);
    place(splash, 360, 640 - 120, 1.12 * 1.15, 0);
    place(bar, 370, 900, 1.4 * 1.15, 0);
    cairo_restore(cr);
    bake::Canvas crash = bake::readImage(gameDir + "/textures/exception_popup.png");
    // One panel of 360 pixels plus a gap of 20, so the second panel starts 380 to the right of the
    // first and the login and merge pictures use twice that.
    double ox = 720 * screen + 20;
    cairo_rectangle(cr, 10 + ox, 10, 720 * screen, 1280 * screen);
    cairo_set_source_rgba(cr, 0.2, 0.15, 0.12, 1);
    cairo_fill(cr);
    place(crash, 360, 640, 1.8, ox);
    bake::Canvas login = bake::readImage(dir + "login.png");
    bake::Canvas merge = bake::readImage(dir + "merge.png");
    place(login, 360, 330, 0.9, 2 * ox);
    place(merge, 360, 950, 0.9, 2 * ox);
    bake::writePng(sheet, outFile);
}

// Two windows laid out as the game builds them and shown at their on-screen scale (2.3): the leave
// dialog and the level-up popup, plus the level screen's gauge and the lobby's counters, to judge how
// the sliced, tinted and magnified art reads together.
class Mock {
public:
    // Draws through the sheet's own context, so the sheet must outlive this object. Coordinates
    // pass through whatever transform the caller has set on that context, which is how the same
    // calls serve both the 2.3 and the 1.5 scale.
    Mock(const std::string& gameDir, bake::Canvas& sheet)
        : dir_(gameDir), cr_(sheet.cr()), subs_(byName(readAtlases(gameDir, pages_))) {}
    // Sizes are in points, at 1.5 texture pixels each, and include a trimmed texture's clear
    // margin. An unknown name throws.
    double w(const std::string& n) { return subs_.at(n).w / 1.5; }
    double h(const std::string& n) { return subs_.at(n).h / 1.5; }
    // Draws part (sx, sy, sw, sh in texture points) of a texture into (x, y, dw, dh) points.
    void part(const std::string& n, double sx, double sy, double sw, double sh, double x, double y, double dw, double dh,
              double alpha = 1) {
        const Sub& s = subs_.at(n);
        cairo_save(cr_);
        // Hard clip edges, as adjoining quads meet on screen, so that slices leave no seams.
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
        cairo_rectangle(cr_, x, y, dw, dh);
        cairo_clip(cr_);
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
        cairo_translate(cr_, x, y);
        // Maps the source part onto the target, with width and height scaled separately. Fitting
        // 70 points into 62 gives 62 / 70 / 1.5, about 0.59 per texture pixel. Neither dw nor dh
        // may be 0, as a scale that cannot be inverted puts a cairo context into a lasting error
        // state.
        cairo_scale(cr_, dw / sw / 1.5, dh / sh / 1.5);
        // Moves the part's corner to the origin: the texture's place on its page is in pixels
        // already, while sx and sy are points and need the 1.5.
        cairo_set_source_surface(cr_, pages_[size_t(s.page)].surface(), -s.x - sx * 1.5, -s.y - sy * 1.5);
        cairo_paint_with_alpha(cr_, alpha);
        cairo_restore(cr_);
    }
    // Draws a whole texture by its centre, keeping its proportions, whereas part takes the top
    // left corner and a free size.
    void image(const std::string& n, double cx, double cy, double scale = 1, double alpha = 1) {
        part(n, 0, 0, w(n), h(n), cx - w(n) * scale / 2, cy - h(n) * scale / 2, w(n) * scale, h(n) * scale, alpha);
    }
    // Stretches only the middle band: top and bottom keep their height in points, so borders and
    // corners are not distorted vertically. Windows of 388 and 416 from the same art differ by 28
    // points, all in the middle. The target must be taller than top and bottom together.
    void slicedV(const std::string& n, double top, double mid, double x, double y, double dw, double dh) {
        double bottom = h(n) - top - mid;
        part(n, 0, 0, w(n), top, x, y, dw, top);
        part(n, 0, top, w(n), mid, x, y + top, dw, dh - top - bottom);
        part(n, 0, top + mid, w(n), bottom, x, y + dh - bottom, dw, bottom);
    }
    // Here the end caps scale with the height, by k, so they keep their proportions, and the
    // middle takes up the remaining width. The target must be wider than both scaled caps
    // together.
    void slicedH(const std::string& n, double left, double mid, double x, double y, double dw, double dh) {
        double right = w(n) - left - mid;
        double k = dh / h(n);
        part(n, 0, 0, left, h(n), x, y, left * k, dh);
        part(n, left, 0, mid, h(n), x + left * k, y, dw - (left + right) * k, dh);
        part(n, left + mid, 0, right, h(n), x + dw - right * k, y, right * k, dh);
    }
    // Draws one tinted line centred on (cx, cy). The descriptor is parsed anew for each call, and
    // the text is walked twice: once to measure it, so that the start can be found, and once to
    // draw it.
    void text(const std::string& font, const std::string& str, double cx, double cy, double size, double r = 1,
              double g = 1, double b = 1) {
        std::string file = dir_ + (font == "font_preloader" ? "/preloader/" : "/textures/") + font + ".fnt";
        std::map<int, Glyph> glyphs;
        int native = 0, lineHeight = 0;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("char ", 0) == 0)
                glyphs[fntField(line, "id")] = {fntField(line, "x"), fntField(line, "y"), fntField(line, "width"),
                                                fntField(line, "height"), fntField(line, "xoffset"),
                                                fntField(line, "yoffset"), fntField(line, "xadvance")};
            if (line.rfind("info ", 0) == 0) native = fntField(line, "size");
            if (line.rfind("common ", 0) == 0) lineHeight = fntField(line, "lineHeight");
        }
        // The descriptor has to supply the font's own size, as this divides by it. A font made at
        // 72 and asked for at 36 gives 0.5.
        double k = size / native;  // sheet points per font pixel
        double width = 0;
        // A character the font lacks is added to the map here as an all-zero glyph, so it gets no
        // width, is not painted below and does not move the pen.
        for (char c : str) width += glyphs[static_cast<unsigned char>(c)].adv * k;
        double pen = cx - width / 2, top = cy - lineHeight * k / 2;
        // Unlike fontSheet, which opens the page file, this takes the font's page from the atlas
        // under the font's name. Glyph positions are relative to that sub-texture, so its own x
        // and y are added when the source is placed.
        const Sub& page = subs_.at(font);
        for (char c : str) {
            const Glyph& gl = glyphs[static_cast<unsigned char>(c)];
            if (gl.w > 0) {
                cairo_save(cr_);
                cairo_translate(cr_, pen + gl.xo * k, top + gl.yo * k);
                cairo_scale(cr_, k, k);
                cairo_rectangle(cr_, 0, 0, gl.w, gl.h);
                cairo_clip(cr_);
                cairo_push_group(cr_);
                cairo_set_source_surface(cr_, pages_[size_t(page.page)].surface(), -page.x - gl.x, -page.y - gl.y);
                cairo_paint(cr_);
                cairo_set_operator(cr_, CAIRO_OPERATOR_MULTIPLY);
                // The same tinting as in fontSheet: multiply within a group, then cut back to the
                // glyph's alpha.
                cairo_set_source_rgb(cr_, r, g, b);
                cairo_paint(cr_);
                cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_IN);
                cairo_set_source_surface(cr_, pages_[size_t(page.page)].surface(), -page.x - gl.x, -page.y - gl.y);
                cairo_paint(cr_);
                cairo_pop_group_to_source(cr_);
                cairo_paint(cr_);
                cairo_restore(cr_);
            }
            pen += gl.adv * k;
        }
    }
    // The plate is drawn first and the label over it, 3 points above the plate's centre.
    void button(const std::string& plate, const std::string& label, double cx, double cy, double bw, double bh,
                double size) {
        slicedH(plate, 88, 2, cx - bw / 2, cy - bh / 2, bw, bh);
        text("font_silver", label, cx, cy - 3, size);
    }

private:
    std::string dir_;
    cairo_t* cr_;
    // Has to stay declared before subs_: members are initialised in this order, and the
    // initialiser of subs_ fills this vector through readAtlases.
    std::vector<bake::Canvas> pages_;
    std::map<std::string, Sub> subs_;
};

void screensSheet(const std::string& gameDir, const std::string& outFile) {
    const double k = 2.3;
    // Two columns of 330 points side by side at the window scale, and below them a strip 260 units
    // high at 1.5 for the gauge and the counters.
    bake::Canvas sheet(int(2 * 330 * k), int(440 * k + 260 * 1.5));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0x47 / 255.0, 0x36 / 255.0, 0x29 / 255.0);
    cairo_paint(cr);
    Mock m(gameDir, sheet);
    // Leave dialog: window 314 by 388.
    cairo_save(cr);
    cairo_scale(cr, k, k);
    // Set after the scale, so these are points. The 24 above the window leave room for the title,
    // which rises past its top edge.
    cairo_translate(cr, 8, 24);
    m.slicedV("announce_bg", 77, 30, 0, 0, 314, 388);
    // The title plate is squeezed to three quarters of its width at full height and centred on x
    // 155, the same centre as the title text drawn over it.
    m.part("popup_title_bg", 0, 0, m.w("popup_title_bg"), m.h("popup_title_bg"), 157 - 2 - m.w("popup_title_bg") * 0.75 / 2,
           11 - m.h("popup_title_bg") / 2, m.w("popup_title_bg") * 0.75, m.h("popup_title_bg"));
    m.text("font_silver", "OH NO", 155, -3, 36);
    m.part("pimbo_sad", 0, 0, m.w("pimbo_sad"), m.h("pimbo_sad"), 98, 32, m.w("pimbo_sad") * 0.8, m.h("pimbo_sad") * 0.8);
    const char* lines[] = {"YOUR PUZZLE IS STILL", "NOT COMPLETE! ARE", "YOU SURE YOU WANT", "TO LEAVE?"};
    for (int i = 0; i < 4; ++i) m.text("font_flat", lines[i], 153, 150 + i * 28, 26, 0x62 / 255.0, 0x26 / 255.0, 0x26 / 255.0);
    // The buttons span 20 to 150 and 164 to 294, which leaves 14 points between them.
    m.button("popup_btn", "LEAVE", 85, 330, 130, 66, 30);
    m.button("popup_btn_green", "STAY", 229, 330, 130, 66, 30);
    m.image("popup_closeX", 288, 25);
    cairo_restore(cr);
    // Level-up popup: window 314 by 416.
    cairo_save(cr);
    cairo_scale(cr, k, k);
    // The second column begins 330 points to the right with the same inner margin of 8, so the
    // coordinates below again start at the window's corner.
    cairo_translate(cr, 330 + 8, 24);
    m.slicedV("announce_bg", 77, 30, 0, 0, 314, 416);
    // Painted straight after the window, so the title, the orb and the star that follow lie over
    // the rays.
    m.image("complete_rays", 156, 95, 1, 0.9);
    m.part("popup_title_bg", 0, 0, m.w("popup_title_bg"), m.h("popup_title_bg"), 155 - m.w("popup_title_bg") * 0.85 / 2,
           11 - m.h("popup_title_bg") / 2, m.w("popup_title_bg") * 0.85, m.h("popup_title_bg"));
    m.image("levelUpTitle", 157, 1, 0.9);
    m.image("levelUp_orb", 157, 94);
    m.image("popup_complete_star1", 155, 91);
    m.text("font_bigNumbersSilver", "12", 155, 93, 47);
    m.part("levelUp_gradient", 0, 0, m.w("levelUp_gradient"), m.h("levelUp_gradient"), 11, 187, 286, 155);
    // Centres the box front on x 158 and puts its bottom edge at 300 + 16 = 316, whatever the
    // height of the art.
    double bx = 158 - m.w("levelUpBox_front") / 2, by = 300 - m.h("levelUpBox_front") + 16;
    m.part("levelUpBox_back", 0, 0, m.w("levelUpBox_back"), m.h("levelUpBox_back"), bx + 1, by - 6, m.w("levelUpBox_back"),
           m.h("levelUpBox_back"));
    m.image("shop_icon_4", bx + 47, by + 3);
    m.text("font_bigNumbersSilver", "15", bx + 47, by + 20, 42);
    // The front goes on after the back, the icon and the number, so that they appear to sit inside
    // the box.
    m.part("levelUpBox_front", 0, 0, m.w("levelUpBox_front"), m.h("levelUpBox_front"), bx, by, m.w("levelUpBox_front"),
           m.h("levelUpBox_front"));
    m.button("popup_btn_buy", "CLAIM", 157, 375, 136, 69, 36);
    m.image("popup_closeX", 288, 25);
    cairo_restore(cr);
    // Level screen gauge and lobby counters at 1.5.
    cairo_save(cr);
    // Translated before scaling, so this distance is in sheet pixels and lands just under the two
    // windows.
    cairo_translate(cr, 0, 440 * k);
    cairo_scale(cr, 1.5, 1.5);
    m.image("briskoPieceBase", 130, 120, 1.4);
    m.image("briskoPieceBase", 130, 120, 1.4);
    m.image("scoreBarBG", 330, 120, 1.6);
    m.image("scoreBarNew", 330, 120, 1.6);
    for (int i = 0; i < 3; ++i) {
        // Steps of 360 / 3.2 = 112.5 degrees, clockwise from the top because y grows downward. The
        // first star is at 22.5 degrees below the horizontal, about (376, 139) on a circle of
        // radius 50 around the gauge.
        double a = -M_PI / 2 + (i + 1) * 2 * M_PI / 3.2;
        m.image(std::string("timer_star_") + std::to_string(i + 1), 330 + std::cos(a) * 50, 120 + std::sin(a) * 50, 0.8);
    }
    m.image("menu_back", 480, 120, 1.6);
    m.image("counter_coins", 640, 60, 1.0);
    m.text("font_silver", "1250", 640 + 19, 60 - 2, 26);
    m.image("counter_plus", 640 + 64, 60);
    m.part("levelBarBg", 0, 0, 140, 41, 570, 110, 140, 41);
    // Source and target have the same width, so the bar is cut off at 60 percent and not squashed:
    // 118 * 0.6 = 70.8 points. The tip in the next call is centred on that cut end, at 573 + 70.8.
    m.part("levelBar", 0, 0, 118 * 0.6, 29, 573, 116, 118 * 0.6, 29);
    m.image("bar_tip", 573 + 118 * 0.6, 130.5);
    m.image("big_star", 570 + 125, 130.5, 1.1);
    m.text("font_silver", "7", 570 + 125, 131, 29);
    m.image("coin_bonus", 800, 80);
    m.image("complete_checkmark", 800, 180, 0.8);
    cairo_restore(cr);
    bake::writePng(sheet, outFile);
}

// The puzzle-complete popup and the start card, laid out roughly as the game builds them, at 2.3.
void screensSheet2(const std::string& gameDir, const std::string& outFile) {
    const double k = 2.3;
    bake::Canvas sheet(int(2 * 330 * k), int(440 * k));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0x47 / 255.0, 0x36 / 255.0, 0x29 / 255.0);
    cairo_paint(cr);
    Mock m(gameDir, sheet);
    cairo_save(cr);
    cairo_scale(cr, k, k);
    // The same column margin as on the first sheet, with 30 points kept free above the window.
    cairo_translate(cr, 8, 30);
    m.slicedV("announce_bg", 77, 30, 0, 0, 314, 388);
    m.image("complete_rays", 154, 95, 1.2, 0.9);
    m.part("popup_complete_starBG", 0, 0, m.w("popup_complete_starBG"), m.h("popup_complete_starBG"), 9, 21,
           m.w("popup_complete_starBG"), m.h("popup_complete_starBG"));
    m.image("popup_complete_star1", 72, 107);
    m.image("popup_complete_star2", 155, 72);
    m.part("levelBarBg_game", 0, 0, 140, 41, 87, 162, 137, 41);
    // Filled to 70 percent by cutting, so 82.6 of the 118 points are shown at their natural size
    // over the bar's background.
    m.part("levelBar", 0, 0, 118 * 0.7, 29, 90 - 0.5, 168 - 2, 118 * 0.7, 29);
    m.image("big_star", 87 + 125, 162 + 20.5, 1.1);
    m.text("font_silver", "8", 87 + 125, 162 + 21, 29);
    m.image("popup_complete_coinCounter", 118, 252);
    // The coin and the number are placed relative to the counter's centre at (118, 252), so the
    // three have to be moved together.
    m.image("coin_bonus", 118 - 28 - 40, 252 + 6 - 4, 0.75);
    m.text("font_bigNumbers", "25", 118 + 12, 252 + 2, 46);
    m.image("popup_complete_bonus", 227, 252);
    m.text("font_bigNumbers", "3", 227 + 1, 252 + 2, 40);
    m.button("popup_btn", "NEXT", 157, 335, 130, 66, 38);
    m.image("popup_closeX", 288, 25);
    cairo_restore(cr);
    // Start card: frame around the picture, corner sticker, play buttons.
    cairo_save(cr);
    cairo_scale(cr, k, k);
    cairo_translate(cr, 330 + 8, 10);
    bake::Canvas pic = bake::readImage(gameDir + "/textures/puzzles/basic/15.jpg");
    cairo_save(cr);
    // The picture shows through a window of 240 by 280 points, whose right and bottom edges, 281
    // and 300, are the anchor for the sticker below.
    cairo_rectangle(cr, 41, 20, 240, 280);
    cairo_clip(cr);
    // Starts the picture 40 points above the window, so its top is cropped. It is then scaled by
    // width alone: one half again as tall as wide is 360 points high and shows its points 40 to
    // 320.
    cairo_translate(cr, 41, 20 - 40);
    cairo_scale(cr, 240.0 / pic.width(), 240.0 / pic.width());
    cairo_set_source_surface(cr, pic.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    // The sticker shrinks from 70 by 100 to 62 by 88 and fits exactly into the picture's lower
    // right corner.
    m.part("newPuzzleOverlayTall", 0, 0, 70, 100, 281 - 62, 300 - 88, 62, 88);
    m.text("font_bigNumbersSilver", "54", 281 - 31, 300 - 50, 26);
    m.text("font_silver", "PIECES", 281 - 31, 300 - 28, 10);
    // The frame's scale-9 grid (17, 21, 5, 5) on a 39 by 47 texture.
    {
        // The frame starts one point above and to the left of the picture and is drawn after it
        // and the sticker, so its border covers their edges.
        double fx = 40, fy = 19, fw = 244, fh = 282;
        const double gx[4] = {0, 17, 22, 39}, gy[4] = {0, 21, 26, 47};
        // The corners keep their 17 by 21 points, and the 5 point middle stretches to 244 - 34 =
        // 210 across and 282 - 42 = 240 down. Neighbouring slices share their cut positions, so
        // they meet without a gap.
        const double dx[4] = {fx, fx + 17, fx + fw - 17, fx + fw}, dy[4] = {fy, fy + 21, fy + fh - 21, fy + fh};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                m.part("puzzle_frame_small", gx[i], gy[j], gx[i + 1] - gx[i], gy[j + 1] - gy[j], dx[i], dy[j],
                       dx[i + 1] - dx[i], dy[j + 1] - dy[j]);
    }
    m.button("popup_btn", "PLAY", 100, 352, 140, 72, 42);
    m.image("playForFreeBtn", 230, 352, 0.95);
    m.image("timer_pu_rotator", 160, 140, 0.75);
    cairo_restore(cr);
    bake::writePng(sheet, outFile);
}

void pictureSheet(const std::string& gameDir, const std::string& outFile) {
    std::vector<int> ids;
    // Takes 1, 8, 15 and so on up to 190, which is 28 pictures and fills 4 rows of 9 columns, the
    // last one partly.
    for (int i = 1; i <= 194; i += 7) ids.push_back(i);
    const int tw = 144, th = 216, label = 18, cols = 9;
    int rows = int((ids.size() + cols - 1) / cols);
    bake::Canvas sheet(cols * (tw + 6), rows * (th + label + 6));
    cairo_t* cr = sheet.cr();
    cairo_set_source_rgb(cr, 0x1A / 255.0, 0x10 / 255.0, 0x0B / 255.0);
    cairo_paint(cr);
    for (size_t i = 0; i < ids.size(); ++i) {
        std::string file = gameDir + "/textures/puzzles/basic/" + std::to_string(ids[i]) + ".jpg";
        // A missing picture leaves its cell empty and the others keep their places.
        if (!std::filesystem::exists(file)) continue;
        bake::Canvas pic = bake::readImage(file);
        int x = int(i % cols) * (tw + 6) + 3, y = int(i / cols) * (th + label + 6) + 3;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Width and height are scaled separately to fill the cell, so a picture that is not 2 by 3
        // appears distorted here.
        cairo_scale(cr, double(tw) / pic.width(), double(th) / pic.height());
        cairo_set_source_surface(cr, pic.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        caption(cr, std::to_string(ids[i]), x + 2, y + th + 14, 12);
    }
    bake::writePng(sheet, outFile);
}

}  // namespace

// Returns 0 when all sheets are written, 2 for a wrong number of arguments and 1 when a step
// throws.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fw_contactsheet <gameDir> <outDir>\n");
        return 2;
    }
    // The first exception ends the run, so sheets written before it stay on disk and the later
    // ones are not made. Each function loads its own input from the game folder, so none depends
    // on another having run.
    try {
        // Creates missing parent folders as well and accepts a folder that already exists. It has
        // to come before the sheets, which are written into it.
        std::filesystem::create_directories(argv[2]);
        atlasSheet(argv[1], std::string(argv[2]) + "/atlas_sheet.png");
        pictureSheet(argv[1], std::string(argv[2]) + "/pictures_sheet.png");
        fontSheet(argv[1], std::string(argv[2]) + "/fonts_sheet.png");
        pieceSheet(argv[1], std::string(argv[2]) + "/pieces_sheet.png");
        preloaderSheet(argv[1], std::string(argv[2]) + "/preloader_sheet.png");
        screensSheet(argv[1], std::string(argv[2]) + "/screens_sheet.png");
        screensSheet2(argv[1], std::string(argv[2]) + "/screens2_sheet.png");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fw_contactsheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
