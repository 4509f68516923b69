// Board and piece art: the six bevels and three shadows traced from the piece outline, the coin bonus
// and its effects, the seam flash and the board's panels.
#include "Art.h"
#include "Style.h"

#include <array>
#include <cmath>

namespace art {

using namespace bake;

namespace {

// The jigsaw tab, in fractions of the cell: across (1 = the side's line, above 1 outside the cell) and
// along the side. Thirteen points traced as two quadratic and three cubic curves.
constexpr std::array<double, 13> kAcross = {0.87, 0.95, 1.03, 1.10, 1.20, 1.35, 1.35,
                                            1.20, 1.10, 1.03, 0.95, 0.87, 1.0};
constexpr std::array<double, 13> kAlong = {0.30, 0.37, 0.44, 0.34, 0.35, 0.38, 0.62,
                                           0.65, 0.66, 0.56, 0.63, 0.70, 1.0};

constexpr double kCell = 96;                    // the cell the piece art is drawn for
constexpr double kCanvas = 160;                 // the shared canvas of the nine images
constexpr double kOrigin = (kCanvas - kCell) / 2;  // where the cell's top-left corner lies

enum Side { Top, Right };

// Maps tab fractions of a side to canvas points.
void sidePoint(Side side, double across, double along, double& x, double& y) {
    if (side == Top) {
        x = kOrigin + along * kCell;
        y = kOrigin + (1 - across) * kCell;
    } else {
        x = kOrigin + across * kCell;
        y = kOrigin + along * kCell;
    }
}

// Continues the current path along one side (kind 0 straight, 1 tab, 2 blank) to its end corner.
void traceSide(cairo_t* cr, Side side, int kind) {
    double ex, ey;
    sidePoint(side, 1, 1, ex, ey);
    if (kind == 0) {
        cairo_line_to(cr, ex, ey);
        return;
    }
    std::array<double, 13> px{}, py{};
    for (int i = 0; i < 13; ++i) {
        double a = (kind == 1 || i == 12) ? kAcross[i] : 2 - kAcross[i];
        sidePoint(side, a, kAlong[i], px[i], py[i]);
    }
    auto quadTo = [&](double cx, double cy, double x, double y) {
        double x0, y0;
        cairo_get_current_point(cr, &x0, &y0);
        cairo_curve_to(cr, x0 + 2.0 / 3 * (cx - x0), y0 + 2.0 / 3 * (cy - y0), x + 2.0 / 3 * (cx - x),
                       y + 2.0 / 3 * (cy - y), x, y);
    };
    quadTo(px[0], py[0], px[1], py[1]);
    cairo_curve_to(cr, px[2], py[2], px[3], py[3], px[4], py[4]);
    cairo_curve_to(cr, px[5], py[5], px[6], py[6], px[7], py[7]);
    cairo_curve_to(cr, px[8], py[8], px[9], py[9], px[10], py[10]);
    quadTo(px[11], py[11], px[12], py[12]);
}

void sideStart(cairo_t* cr, Side side) {
    double x, y;
    sidePoint(side, 1, 0, x, y);
    cairo_move_to(cr, x, y);
}

// The part of the cell that lies inside the given side's outline.
void insideRegion(cairo_t* cr, Side side, int kind) {
    cairo_new_path(cr);
    sideStart(cr, side);
    traceSide(cr, side, kind);
    if (side == Top) {
        cairo_line_to(cr, kOrigin + kCell, kOrigin + kCell);
        cairo_line_to(cr, kOrigin, kOrigin + kCell);
    } else {
        cairo_line_to(cr, kOrigin, kOrigin + kCell);
        cairo_line_to(cr, kOrigin, kOrigin);
    }
    cairo_close_path(cr);
}

// A band just inside one side's outline: strongest on the outline, fading inward over `depth` points.
void bevel(Canvas& c, cairo_t* cr, Side side, int kind, const Rgba& color, double depth) {
    cairo_save(cr);
    insideRegion(cr, side, kind);
    cairo_clip(cr);
    const int steps = 14;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = steps; i >= 1; --i) {
        cairo_new_path(cr);
        sideStart(cr, side);
        traceSide(cr, side, kind);
        cairo_set_line_width(cr, 2 * depth * i / steps);
        Rgba layer = color;
        layer.a = 1 - std::pow(1 - color.a, 1.0 / steps);
        setColor(cr, layer);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// The dark silhouette of the piece's right half, blurred beyond the right outline.
void shadow(Canvas& c, cairo_t* cr, int kind) {
    Canvas tmp(c.width(), c.height());
    cairo_t* t = tmp.cr();
    cairo_scale(t, kPxPerPt, kPxPerPt);
    cairo_move_to(t, kOrigin + kCell * 0.5, kOrigin + 1);
    cairo_line_to(t, kOrigin + kCell, kOrigin + 1);
    traceSide(t, Right, kind);
    cairo_line_to(t, kOrigin + kCell * 0.5, kOrigin + kCell);
    cairo_close_path(t);
    setColor(t, hex(0x000000, 0.9));
    cairo_fill(t);
    tmp.blur(6 * kPxPerPt);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, tmp.surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
}

void add(std::vector<Drawing>& out, const char* name, double w, double h, Page page,
         std::function<void(Canvas&, cairo_t*)> fn) {
    out.push_back(Drawing{name, w, h, page, std::move(fn)});
}

}  // namespace

void addBoardArt(std::vector<Drawing>& out) {
    const char* kinds[] = {"straight", "male", "female"};
    for (int k = 0; k < 3; ++k) {
        add(out, (std::string("bevel_top_") + kinds[k]).c_str(), kCanvas, kCanvas, Page::First,
            [k](Canvas& c, cairo_t* cr) { bevel(c, cr, Top, k, hex(0xFFFFFF, 0.95), 5.5); });
        add(out, (std::string("bevel_right_") + kinds[k]).c_str(), kCanvas, kCanvas, Page::First,
            [k](Canvas& c, cairo_t* cr) { bevel(c, cr, Right, k, hex(0x000000, 0.55), 5.0); });
        add(out, (std::string("shadow_right_") + kinds[k]).c_str(), kCanvas, kCanvas, Page::First,
            [k](Canvas& c, cairo_t* cr) { shadow(c, cr, k); });
    }

    add(out, "coin_bonus", 56, 56, Page::First, [](Canvas& c, cairo_t* cr) { style::coin(c, cr, 28, 27, 25); });

    add(out, "particle_sparkle", 24, 24, Page::First, [](Canvas& c, cairo_t* cr) {
        circle(cr, 12, 12, 11);
        setRadial(cr, 12, 12, 0, 11, {{0, hex(0xFFF6C8, 0.8)}, {0.35, hex(0xFFE27A, 0.35)}, {1, hex(0xFFD050, 0)}});
        cairo_fill(cr);
        star(cr, 12, 12, 11.5, 2.2, 4, 0, 0);
        setRadial(cr, 12, 12, 0, 11.5, {{0, hex(0xFFFFFF)}, {0.6, hex(0xFFF3B0)}, {1, hex(0xFFE070, 0.6)}});
        cairo_fill(cr);
        circle(cr, 12, 12, 3);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    });

    add(out, "particle_glow", 32, 32, Page::First, [](Canvas& c, cairo_t* cr) {
        circle(cr, 16, 16, 16);
        setRadial(cr, 16, 16, 0, 16,
                  {{0, hex(0xFFFFFF)}, {0.3, hex(0xFFFFFF, 0.75)}, {0.65, hex(0xFFFFFF, 0.22)}, {1, hex(0xFFFFFF, 0)}});
        cairo_fill(cr);
    });

    add(out, "boom_circle", 100, 100, Page::First, [](Canvas& c, cairo_t* cr) {
        circle(cr, 50, 50, 50);
        setRadial(cr, 50, 50, 0, 50,
                  {{0, hex(0xFFF4C0, 0)}, {0.55, hex(0xFFE9A0, 0.15)}, {0.8, hex(0xFFFFFF, 0.95)},
                   {0.88, hex(0xFFE27A, 0.7)}, {1, hex(0xFFD050, 0)}});
        cairo_fill(cr);
    });

    add(out, "highlightGradient", 64, 8, Page::First, [](Canvas& c, cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 64, 8);
        setLinear(cr, 0, 0, 64, 0, {{0, hex(0xFFFFFF, 0)}, {0.5, hex(0xFFFFFF, 1)}, {1, hex(0xFFFFFF, 0)}});
        cairo_fill(cr);
    });

