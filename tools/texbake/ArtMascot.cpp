// The mascot, a honey-coloured jigsaw piece with a face: the cheering body and arms the completion
// animation moves, the sad face of the leave dialog, and the logo, eye and shop poses.
#include "Art.h"
#include "Style.h"

#include <cmath>

namespace art {

using namespace bake;
using namespace style;

namespace {

// Being in the unnamed namespace, this helper is private to its source file, so other art files
// can define an add of their own without a link clash.
void add(std::vector<Drawing>& out, const char* name, double w, double h, Page page,
         std::function<void(Canvas&, cairo_t*)> fn) {
    out.push_back(Drawing{name, w, h, page, std::move(fn)});
}

// Shared by the body gradient and the arms, which are separate images that must match in colour
// when put together.
const Rgba kSkin = hex(0xF7B844);
const Rgba kSkinDark = hex(0xC9761C);
const Rgba kLine = hex(0x5A2E0E);

// Selects the mouth in body, and the pupil height and brows in eye. Happy and Plain give identical
// eyes and differ in the mouth.
enum class Mood { Happy, Sad, Plain };

// With holes set, the function cuts an opening, outlines it and returns early, so mood has no
// effect on that path.
void eye(cairo_t* cr, double cx, double cy, double r, Mood mood, bool holes) {
    if (holes) {
        // Transparent eye holes: the separate eye whites and pupils show from below.
        cairo_save(cr);
        // CLEAR erases whatever is already painted, so the body must be drawn before its eyes. The
        // surrounding save and restore bring the normal operator back; otherwise the outline below
        // would erase as well.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        ellipse(cr, cx, cy, r, r * 1.1);
        cairo_fill(cr);
        cairo_restore(cr);
        ellipse(cr, cx, cy, r, r * 1.1);
        cairo_set_line_width(cr, 2.2);
        setColor(cr, kLine);
        cairo_stroke(cr);
        return;
    }
    ellipse(cr, cx, cy, r, r * 1.12);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, r * 0.12);
    setColor(cr, kLine);
    cairo_stroke(cr);
    // A sad eye looks lower. For a radius of 8.8 the pupil sits 2.2 below the centre instead of
    // 0.88.
    double py = mood == Mood::Sad ? cy + r * 0.25 : cy + r * 0.1;
    circle(cr, cx + r * 0.1, py, r * 0.55);
    setColor(cr, hex(0x2A1608));
    cairo_fill(cr);
    circle(cr, cx + r * 0.28, py - r * 0.22, r * 0.2);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    if (mood == Mood::Sad) {
        // Drooping brows.
        cairo_move_to(cr, cx - r * 0.9, cy - r * 1.0);
        cairo_line_to(cr, cx + r * 0.8, cy - r * 1.45);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, r * 0.2);
        setColor(cr, kLine);
        cairo_stroke(cr);
    }
}

