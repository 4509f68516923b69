/*
 * Paints the recurring parts of the artwork with cairo, each built from back to front: shadow
 * first, then shaded shapes with highlights on top. Most measures are fractions of a part's
 * radius, height or side, so it keeps its look at different sizes. Coordinates are points, so the
 * caller's context must already be scaled by art::kPxPerPt; the shadow, glow and text helpers are
 * given that factor separately. piecePath and arrowPath leave the painting to the caller.
 */
#include "Style.h"

#include "Art.h"
#include "PieceShape.h"

#include <cmath>

namespace style {

using namespace bake;

void coin(Canvas& c, cairo_t* cr, double cx, double cy, double r, bool shadow) {
    if (shadow)
        softShadow(c, art::kPxPerPt, [&](cairo_t* t) { circle(t, cx, cy, r * 0.96); }, 0, r * 0.08, r * 0.1,
                   hex(0x2A1406, 0.45));
    circle(cr, cx, cy, r);
    setLinear(cr, 0, cy - r, 0, cy + r, {{0, hex(0xFFE58A)}, {0.5, hex(0xF6B62B)}, {1, hex(0xB86A0E)}});
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.8);
    // The rim gradient is turned round, dark above and light below, which makes this ring look
    // sunk into the coin. Only the band from 0.72 r to 0.8 r stays visible once the face is drawn.
    setLinear(cr, 0, cy - r, 0, cy + r, {{0, hex(0xE79A1C)}, {1, hex(0xFFE07A)}});
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.72);
    setRadial2(cr, cx - r * 0.25, cy - r * 0.3, 0, cx, cy, r * 0.8,
               {{0, hex(0xFFF2B0)}, {0.55, hex(0xFFC93C)}, {1, hex(0xF0A020)}});
    cairo_fill(cr);
    star(cr, cx, cy + r * 0.03, r * 0.45, r * 0.2, 5, 0, 0.25);
    setColor(cr, hex(0xD98616));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xFFF0A8, 0.6));
    cairo_set_line_width(cr, r * 0.05);
    cairo_stroke(cr);
    // Shine.
    cairo_save(cr);
    circle(cr, cx, cy, r);
    cairo_clip(cr);
    ellipse(cr, cx - r * 0.32, cy - r * 0.45, r * 0.42, r * 0.2);
    setColor(cr, hex(0xFFFFFF, 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    circle(cr, cx, cy, r - r * 0.03);
    cairo_set_line_width(cr, r * 0.06);
    setColor(cr, hex(0x8A4A08, 0.7));
    cairo_stroke(cr);
}

void goldStar(Canvas& c, cairo_t* cr, double cx, double cy, double r, const Rgba& top, const Rgba& bottom,
              double outline, double glowAlpha) {
    if (glowAlpha > 0)
        glow(c, art::kPxPerPt, [&](cairo_t* t) { star(t, cx, cy, r * 1.05, r * 0.55, 5, 0, 0.2); }, r * 0.25,
             hex(0xFFE27A, glowAlpha));
    softShadow(c, art::kPxPerPt, [&](cairo_t* t) { star(t, cx, cy, r, r * 0.5, 5, 0, 0.22); }, 0, r * 0.07,
               r * 0.08, hex(0x3A1C06, 0.4));
    if (outline > 0) {
        star(cr, cx, cy, r, r * 0.5, 5, 0, 0.22);
        // Half of a stroke falls inside the path, where the body drawn next hides it. An outline
        // of 3 is stroked 6 wide and shows 3, so the star grows by that much beyond r.
        cairo_set_line_width(cr, outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, darker(bottom, 0.55));
        cairo_stroke(cr);
    }
    star(cr, cx, cy, r, r * 0.5, 5, 0, 0.22);
    setLinear(cr, 0, cy - r, 0, cy + r * 0.8, {{0, top}, {1, bottom}});
    cairo_fill(cr);
    // Facets: the upper-left half of every arm is lighter.
    cairo_save(cr);
    star(cr, cx, cy, r, r * 0.5, 5, 0, 0.22);
    cairo_clip(cr);
    for (int i = 0; i < 5; ++i) {
        // a points at an arm's tip and a2 at the valley 36 degrees before it, so each triangle
        // covers one half of an arm. For i = 0 they are -90 and -126 degrees, up and up-left
        // because y grows downwards. The triangles overshoot the star and rely on the clip for
        // their outer edges.
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        double a2 = a - M_PI / 5;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a) * r * 1.1, cy + std::sin(a) * r * 1.1);
        cairo_line_to(cr, cx + std::cos(a2) * r * 0.6, cy + std::sin(a2) * r * 0.6);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0xFFFFFF, 0.22));
    cairo_fill(cr);
    ellipse(cr, cx - r * 0.18, cy - r * 0.35, r * 0.28, r * 0.14);
    setColor(cr, hex(0xFFFFFF, 0.5));
    cairo_fill(cr);
    cairo_restore(cr);
}

