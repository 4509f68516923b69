/*
 * Builds paths, sets colours and gradients, and composes them into blurred shadows and outlined
 * text on a cairo context. The shape helpers only add to the current path; the caller fills or
 * strokes it. softShadow() draws a shape on a scratch canvas, blurs it there and paints it back,
 * and drawText() uses it before laying outline and gradient fill on top. Fonts come from a cache
 * shared under a mutex, whose faces stay loaded once opened.
 */
#include "Paint.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>

namespace bake {

Rgba hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, a};
}

// Alpha is mixed too, and t isn't clamped, so values outside 0 to 1 run past the two colours.
Rgba mix(const Rgba& a, const Rgba& b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// The white target carries c's own alpha, so only the colour moves and the transparency stays.
Rgba lighter(const Rgba& c, double t) { return mix(c, Rgba{1, 1, 1, c.a}, t); }
Rgba darker(const Rgba& c, double t) { return mix(c, Rgba{0, 0, 0, c.a}, t); }

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

namespace {
void addStops(cairo_pattern_t* p, Stops stops) {
    for (auto& [at, c] : stops) cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, c.a);
}
}  // namespace

void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this drops only ours.
    cairo_pattern_destroy(p);
}

void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Stops stops) {
    setRadial2(cr, cx, cy, r0, cx, cy, r1, stops);
}

