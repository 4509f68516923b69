/*
 * Draws the start-up pictures one at a time and writes each to disk. bakeAll makes a canvas in
 * pixels, passes it to a drawing function and saves the result before the next canvas is made. The
 * wood background sets raw pixels, while the other pictures scale the cairo context by S and are
 * laid out in points with the shared parts from Style. The font page and its descriptor come from
 * fonts::bake.
 */
#include "Preloader.h"

#include "Art.h"
#include "FontBake.h"
#include "ImageFiles.h"
#include "Noise.h"
#include "Style.h"

#include <algorithm>
#include <cmath>

namespace preloader {

using namespace bake;
using namespace style;

namespace {

constexpr double S = art::kPxPerPt;

// Vertical planks of warm wood with grain, seams and a soft honey light in the middle.
void woodBackground(Canvas& c) {
    const int w = c.width(), h = c.height();
    Noise grain(7), tone(11);
    uint32_t* px = c.pixels();
    int stride = c.stridePixels();
    const double plank = w / 6.0;
    const Rgba base = woodMid, deep = wood, dark = woodDark;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int p = int(x / plank);
            double u = x - p * plank;
            double shade = tone.cell(p, 3) * 0.35;
            // The noise changes ten times slower down the page than across it, which stretches the
            // grain along the planks. The p * 13 offset jumps at each plank, so the grain does not
            // run on across a seam.
            double g = grain.fbm(x * 0.04 + p * 13, y * 0.004, 4);
            double lines = 0.5 + 0.5 * std::sin((x * 0.35 + g * 40 + p * 5) );
            double t = 0.25 + shade + (lines - 0.5) * 0.18 + (g - 0.5) * 0.6;
            Rgba col = mix(base, deep, std::clamp(t, 0.0, 1.0));
            // Distance to the nearer plank edge. On a 600 pixel page planks are 100 wide, so x =
            // 199 gives p = 1, u = 99 and a distance of 1, inside the 2.5 pixel dark line.
            double seam = std::min(u, plank - u);
            if (seam < 2.5) col = mix(dark, col, seam / 2.5 * 0.6);
            double dx = (x - w * 0.5) / (w * 0.62), dy = (y - h * 0.45) / (h * 0.58);
            double d = std::sqrt(dx * dx + dy * dy);
            col = mix(col, dark, std::clamp((d - 0.55) * 0.9, 0.0, 0.75));
            col = mix(col, hex(0x8A6240), std::clamp(0.28 - d * 0.3, 0.0, 0.3));
            auto b = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
            // Opaque pixels need no alpha premultiplication, so the channels go in as they are.
            // Rows start at multiples of the stride, which may be larger than the width.
            px[size_t(y) * stride + x] = 0xFF000000u | (b(col.r) << 16) | (b(col.g) << 8) | b(col.b);
        }
    }
    c.markDirty();
}