void glossyPlate(Canvas& c, cairo_t* cr, double x, double y, double w, double h, double radius,
                 const Rgba& base, bool shadow) {
    double lip = h * 0.09;
    if (shadow)
        softShadow(c, art::kPxPerPt, [&](cairo_t* t) { roundRect(t, x, y + lip * 0.6, w, h - lip * 0.6, radius); },
                   0, lip * 0.6, h * 0.06, hex(0x1A0A02, 0.45));
    // Lower lip: the plate's darker edge gives it thickness.
    roundRect(cr, x, y + lip, w, h - lip, radius);
    // Same size as the body but lower by the lip, so only a strip at the bottom stays in view.
    // With h = 70 the lip is 6.3 and the body 63.7 tall.
    setColor(cr, darker(base, 0.45));
    cairo_fill(cr);
    roundRect(cr, x, y, w, h - lip, radius);
    setLinear(cr, 0, y, 0, y + h - lip, {{0, lighter(base, 0.35)}, {0.55, base}, {1, darker(base, 0.15)}});
    cairo_fill(cr);
    // Inner rim light.
    roundRect(cr, x + 1.2, y + 1.2, w - 2.4, h - lip - 2.4, radius - 1.2);
    cairo_set_line_width(cr, 1.4);
    setColor(cr, lighter(base, 0.5));
    cairo_stroke(cr);
    // Gloss band over the upper half.
    double gx = x + h * 0.18, gw = w - h * 0.36, gy = y + (h - lip) * 0.1, gh = (h - lip) * 0.38;
    // Needs w above 0.36 h, or the band has no width left. For h = 70 it spans about 6.4 to 30.6
    // below the top, just short of the middle of the body.
    roundRect(cr, gx, gy, gw, gh, gh / 2);
    setLinear(cr, 0, gy, 0, gy + gh, {{0, hex(0xFFFFFF, 0.55)}, {1, hex(0xFFFFFF, 0.05)}});
    cairo_fill(cr);
    // Dark outline for definition.
    roundRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
    cairo_set_line_width(cr, 1.0);
    setColor(cr, darker(base, 0.6));
    cairo_stroke(cr);
}

void roundButton(Canvas& c, cairo_t* cr, double cx, double cy, double r, const Rgba& base) {
    softShadow(c, art::kPxPerPt, [&](cairo_t* t) { circle(t, cx, cy + r * 0.06, r * 0.95); }, 0, r * 0.05,
               r * 0.06, hex(0x1A0A02, 0.45));
    circle(cr, cx, cy + r * 0.05, r * 0.95);
    // This disc reaches down to cy + r while the face drawn over it ends at 0.93 r. The difference
    // shows as a dark crescent underneath.
    setColor(cr, darker(base, 0.5));
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.93);
    setLinear(cr, 0, cy - r, 0, cy + r, {{0, lighter(base, 0.35)}, {0.6, base}, {1, darker(base, 0.2)}});
    cairo_fill(cr);
    circle(cr, cx, cy, r * 0.93);
    cairo_set_line_width(cr, r * 0.05);
    setColor(cr, darker(base, 0.55));
    cairo_stroke(cr);
    ellipse(cr, cx, cy - r * 0.45, r * 0.6, r * 0.32);
    setLinear(cr, 0, cy - r * 0.8, 0, cy - r * 0.1, {{0, hex(0xFFFFFF, 0.6)}, {1, hex(0xFFFFFF, 0.05)}});
    cairo_fill(cr);
}