// The piece-shaped body with its face, in a square of side s at (x, y) (the top tab rises above y).
void body(Canvas& c, cairo_t* cr, double x, double y, double s, Mood mood, bool eyeHoles = false,
          double eyeLx = 0, double eyeLy = 0, double eyeRx = 0, double eyeRy = 0) {
    // The shadow and the body must use the same piecePath arguments, or the shadow would not fit
    // the shape. Sizes here are fractions of s, so the figure scales as a whole: at s 160 the
    // outline is 4 wide.
    softShadow(c, kPxPerPt, [&](cairo_t* t) { piecePath(t, x, y, s, 1, 0, 0, 0); }, 0, s * 0.02, s * 0.04,
               hex(0x1A0A02, 0.4));
    piecePath(cr, x, y, s, 1, 0, 0, 0);
    // The small inner circle lies up and to the left of the large one, which moves the light spot
    // off centre and makes the flat piece look rounded.
    setRadial2(cr, x + s * 0.35, y + s * 0.25, s * 0.05, x + s * 0.5, y + s * 0.5, s * 0.85,
               {{0, hex(0xFFE28A)}, {0.55, kSkin}, {1, kSkinDark}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, s * 0.025);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, kLine);
    cairo_stroke(cr);
    // Belly patch.
    ellipse(cr, x + s * 0.5, y + s * 0.78, s * 0.3, s * 0.18);
    setColor(cr, hex(0xFFE6A8, 0.7));
    cairo_fill(cr);
    double ex = x + s * 0.33, ex2 = x + s * 0.67, ey = y + s * 0.36, er = s * 0.11;
    // Hole positions are absolute box coordinates, not fractions of s. Their defaults are 0, so a
    // caller that turns eyeHoles on must pass all four, or the holes land in the corner of the
    // box.
    if (eyeHoles) {
        eye(cr, eyeLx, eyeLy, er, mood, true);
        eye(cr, eyeRx, eyeRy, er, mood, true);
    } else {
        eye(cr, ex, ey, er, mood, false);
        eye(cr, ex2, ey, er, mood, false);
    }
    // Cheeks.
    for (double cx : {x + s * 0.2, x + s * 0.8}) {
        ellipse(cr, cx, y + s * 0.55, s * 0.07, s * 0.045);
        setColor(cr, hex(0xF06A6A, 0.55));
        cairo_fill(cr);
    }
    double mx = x + s * 0.5, my = y + s * 0.58;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (mood == Mood::Happy) {
        cairo_move_to(cr, mx - s * 0.16, my - s * 0.02);
        cairo_curve_to(cr, mx - s * 0.12, my + s * 0.2, mx + s * 0.12, my + s * 0.2, mx + s * 0.16, my - s * 0.02);
        // Closing the path draws a straight upper lip between the two corners, giving an open
        // mouth that can be filled. The other two moods stroke an open curve.
        cairo_close_path(cr);
        setColor(cr, hex(0x7A1E14));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, s * 0.02);
        setColor(cr, kLine);
        cairo_stroke(cr);
        ellipse(cr, mx, my + s * 0.1, s * 0.07, s * 0.035);
        setColor(cr, hex(0xF27A80));
        cairo_fill(cr);
    } else if (mood == Mood::Sad) {
        cairo_move_to(cr, mx - s * 0.12, my + s * 0.08);
        // With y pointing down, control points above the ends bend the line into a frown. The
        // plain mouth further down puts them below the ends, which gives a mild smile.
        cairo_curve_to(cr, mx - s * 0.06, my - s * 0.02, mx + s * 0.06, my - s * 0.02, mx + s * 0.12, my + s * 0.08);
        cairo_set_line_width(cr, s * 0.03);
        setColor(cr, kLine);
        cairo_stroke(cr);
        // A tear.
        double tx = ex - er * 0.6, ty = ey + er * 1.5;
        cairo_move_to(cr, tx, ty);
        cairo_curve_to(cr, tx + er * 0.6, ty + er * 0.9, tx + er * 0.5, ty + er * 1.4, tx, ty + er * 1.4);
        cairo_curve_to(cr, tx - er * 0.5, ty + er * 1.4, tx - er * 0.6, ty + er * 0.9, tx, ty);
        setColor(cr, hex(0x7CC8F8));
        cairo_fill(cr);
    } else {
        cairo_move_to(cr, mx - s * 0.12, my);
        cairo_curve_to(cr, mx - s * 0.06, my + s * 0.08, mx + s * 0.06, my + s * 0.08, mx + s * 0.12, my);
        cairo_set_line_width(cr, s * 0.03);
        setColor(cr, kLine);
        cairo_stroke(cr);
    }
}