void splash(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_scale(cr, S, S);
    // 540 by 420 points: the logo over the mascot's head.
    circle(cr, 270, 220, 190);
    setRadial(cr, 270, 220, 0, 190, {{0, hex(0xFFD27A, 0.35)}, {1, hex(0xFFD27A, 0)}});
    cairo_fill(cr);
    art::Drawing body;
    for (auto& d : art::allDrawings())
        if (d.name == "pimbo_win_body") body = d;
    Canvas mascot = art::render(body);
    cairo_save(cr);
    cairo_translate(cr, 270 - 88, 175);
    // The mascot is rendered in pixels while this context counts points. Dividing by S cancels the
    // outer scale, so one mascot pixel covers 0.8 of a page pixel.
    cairo_scale(cr, 0.8 / S, 0.8 / S);
    cairo_set_source_surface(cr, mascot.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    label(c, "Fennowick", 270, 92, 88, hex(0xFFF6D0), hex(0xF4A020), outlineBrown, 6, 1);
    label(c, "JIGSAW PUZZLES", 270, 170, 26, hex(0xFFFFFF), hex(0xFFE6B0), outlineBrown, 3, 3);
    cairo_restore(cr);
}

void bar(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_scale(cr, S, S);
    roundRect(cr, 1, 1, 188, 28, 14);
    setLinear(cr, 0, 1, 0, 29, {{0, hex(0xFFE9A0)}, {0.5, hex(0xF7B33A)}, {1, hex(0xD98614)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1.5);
    setColor(cr, hex(0x7A4210));
    cairo_stroke(cr);
    roundRect(cr, 8, 4, 174, 8, 4);
    setColor(cr, hex(0xFFFFFF, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
}

void choiceButton(Canvas& c, double cx, double cy, double w, double h, const Rgba& base, const char* text) {
    cairo_t* cr = c.cr();
    glossyPlate(c, cr, cx - w / 2, cy - h / 2, w, h, h / 2.4, base);
    // The plate's face is shorter than h by its 9 percent lip. For h = 70 the middle of the face
    // lies 3.15 points above cy, so the text is raised by 3 to match.
    label(c, text, cx, cy - 3, h * 0.36, hex(0xFFFFFF), hex(0xF4F4F4), darker(base, 0.6), 2.5);
}

void choicePicture(Canvas& c, const char* title, std::initializer_list<std::pair<const char*, Rgba>> choices) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_scale(cr, S, S);
    double w = c.width() / S, h = c.height() / S;
    paperPanel(c, cr, 10, 10, w - 20, h - 20, 30, 10);
    label(c, title, w / 2, 60, 34, hex(0xFFF6D0), hex(0xF4A020), outlineBrown, 3);
    double y = 140;
    // Rows are 100 apart and buttons 70 tall, so on a 480 point page three choices end at 375. A
    // fourth would reach 475, past the paper, which ends at 460.
    for (auto& [text, col] : choices) {
        choiceButton(c, w / 2, y, w * 0.7, 70, col, text);
        y += 100;
    }
    cairo_restore(cr);
}

void crashPicture(Canvas& c) {
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_scale(cr, S, S);
    double w = c.width() / S, h = c.height() / S;
    paperPanel(c, cr, 6, 6, w - 12, h - 12, 28, 10);
    label(c, "Oops!", w / 2, 64, 46, hex(0xFFF6D0), hex(0xF4A020), outlineBrown, 3.5);
    TextLook body;
    body.face = roundedBold();
    body.size = 21;
    body.top = body.bottom = hex(0x622626);
    drawText(c, S, body, "Something went wrong.", w / 2, 138);
    drawText(c, S, body, "Please restart the game.", w / 2, 172);
    cairo_restore(cr);
}

}  // namespace

void bakeAll(const std::string& gameDir) {
    const std::string dir = gameDir + "/preloader/";
    {
        Canvas c(600, 1068);
        woodBackground(c);
        writeJpeg(c, dir + "bg.jpg", 90);
    }
    {
        Canvas c(810, 630);
        splash(c);
        writePng(c, dir + "preloader.png");
    }
    {
        Canvas c(285, 45);
        bar(c);
        writePng(c, dir + "preloaderBar.png");
    }
    {
        Canvas c(600, 720);
        choicePicture(c, "WELCOME!", {{"FACEBOOK", hex(0x3B5FB0)}, {"GOOGLE", hex(0xD8483A)}, {"PLAY AS GUEST", green}});
        writePng(c, dir + "login.png");
    }
    {
        Canvas c(600, 720);
        choicePicture(c, "WELCOME!", {{"FACEBOOK", hex(0x3B5FB0)}, {"PLAY AS GUEST", green}});
        writePng(c, dir + "ios/login.png");
    }
    {
        Canvas c(600, 600);
        choicePicture(c, "KEEP PROGRESS?", {{"YES", green}, {"NO", pink}});
        writePng(c, dir + "merge.png");
    }
    // bakeAtlases in main.cpp skips this same name, so a rename has to be made there and in
    // gameFonts too.
    for (auto& recipe : fonts::gameFonts()) {
        if (recipe.name != "font_preloader") continue;
        // The page name given here must match the PNG written next, because an AngelCode
        // descriptor refers to its page by file name.
        fonts::Baked f = fonts::bake(recipe, recipe.name + ".png");
        writePng(f.page, dir + recipe.name + ".png");
        writeText(dir + recipe.name + ".fnt", f.descriptor);
    }
    {
        Canvas c(560, 420);
        crashPicture(c);
        writePng(c, gameDir + "/textures/exception_popup.png");
    }
}

}  // namespace preloader