void paperPanel(Canvas& c, cairo_t* cr, double x, double y, double w, double h, double radius, double border,
                bool shadow) {
    if (shadow)
        softShadow(c, art::kPxPerPt, [&](cairo_t* t) { roundRect(t, x, y, w, h, radius); }, 0, border * 0.4,
                   border * 0.5, hex(0x140802, 0.5));
    roundRect(cr, x, y, w, h, radius);
    setLinear(cr, 0, y, 0, y + h, {{0, hex(0x9A6A40)}, {0.5, hex(0x6E4A2E)}, {1, hex(0x4E3322)}});
    cairo_fill(cr);
    roundRect(cr, x + 0.8, y + 0.8, w - 1.6, h - 1.6, radius - 0.8);
    cairo_set_line_width(cr, 1.2);
    setColor(cr, hex(0xC89A64, 0.8));
    cairo_stroke(cr);
    double ix = x + border, iy = y + border, iw = w - 2 * border, ih = h - 2 * border;
    double ir = std::max(2.0, radius - border * 0.7);
    // The paper's corner is the frame's radius less 0.7 of the border: 30 and 10 give 23. The
    // floor of 2 matters for thick borders, as radius 10 and border 20 would give -4.
    roundRect(cr, ix, iy, iw, ih, ir);
    setLinear(cr, 0, iy, 0, iy + ih, {{0, cream}, {1, paper}});
    cairo_fill(cr);
    // Inner shadow along the top edge of the paper.
    cairo_save(cr);
    roundRect(cr, ix, iy, iw, ih, ir);
    cairo_clip(cr);
    roundRect(cr, ix - 4, iy - 4, iw + 8, ih + 8, ir + 4);
    cairo_set_line_width(cr, 6);
    setColor(cr, hex(0x6E4A2E, 0.25));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void piecePath(cairo_t* cr, double x, double y, double s, int top, int right, int bottom, int left) {
    // The qualifier is needed: an unqualified call would pick this function and recurse without
    // end.
    bake::piecePath(cr, x, y, s, top, right, bottom, left);
}

void pieceIcon(Canvas& c, cairo_t* cr, double x, double y, double s, const Rgba& base) {
    softShadow(c, art::kPxPerPt, [&](cairo_t* t) { piecePath(t, x, y, s, 1, 1, 2, 2); }, 0, s * 0.05, s * 0.06,
               hex(0x1A0A02, 0.45));
    // The four side codes must equal those used for the shadow above, or the shadow would belong
    // to a different shape.
    piecePath(cr, x, y, s, 1, 1, 2, 2);
    setLinear(cr, x, y - s * 0.25, x + s * 0.3, y + s, {{0, lighter(base, 0.4)}, {0.6, base}, {1, darker(base, 0.25)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, darker(base, 0.55));
    cairo_stroke(cr);
    ellipse(cr, x + s * 0.35, y + s * 0.25, s * 0.22, s * 0.1);
    setColor(cr, hex(0xFFFFFF, 0.45));
    cairo_fill(cr);
}

// Builds the outline clockwise from the shaft's upper left corner. With w = 40 and h = 30 the
// shaft is 22 long and 13.2 tall, the head 18 long and 30 tall. A path already pending on cr is
// kept, so begin with an empty one unless both should be painted together.
void arrowPath(cairo_t* cr, double cx, double cy, double w, double h) {
    cairo_new_sub_path(cr);
    double sh = h * 0.22;
    cairo_move_to(cr, cx - w / 2, cy - sh);
    cairo_line_to(cr, cx + w * 0.05, cy - sh);
    cairo_line_to(cr, cx + w * 0.05, cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy);
    cairo_line_to(cr, cx + w * 0.05, cy + h / 2);
    cairo_line_to(cr, cx + w * 0.05, cy + sh);
    cairo_line_to(cr, cx - w / 2, cy + sh);
    cairo_close_path(cr);
}

void label(Canvas& c, const std::string& text, double cx, double cy, double size, const Rgba& top,
           const Rgba& bottom, const Rgba& outline, double outlineWidth, double letterSpacing) {
    TextLook look;
    look.face = roundedBold();
    look.size = size;
    look.top = top;
    look.bottom = bottom;
    look.outline = outline;
    look.outlineWidth = outlineWidth;
    look.shadow = hex(0x1A0A02, 0.45);
    // Shadow offset and blur are 6 percent of the text size, so size 88 gives 5.28 points for
    // both.
    look.shadowDy = size * 0.06;
    look.shadowBlur = size * 0.06;
    look.letterSpacing = letterSpacing;
    drawText(c, art::kPxPerPt, look, text, cx, cy);
}

}  // namespace style