void setRadial2(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1, Stops stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx0, cy0, r0, cx1, cy1, r1);
    addStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is capped at half the shorter side so that corners can't overlap: a 100 by 20 box
    // with r = 30 gets 10 and becomes a pill.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    // Starts afresh, or cairo would draw a line from the current point to the first arc. The
    // straight sides come from arcs joining themselves to the previous point.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation,
          double roundness) {
    cairo_new_sub_path(cr);
    int n = points * 2;
    auto pt = [&](int i, double& x, double& y) {
        // Even corners are tips and odd ones notches, evenly spaced: 5 points make 10 corners 36
        // degrees apart. The quarter turn back puts the first tip at the top.
        double a = rotation - M_PI / 2 + M_PI * i / points;
        double r = (i % 2 == 0) ? outer : inner;
        x = cx + std::cos(a) * r;
        y = cy + std::sin(a) * r;
    };
    if (roundness <= 0) {
        for (int i = 0; i < n; ++i) {
            double x, y;
            pt(i, x, y);
            if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
        }
        cairo_close_path(cr);
        return;
    }
    // Rounded tips: cut each corner and bridge with a curve through the corner point.
    for (int i = 0; i < n; ++i) {
        double px, py, x, y, nx, ny;
        pt((i + n - 1) % n, px, py);
        pt(i, x, y);
        pt((i + 1) % n, nx, ny);
        // The share of each edge cut off at both of its ends, for tips and notches alike. On an
        // edge of 10 units, 0.3 starts the curve 3 units from the corner; at 0.5 neighbouring
        // curves meet, so larger values would make them overlap.
        double t = roundness;
        double ax = x + (px - x) * t, ay = y + (py - y) * t;
        double bx = x + (nx - x) * t, by = y + (ny - y) * t;
        if (i == 0) cairo_move_to(cr, ax, ay); else cairo_line_to(cr, ax, ay);
        // With both control points on the corner, the curve bends towards it without reaching it.
        cairo_curve_to(cr, x, y, x, y, bx, by);
    }
    cairo_close_path(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Both radii must be non-zero, as cairo rejects a scale it can't invert.
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // The path survives the restore but the scale doesn't, so a later stroke has an even width all
    // round.
    cairo_restore(cr);
}

void softShadow(Canvas& canvas, double unitsToPx, const std::function<void(cairo_t*)>& shape, double dx,
                double dy, double blur, const Rgba& color) {
    Canvas tmp(canvas.width(), canvas.height());
    cairo_t* t = tmp.cr();
    cairo_matrix_t m;
    cairo_get_matrix(canvas.cr(), &m);
    // The same matrix puts the shape on the same pixels as on the real canvas, and the offset
    // after it counts in user units.
    cairo_set_matrix(t, &m);
    cairo_translate(t, dx, dy);
    shape(t);
    // Set after shape(), which may have changed the source for strokes of its own.
    setColor(t, color);
    cairo_fill(t);
    // blur() works in pixels: 4 units at 2 pixels per unit is a radius of 8.
    tmp.blur(blur * unitsToPx);
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    // The scratch canvas is already in pixels, so the caller's matrix would transform it a second
    // time.
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, tmp.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void glow(Canvas& canvas, double unitsToPx, const std::function<void(cairo_t*)>& shape, double blur,
          const Rgba& color) {
    softShadow(canvas, unitsToPx, shape, 0, 0, blur, color);
}

namespace {
// Guards both the library handle and the face map below.
std::mutex faceMutex;
FT_Library ftLibrary = nullptr;
std::map<std::string, cairo_font_face_t*> faces;
// Cairo tells user data apart by the key's address, so its contents don't matter.
const cairo_user_data_key_t ftKey{};
}  // namespace

// The cache keeps ownership, so callers must not destroy the result. A font that fails to open
// throws and isn't cached, so the next call tries it again.
cairo_font_face_t* fontFace(const std::string& file) {
    std::lock_guard<std::mutex> lock(faceMutex);
    auto it = faces.find(file);
    if (it != faces.end()) return it->second;
    if (!ftLibrary && FT_Init_FreeType(&ftLibrary) != 0) throw std::runtime_error("FreeType failed to start");
    FT_Face face = nullptr;
    if (FT_New_Face(ftLibrary, file.c_str(), 0, &face) != 0) throw std::runtime_error("cannot open font " + file);
    cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
    // The null destroy function means cairo never frees the FreeType face, which has to outlive
    // the cairo face using it.
    cairo_font_face_set_user_data(cf, &ftKey, face, nullptr);
    faces[file] = cf;
    return cf;
}

const std::string& roundedBold() {
    static const std::string f = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    return f;
}

const std::string& sansBold() {
    static const std::string f = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    return f;
}

namespace {
void applyFont(cairo_t* cr, const TextLook& look) {
    cairo_set_font_face(cr, fontFace(look.face.empty() ? roundedBold() : look.face));
    cairo_set_font_size(cr, look.size);
}

// Ink extents of a text with letter spacing, laid out from the origin.
void inkBox(cairo_t* cr, const TextLook& look, const std::string& text, double& x0, double& y0, double& w,
            double& h) {
    // Unspaced text is measured whole; spaced text goes one byte at a time, which suits
    // single-byte characters.
    if (look.letterSpacing == 0) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, text.c_str(), &e);
        x0 = e.x_bearing;
        y0 = e.y_bearing;
        w = e.width;
        h = e.height;
        return;
    }
    double pen = 0, minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (char ch : text) {
        char s[2] = {ch, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        // Characters without ink, such as spaces, move the pen but don't widen the box.
        if (e.width > 0) {
            minX = std::min(minX, pen + e.x_bearing);
            maxX = std::max(maxX, pen + e.x_bearing + e.width);
            minY = std::min(minY, e.y_bearing);
            maxY = std::max(maxY, e.y_bearing + e.height);
        }
        // Two letters with advance 10, ink from 1 to 9 and spacing 2 put the second ink at 13 to
        // 21, so the box starts at 1 and is 20 wide. Spacing after the last letter isn't counted.
        pen += e.x_advance + look.letterSpacing;
    }
    x0 = minX;
    y0 = minY;
    w = maxX - minX;
    h = maxY - minY;
}

// Must advance the pen just as inkBox() does, or spaced text would sit off centre.
void spacedPath(cairo_t* cr, const TextLook& look, const std::string& text, double x, double y) {
    if (look.letterSpacing == 0) {
        cairo_move_to(cr, x, y);
        cairo_text_path(cr, text.c_str());
        return;
    }
    double pen = x;
    for (char ch : text) {
        char s[2] = {ch, 0};
        cairo_text_extents_t e;
        cairo_text_extents(cr, s, &e);
        cairo_move_to(cr, pen, y);
        cairo_text_path(cr, s);
        pen += e.x_advance + look.letterSpacing;
    }
}
}  // namespace

std::pair<double, double> measureText(const TextLook& look, const std::string& text) {
    // Only the extents are needed, so a one-pixel surface is enough to carry the font.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(s);
    applyFont(cr, look);
    double x0, y0, w, h;
    inkBox(cr, look, text, x0, y0, w, h);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return {w, h};
}

void textPath(cairo_t* cr, const TextLook& look, const std::string& text, double cx, double cy) {
    applyFont(cr, look);
    double x0, y0, w, h;
    inkBox(cr, look, text, x0, y0, w, h);
    // Subtracting the ink offset centres the visible shape, not the pen origin: with x0 = 1, w =
    // 20 and cx = 50 the pen starts at 39 and the ink spans 40 to 60.
    spacedPath(cr, look, text, cx - w / 2 - x0, cy - h / 2 - y0);
}

void drawText(Canvas& canvas, double unitsToPx, const TextLook& look, const std::string& text, double cx,
              double cy) {
    cairo_t* cr = canvas.cr();
    if (look.shadow.a > 0) {
        softShadow(canvas, unitsToPx, [&](cairo_t* t) {
            textPath(t, look, text, cx, cy);
            // The shadow has to cover the outline as well as the letters. The path is preserved
            // because softShadow() fills it afterwards.
            if (look.outlineWidth > 0) {
                cairo_set_line_width(t, look.outlineWidth * 2);
                cairo_set_line_join(t, CAIRO_LINE_JOIN_ROUND);
                setColor(t, look.shadow);
                cairo_stroke_preserve(t);
            }
        }, 0, look.shadowDy, look.shadowBlur, look.shadow);
    }
    cairo_save(cr);
    // textPath() adds to the current path, so leftovers from earlier drawing would be stroked and
    // filled with the text.
    cairo_new_path(cr);
    textPath(cr, look, text, cx, cy);
    if (look.outlineWidth > 0) {
        // A stroke lies half on each side of the edge, so a doubled width leaves outlineWidth
        // outside; the fill then goes over the inner half.
        cairo_set_line_width(cr, look.outlineWidth * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, look.outline);
        cairo_stroke_preserve(cr);
    }
    auto [w, h] = measureText(look, text);
    // The gradient spans the ink height, so top and bottom colours fall on the letters' real
    // edges.
    setLinear(cr, 0, cy - h / 2, 0, cy + h / 2, {{0, look.top}, {1, look.bottom}});
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace bake