// The gradient runs from the top to the bottom of the ellipse, so the shading fits a foot of any
// size.
void foot(cairo_t* cr, double cx, double cy, double rx, double ry) {
    ellipse(cr, cx, cy, rx, ry);
    setLinear(cr, 0, cy - ry, 0, cy + ry, {{0, hex(0xE08A2A)}, {1, hex(0xA0541A)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, kLine);
    cairo_stroke(cr);
}

// A raised arm in a 70 by 90 box: the shoulder at the centre, the hand at the upper outer corner.
void arm(Canvas& c, cairo_t* cr, bool left) {
    double dir = left ? -1 : 1;
    // The hand is 20 units out from the middle of the box: x 15 for the left arm, 55 for the
    // right. With a radius of 12 it stays inside the 70-unit width either way.
    double hx = 35 + dir * 20, hy = 16;
    auto path = [&](cairo_t* t) {
        cairo_move_to(t, 35 - dir * 4, 60);
        cairo_curve_to(t, 35, 40, hx - dir * 4, 30, hx, hy + 4);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    path(cr);
    cairo_set_line_width(cr, 19);
    setColor(cr, kLine);
    cairo_stroke(cr);
    path(cr);
    // Skin at 14 over a 19-wide dark stroke leaves a 2.5-unit outline on each side. The path is
    // rebuilt for it because the first stroke consumed it.
    cairo_set_line_width(cr, 14);
    setColor(cr, kSkin);
    cairo_stroke(cr);
    // Drawn after the arm so that the hand covers the rounded end of the sleeve line, which stops
    // 4 units below the hand's centre.
    circle(cr, hx, hy, 12);
    setRadial2(cr, hx - 3, hy - 4, 1, hx, hy, 12, {{0, hex(0xFFFFFF)}, {1, hex(0xE8DCC8)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, kLine);
    cairo_stroke(cr);
}

}  // namespace

void addMascotArt(std::vector<Drawing>& out) {
    add(out, "pimbo_win_body", 220, 260, Page::First, [](Canvas& c, cairo_t* cr) {
        // The feet come first so that the body hides their tops. The body's square ends at y 72 +
        // 160 = 232 while the feet start at 226. They stand 32 to either side of x 110, the middle
        // of the body.
        foot(cr, 78, 240, 26, 14);
        foot(cr, 142, 240, 26, 14);
        body(c, cr, 30, 72, 160, Mood::Happy);
    });
    add(out, "pimbo_win_arm_left", 70, 90, Page::First, [](Canvas& c, cairo_t* cr) { arm(c, cr, true); });
    add(out, "pimbo_win_arm_right", 70, 90, Page::First, [](Canvas& c, cairo_t* cr) { arm(c, cr, false); });

    add(out, "pimbo_sad", 148, 100, Page::First, [](Canvas& c, cairo_t* cr) {
        cairo_save(cr);
        // The body square runs from y 30 to 110, past the 100-high box, so the clip cuts the
        // figure off at the bottom edge. The restore afterwards lifts the clip.
        cairo_rectangle(cr, 0, 0, 148, 100);
        cairo_clip(cr);
        body(c, cr, 34, 30, 80, Mood::Sad);
        cairo_restore(cr);
    });

    add(out, "pimbo_logo", 150, 150, Page::Second, [](Canvas& c, cairo_t* cr) {
        // The right hole is 7 units higher than the left, so the face looks tilted. The
        // pimbo_eyes_white pair leans the same way, with its right eye 6 higher.
        body(c, cr, 20, 34, 110, Mood::Plain, true, 67, 80, 108, 73);
    });
    add(out, "pimbo_eyes_white", 89, 88, Page::Second, [](Canvas& c, cairo_t* cr) {
        for (auto [x, y] : {std::pair{25.0, 42.0}, std::pair{59.0, 36.0}}) {
            ellipse(cr, x, y, 15, 17);
            setColor(cr, hex(0xFFFFFF));
            cairo_fill(cr);
        }
    });
    add(out, "pimbo_eye", 14, 14, Page::Second, [](Canvas& c, cairo_t* cr) {
        circle(cr, 7, 7, 6.5);
        setColor(cr, hex(0x2A1608));
        cairo_fill(cr);
        circle(cr, 9, 5, 2);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    });
    add(out, "pimbo_shop", 150, 170, Page::Second, [](Canvas& c, cairo_t* cr) {
        foot(cr, 52, 158, 18, 10);
        foot(cr, 98, 158, 18, 10);
        body(c, cr, 20, 42, 110, Mood::Happy);
        // The coin comes last and spans x 98 to 142, overlapping the body's right side at 130, so
        // the mascot appears to hold it in front.
        coin(c, cr, 120, 120, 22);
    });
}

}  // namespace art