    add(out, "piece_rotator", 100, 100, Page::Second, [](Canvas& c, cairo_t* cr) {
        glow(c, kPxPerPt, [](cairo_t* t) {
            cairo_new_sub_path(t);
            cairo_arc(t, 50, 50, 36, -M_PI * 0.35, M_PI * 1.25);
            cairo_set_line_width(t, 10);
            cairo_stroke(t);
        }, 4, hex(0x000000, 0.35));
        cairo_new_path(cr);
        cairo_arc(cr, 50, 50, 36, -M_PI * 0.35, M_PI * 1.25);
        cairo_set_line_width(cr, 10);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, hex(0xFFFFFF));
        cairo_stroke(cr);
        double a = -M_PI * 0.35;
        double hx = 50 + std::cos(a) * 36, hy = 50 + std::sin(a) * 36;
        cairo_move_to(cr, hx + 14, hy - 4);
        cairo_line_to(cr, hx - 2, hy + 18);
        cairo_line_to(cr, hx - 12, hy - 10);
        cairo_close_path(cr);
        cairo_fill(cr);
    });

    add(out, "bg_color", 74, 74, Page::Second, [](Canvas& c, cairo_t* cr) {
        roundRect(cr, 1, 1, 72, 72, 20);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    });

    add(out, "bg_color_plain", 83, 83, Page::First, [](Canvas& c, cairo_t* cr) {
        roundRect(cr, 0, 0, 83, 83, 14);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    });

    add(out, "bg_indent", 80, 80, Page::First, [](Canvas& c, cairo_t* cr) {
        // A carved rim: dark inner shadow at the top and left, a light lip at the bottom edge; the
        // middle stays clear so the tinted panel below shows through.
        cairo_save(cr);
        roundRect(cr, 0, 0, 80, 80, 16);
        cairo_clip(cr);
        Canvas tmp(c.width(), c.height());
        cairo_t* t = tmp.cr();
        cairo_scale(t, kPxPerPt, kPxPerPt);
        cairo_rectangle(t, -20, -20, 120, 120);
        roundRect(t, 3, 4, 74, 73, 13);
        cairo_set_fill_rule(t, CAIRO_FILL_RULE_EVEN_ODD);
        setColor(t, hex(0x0C0603, 0.85));
        cairo_fill(t);
        tmp.blur(5 * kPxPerPt);
        cairo_identity_matrix(cr);
        cairo_set_source_surface(cr, tmp.surface(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        roundRect(cr, 0.75, 0.75, 78.5, 78.5, 15.5);
        cairo_set_line_width(cr, 1.5);
        setLinear(cr, 0, 0, 0, 80, {{0, hex(0x0C0603, 0.9)}, {0.7, hex(0x2A1A10, 0.7)}, {1, hex(0xC9935A, 0.9)}});
        cairo_stroke(cr);
    });
}

}  // namespace art
