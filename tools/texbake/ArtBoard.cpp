// Board and piece art: the six bevels and three shadows traced from the piece outline, the coin bonus
// and its effects, the seam flash and the board's panels.
#include "Art.h"
#include "PieceShape.h"
#include "Style.h"

#include <array>
#include <cmath>

namespace art {

using namespace bake;

namespace {

constexpr double kCell = 96;                    // the cell the piece art is drawn for
constexpr double kCanvas = 160;                 // the shared canvas of the nine images
constexpr double kOrigin = (kCanvas - kCell) / 2;  // where the cell's top-left corner lies

enum Side { Top, Right };

// The side's start corner on the canvas.
void sideStart(cairo_t* cr, Side side) {
    if (side == Top) cairo_move_to(cr, kOrigin, kOrigin);
    else cairo_move_to(cr, kOrigin + kCell, kOrigin);
}

// Continues the current path along one side (straight, tab or blank) to its end corner.
void traceSide(cairo_t* cr, Side side, int kind) {
    if (side == Top) bake::traceSide(cr, kOrigin, kOrigin, kOrigin + kCell, kOrigin, 0, -1, kind, kCell);
    else bake::traceSide(cr, kOrigin + kCell, kOrigin, kOrigin + kCell, kOrigin + kCell, 1, 0, kind, kCell);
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
            [k](Canvas& c, cairo_t* cr) { bevel(c, cr, Top, k, hex(0xFFFFFF, 0.8), 6.0); });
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
