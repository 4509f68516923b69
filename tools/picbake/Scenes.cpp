/*
 * Draws one of a fixed set of procedural pictures on a cairo canvas, chosen and seeded by a
 * picture number. drawPicture builds a Ctx, draws the base hue, runs one scene function through a
 * table, then lays grain over the finished pixels. Scenes paint back to front, so statement order
 * decides what hides what, and they build on small helpers for hills, clouds, trees and ripples.
 * They share one random stream, so adding or removing a draw changes what comes after it in that
 * picture. Most work goes through cairo calls, while stainedGlass and grain write pixels directly
 * and must then mark the canvas dirty.
 */
#include "Scenes.h"

#include "Noise.h"
#include "Paint.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace pictures {

using namespace bake;

namespace {

// Held as doubles so that divisions such as W / cols keep their fraction. Many scenes also use
// absolute positions such as 660 or 1070, and those do not follow a change of canvas size.
constexpr double W = kWidth, H = kHeight;

// Converts hue, saturation and value to RGB, with hue counted in turns, so 0.5 is the opposite
// colour. Callers add offsets freely because the hue wraps here.
Rgba hsv(double h, double s, double v, double a = 1) {
    // The double fmod also wraps negative hues: -0.25 becomes 0.75, then 4.5 after scaling, which
    // selects sector 4 with f = 0.5.
    h = std::fmod(std::fmod(h, 1.0) + 1.0, 1.0) * 6;
    int i = int(h);
    double f = h - i, p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, a};
        case 1: return {q, v, p, a};
        case 2: return {p, v, t, a};
        case 3: return {p, q, v, a};
        case 4: return {t, p, v, a};
        default: return {v, p, q, a};
    }
}

// State handed to a scene and its helpers. It borrows the canvas and its cairo context but holds
// its own generators, and it is filled by position in drawPicture, so the field order matters.
struct Ctx {
    Canvas& c;
    cairo_t* cr;
    // Passed by reference along with the context, so helpers advance the same stream as the scene
    // that calls them.
    Rng rng;
    // Read by mosaic; the other users of noise here build a local Noise from their own seed.
    Noise noise;
    double hue;  // the picture's base hue
};

// Covers the canvas with a gradient running down, or left to right when vertical is false. The
// stops need not reach 1, as in city, where the last is at 0.75: cairo by default carries the
// final colour onward.
void fillAll(Ctx& x, std::initializer_list<std::pair<double, Rgba>> stops, bool vertical = true) {
    cairo_rectangle(x.cr, 0, 0, W, H);
    if (vertical) setLinear(x.cr, 0, 0, 0, H, stops); else setLinear(x.cr, 0, 0, W, 0, stops);
    cairo_fill(x.cr);
}

// A ridge line across the picture: y = base + amplitude * fbm.
void ridge(Ctx& x, double base, double amp, double freq, const Rgba& top, const Rgba& bottom, int seed) {
    cairo_t* cr = x.cr;
    // Seeding a private generator gives each seed its own outline without taking draws from x.rng.
    // The seed also shifts the second noise coordinate below.
    Noise n{uint32_t(seed)};
    cairo_move_to(cr, 0, H);
    for (int px = 0; px <= int(W); px += 4) {
        double y = base - amp * n.fbm(px * freq, seed * 0.37, 5);
        cairo_line_to(cr, px, y);
    }
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    // The gradient begins at base - amp, the height the line reaches when the noise is 1, so the
    // top colour belongs to the peaks and lower crests start a little way into the blend.
    setLinear(cr, 0, base - amp, 0, H, {{0, top}, {1, bottom}});
    cairo_fill(cr);
}

// Paints the halo first and the solid disc over its middle. The halo reaches three radii out, so
// anything meant to hide it, such as a sea or a hill, has to be drawn afterwards.
void glowDisc(Ctx& x, double cx, double cy, double r, const Rgba& core, const Rgba& halo) {
    circle(x.cr, cx, cy, r * 3);
    // The outer stop keeps the halo's own colour and drops only its alpha, so the edge fades out
    // without drifting towards another tint.
    setRadial(x.cr, cx, cy, r * 0.8, r * 3, {{0, halo}, {1, Rgba{halo.r, halo.g, halo.b, 0}}});
    cairo_fill(x.cr);
    circle(x.cr, cx, cy, r);
    setColor(x.cr, core);
    cairo_fill(x.cr);
}

// Builds a puff from six overlapping circles. The single fill after the loop lays translucent
// colour down once, where separate fills would show darker or denser overlaps.
void cloud(Ctx& x, double cx, double cy, double s, const Rgba& col) {
    for (int i = 0; i < 6; ++i) {
        // Offsets are centred on cx: before jitter, i = 0 gives -0.875 s and i = 5 gives +0.875 s.
        double ox = (i - 2.5) * s * 0.35 + x.rng.real(-0.1, 0.1) * s;
        // The half sine lifts the middle circles and leaves the ends level. For i = 2 the lift is
        // about 0.24 s, negative because y grows downwards.
        double oy = -std::sin(i / 5.0 * M_PI) * s * 0.25 + x.rng.real(-0.05, 0.05) * s;
        circle(x.cr, cx + ox, cy + oy, s * x.rng.real(0.22, 0.34));
    }
    setColor(x.cr, col);
    cairo_fill(x.cr);
}

// Draws a conifer standing on (bx, by). The drawing is slightly taller than h: the third tier
// starts 0.7 h up and its tip is 0.4 h higher, at 1.1 h.
void tree(Ctx& x, double bx, double by, double h, const Rgba& col) {
    cairo_t* cr = x.cr;
    cairo_rectangle(cr, bx - h * 0.04, by - h * 0.25, h * 0.08, h * 0.25);
    setColor(cr, darker(col, 0.6));
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        // The lowest tier starts at 0.2 h while the trunk goes up to 0.25 h, so the foliage hides
        // the trunk's top. Tiers rise by 0.25 h but are 0.4 h tall, which makes them overlap.
        double ty = by - h * 0.2 - k * h * 0.25;
        double tw = h * (0.42 - k * 0.1);
        cairo_move_to(cr, bx - tw, ty);
        cairo_line_to(cr, bx + tw, ty);
        cairo_line_to(cr, bx, ty - h * 0.4);
        cairo_close_path(cr);
        setColor(cr, k % 2 ? lighter(col, 0.08) : col);
        cairo_fill(cr);
    }
}

// Detail for open skies: wisps of cloud at many sizes and a few birds, so no stretch of sky is bare.
void skyDetail(Ctx& x, double top, double bottom) {
    cairo_t* cr = x.cr;
    for (int i = 0; i < 26; ++i) {
        double cx = x.rng.real(-40, W + 40), cy = x.rng.real(top, bottom);
        double len = x.rng.real(60, 220), th = x.rng.real(5, 16);
        ellipse(cr, cx, cy, len / 2, th / 2);
        setColor(cr, Rgba{1, 1, 1, x.rng.real(0.12, 0.35)});
        cairo_fill(cr);
    }
    for (int i = 0; i < 8; ++i) cloud(x, x.rng.real(-40, W + 40), x.rng.real(top, bottom), x.rng.real(40, 90), Rgba{1, 1, 1, 0.55});
    int birds = x.rng.range(3, 9);
    // The cap is part of cairo's state and is not put back here, so strokes the scene makes later
    // keep round ends until the cap is set again or the state restored.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int b = 0; b < birds; ++b) {
        double bx = x.rng.real(40, W - 40), by = x.rng.real(top, bottom), s = x.rng.real(6, 14);
        cairo_move_to(cr, bx - s, by - s * 0.4);
        // Two curves meet at (bx, by), the bird's body, and the wing tips end 0.4 s above it.
        cairo_curve_to(cr, bx - s * 0.5, by - s * 0.7, bx - s * 0.2, by - s * 0.3, bx, by);
        cairo_curve_to(cr, bx + s * 0.2, by - s * 0.3, bx + s * 0.5, by - s * 0.7, bx + s, by - s * 0.4);
        cairo_set_line_width(cr, 2.2);
        setColor(cr, Rgba{0.2, 0.15, 0.2, 0.7});
        cairo_stroke(cr);
    }
}

// Wind ripples and pebbles across sand or grass between two heights.
void ripples(Ctx& x, double top, double bottom, const Rgba& light, const Rgba& dark) {
    cairo_t* cr = x.cr;
    for (int i = 0; i < 220; ++i) {
        // The floor of 1.0 keeps the division defined when top and bottom coincide.
        double y = x.rng.real(top, bottom), t = (y - top) / std::max(1.0, bottom - top);
        double cx = x.rng.real(-20, W), len = 30 + t * 90;
        cairo_move_to(cr, cx, y);
        cairo_curve_to(cr, cx + len * 0.3, y - 3 - t * 5, cx + len * 0.7, y - 3 - t * 5, cx + len, y);
        cairo_set_line_width(cr, 1.2 + t * 2.5);
        setColor(cr, x.rng.chance(0.5) ? light : dark);
        cairo_stroke(cr);
    }
    for (int i = 0; i < 70; ++i) {
        double y = x.rng.real(top, bottom), t = (y - top) / std::max(1.0, bottom - top);
        ellipse(cr, x.rng.real(0, W), y, 3 + t * 9, 2 + t * 5);
        setColor(cr, dark);
        cairo_fill(cr);
    }
}

// Paints sky, sun and clouds, then hills from far to near. Ripples and trees belong to the nearest
// layers and are added right after their own ridge, so a later ridge can still cover them.
void landscape(Ctx& x) {
    double h = x.hue;
    fillAll(x, {{0, hsv(h + 0.55, 0.5, 0.95)}, {0.55, hsv(h + 0.08, 0.35, 1.0)}, {1, hsv(h + 0.05, 0.4, 0.9)}});
    glowDisc(x, x.rng.real(120, 600), x.rng.real(160, 360), x.rng.real(40, 70), hsv(h + 0.12, 0.3, 1.0),
             hsv(h + 0.1, 0.5, 1.0, 0.5));
    for (int i = 0; i < 4; ++i) cloud(x, x.rng.real(0, W), x.rng.real(120, 420), x.rng.real(90, 180), Rgba{1, 1, 1, 0.7});
    skyDetail(x, 40, 420);
    int layers = x.rng.range(4, 7);
    for (int i = 0; i < layers; ++i) {
        // Depth runs from 0 for the farthest ridge to 1 for the nearest. With 5 layers the bases
        // are 420, 560, 700, 840 and 980. At least two layers are needed, or the divisor would be
        // 0.
        double t = double(i) / (layers - 1);
        double base = 420 + t * 560;
        // Distant hills are pale and near ones dark and strong: saturation climbs from 0.25 to
        // 0.75 while value falls from 0.9 to 0.35.
        Rgba top = hsv(h + 0.35 + t * 0.12, 0.25 + t * 0.5, 0.9 - t * 0.55);
        ridge(x, base, x.rng.real(120, 300) * (1 - t * 0.5), x.rng.real(0.003, 0.008), top, darker(top, 0.3),
              x.rng.range(1, 9999));
        if (i == layers - 1) ripples(x, base - 40, H, lighter(top, 0.25), darker(top, 0.35));
        if (i >= layers - 2)
            for (int k = 0; k < 9; ++k)
                tree(x, x.rng.real(0, W), base + x.rng.real(0, 80), x.rng.real(60, 160), hsv(h + 0.3, 0.6, 0.35 - t * 0.1));
    }
}

// Splits the picture at a random horizon. The sun's x position is kept so that the glitter on the
// water can be placed beneath it.
void seascape(Ctx& x) {
    double h = x.hue;
    double horizon = x.rng.real(430, 560);
    cairo_rectangle(x.cr, 0, 0, W, horizon);
    setLinear(x.cr, 0, 0, 0, horizon, {{0, hsv(h + 0.6, 0.55, 0.85)}, {1, hsv(h + 0.05, 0.45, 1.0)}});
    cairo_fill(x.cr);
    double sx = x.rng.real(150, 570);
    // The disc has radius 55 and sits at least 60 above the horizon, so it stays clear of the
    // water. Its halo reaches 165 and may cross the line, where the sea painted below covers it.
    glowDisc(x, sx, horizon - x.rng.real(60, 200), 55, hsv(h + 0.1, 0.35, 1.0), hsv(h + 0.08, 0.6, 1.0, 0.5));
    for (int i = 0; i < 5; ++i) cloud(x, x.rng.real(0, W), x.rng.real(80, horizon - 120), x.rng.real(80, 170), Rgba{1, 1, 1, 0.65});
    skyDetail(x, 30, horizon - 60);
    cairo_rectangle(x.cr, 0, horizon, W, H - horizon);
    setLinear(x.cr, 0, horizon, 0, H, {{0, hsv(h + 0.52, 0.6, 0.75)}, {1, hsv(h + 0.58, 0.8, 0.35)}});
    cairo_fill(x.cr);
    // Waves: short strokes, larger nearer the viewer.
    for (int row = 0; row < 70; ++row) {
        double t = row / 70.0;
        // The power bunches rows near the horizon and spreads them towards the viewer. Row 35 has
        // t = 0.5 and lands about a third of the way down, not half.
        double y = horizon + std::pow(t, 1.6) * (H - horizon);
        for (int k = 0; k < 10; ++k) {
            double wx = x.rng.real(-40, W);
            double len = 20 + t * 90;
            cairo_move_to(x.cr, wx, y);
            cairo_curve_to(x.cr, wx + len * 0.3, y - 4 - t * 8, wx + len * 0.7, y - 4 - t * 8, wx + len, y);
            cairo_set_line_width(x.cr, 1 + t * 4);
            setColor(x.cr, hsv(h + 0.5, 0.2, 1.0, 0.35 + 0.3 * x.rng.real()));
            cairo_stroke(x.cr);
        }
    }
    // Glitter of the sun on the water.
    for (int k = 0; k < 60; ++k) {
        double y = horizon + x.rng.real(5, 350);
        // The path of light widens with distance from the horizon: 100 below it, patches start up
        // to 45 to either side of sx.
        double spread = (y - horizon) * 0.35 + 10;
        cairo_rectangle(x.cr, sx + x.rng.real(-spread, spread), y, x.rng.real(10, 40), 3);
        setColor(x.cr, hsv(h + 0.1, 0.3, 1.0, 0.6));
        cairo_fill(x.cr);
    }
    int boats = x.rng.range(2, 5);
    for (int b = 0; b < boats; ++b) {
        // Size follows position so lower boats look closer: 40 below the horizon gives s = 0.5,
        // and 420 below gives 1.45.
        double by = horizon + x.rng.real(40, 420), s = 0.4 + (by - horizon) / 400;
        double bx = x.rng.real(60, 660);
        cairo_move_to(x.cr, bx - 50 * s, by);
        cairo_line_to(x.cr, bx + 50 * s, by);
        cairo_line_to(x.cr, bx + 35 * s, by + 18 * s);
        cairo_line_to(x.cr, bx - 35 * s, by + 18 * s);
        cairo_close_path(x.cr);
        setColor(x.cr, hsv(h + x.rng.real(), 0.7, 0.5));
        cairo_fill(x.cr);
        cairo_move_to(x.cr, bx, by - 4);
        cairo_line_to(x.cr, bx, by - 110 * s);
        cairo_line_to(x.cr, bx + 55 * s, by - 8 * s);
        cairo_close_path(x.cr);
        setColor(x.cr, hsv(h + x.rng.real(), 0.3, 1.0));
        cairo_fill(x.cr);
    }
}

// Three rows of buildings, far to near. Nearer rows stand lower in the picture and are wider,
// shorter and darker, so the rows behind show above them.
void city(Ctx& x) {
    double h = x.hue;
    fillAll(x, {{0, hsv(h + 0.7, 0.6, 0.35)}, {0.5, hsv(h + 0.95, 0.6, 0.75)}, {0.75, hsv(h + 0.08, 0.7, 1.0)}});
    glowDisc(x, x.rng.real(100, 620), x.rng.real(120, 300), 45, hsv(h + 0.12, 0.15, 1.0), hsv(h + 0.1, 0.4, 1.0, 0.4));
    for (int layer = 0; layer < 3; ++layer) {
        double ground = 700 + layer * 150;
        double xx = -20;
        // Starting left of the edge avoids a bare strip there. The smallest width is 60 before
        // scaling and the gap is positive, so xx keeps advancing and the loop ends.
        while (xx < W) {
            double bw = x.rng.real(60, 140) * (1 + layer * 0.3);
            double bh = x.rng.real(200, 560) * (1 - layer * 0.18);
            Rgba col = hsv(h + 0.6 + x.rng.real(-0.1, 0.1), 0.35 + layer * 0.1, 0.5 - layer * 0.14);
            // Walls run 400 past the ground line, so no gap opens under a row; the next row then
            // covers much of that extra part.
            cairo_rectangle(x.cr, xx, ground - bh, bw, bh + 400);
            setLinear(x.cr, xx, 0, xx + bw, 0, {{0, lighter(col, 0.1)}, {1, darker(col, 0.2)}});
            cairo_fill(x.cr);
            if (x.rng.chance(0.3)) {
                cairo_move_to(x.cr, xx, ground - bh);
                cairo_line_to(x.cr, xx + bw / 2, ground - bh - bw * 0.5);
                cairo_line_to(x.cr, xx + bw, ground - bh);
                cairo_close_path(x.cr);
                setColor(x.cr, darker(col, 0.1));
                cairo_fill(x.cr);
            }
            double ws = 10 + layer * 4;
            // Windows sit on a grid with a step of 2 ws down and 1.8 ws across. The bound bw - ws
            // keeps a window's right side within the wall. Unlit cells paint nothing and leave the
            // wall visible.
            for (double wy = ground - bh + 16; wy < std::min(H, ground + 380); wy += ws * 2)
                for (double wx = xx + 10; wx < xx + bw - ws; wx += ws * 1.8)
                    if (x.rng.chance(0.55)) {
                        cairo_rectangle(x.cr, wx, wy, ws, ws * 1.2);
                        setColor(x.cr, hsv(h + 0.1 + x.rng.real(-0.05, 0.05), 0.6, 1.0, 0.85));
                        cairo_fill(x.cr);
                    }
            xx += bw + x.rng.real(2, 20);
        }
    }
}

// Petals lie evenly around the centre from a random starting angle, and the yellow middle goes on
// last to hide where they meet.
void flower(Ctx& x, double cx, double cy, double r, const Rgba& petal, int petals) {
    cairo_t* cr = x.cr;
    double rot = x.rng.real(0, M_PI);
    for (int i = 0; i < petals; ++i) {
        double a = rot + i * 2 * M_PI / petals;
        cairo_save(cr);
        // The petal's centre is 0.55 r out and its half length is also 0.55 r, so it spans from
        // the flower's centre to 1.1 r, which is where the gradient ends.
        cairo_translate(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55);
        cairo_rotate(cr, a);
        ellipse(cr, 0, 0, r * 0.55, r * 0.24);
        // Restoring before the source is set puts the gradient back in canvas coordinates, centred
        // on the flower. The ellipse survives because cairo's path is not part of the saved state.
        cairo_restore(cr);
        setRadial(cr, cx, cy, r * 0.1, r * 1.1, {{0, lighter(petal, 0.4)}, {1, petal}});
        cairo_fill(cr);
    }
    circle(cr, cx, cy, r * 0.22);
    setColor(cr, hsv(0.12, 0.8, 0.9));
    cairo_fill(cr);
}

// Works down the picture from small blooms to large ones, so nearer flowers tend to overlap
// farther ones. The stem, three times r long, is stroked before its flower so that the head covers
// its top.
void flowers(Ctx& x) {
    double h = x.hue;
    fillAll(x, {{0, hsv(h + 0.3, 0.5, 0.8)}, {1, hsv(h + 0.25, 0.7, 0.35)}});
    for (int i = 0; i < 260; ++i) {
        double t = i / 260.0;
        double cy = 60 + t * (H - 40) + x.rng.real(-40, 40);
        double cx = x.rng.real(0, W);
        double r = 14 + t * 60 * x.rng.real(0.6, 1.2);
        cairo_move_to(x.cr, cx, cy);
        cairo_curve_to(x.cr, cx + 10, cy + r, cx - 10, cy + r * 2, cx, cy + r * 3);
        cairo_set_line_width(x.cr, 2 + t * 4);
        setColor(x.cr, hsv(h + 0.28, 0.7, 0.3 + t * 0.2));
        cairo_stroke(x.cr);
        // Half of the flowers stay near the base hue and the rest take the opposite side of the
        // colour wheel, 0.5 away.
        double ph = x.rng.chance(0.5) ? h + x.rng.real(-0.08, 0.08) : h + 0.5 + x.rng.real(-0.1, 0.1);
        flower(x, cx, cy, r, hsv(ph, x.rng.real(0.5, 0.9), x.rng.real(0.75, 1.0)), x.rng.range(5, 9));
    }
}

// Abstract overlapping discs and rings over a sideways gradient. Centres may lie 50 outside the
// canvas, so shapes are cut by the edges, and the partial alpha lets earlier ones show through.
void circlesArt(Ctx& x) {
    double h = x.hue;
    fillAll(x, {{0, hsv(h, 0.3, 0.95)}, {1, hsv(h + 0.15, 0.5, 0.7)}}, false);
    int n = x.rng.range(60, 110);
    for (int i = 0; i < n; ++i) {
        double cx = x.rng.real(-50, W + 50), cy = x.rng.real(-50, H + 50), r = x.rng.real(20, 160);
        Rgba col = hsv(h + x.rng.real(-0.25, 0.25) + (x.rng.chance(0.3) ? 0.5 : 0), x.rng.real(0.4, 0.9),
                       x.rng.real(0.5, 1.0), x.rng.real(0.45, 0.85));
        circle(x.cr, cx, cy, r);
        if (x.rng.chance(0.35)) {
            cairo_set_line_width(x.cr, x.rng.real(6, 22));
            setColor(x.cr, col);
            cairo_stroke(x.cr);
        } else {
            setColor(x.cr, col);
            cairo_fill(x.cr);
        }
    }
}

// Shifts the corners of a square grid and splits each cell into two triangles. Neighbours look up
// the same stored corner, so they meet without gaps.
void mosaic(Ctx& x) {
    double h = x.hue;
    int cols = x.rng.range(9, 16);
    double s = W / cols;
    // The extra two rows carry the grid more than one full cell past the bottom. A corner moves up
    // by at most 0.3 of a cell, so the bottom edge stays covered.
    int rows = int(H / s) + 2;
    // There is one more corner than cells in each direction, and the index in P relies on this
    // width of cols + 1.
    std::vector<double> jx((cols + 1) * (rows + 1)), jy(jx.size());
    for (size_t i = 0; i < jx.size(); ++i) {
        // A shift of at most 0.3 of a cell is under half the spacing, so neighbouring corners keep
        // their order.
        jx[i] = x.rng.real(-0.3, 0.3) * s;
        jy[i] = x.rng.real(-0.3, 0.3) * s;
    }
    auto P = [&](int c, int r, double& px, double& py) {
        size_t i = size_t(r) * (cols + 1) + c;
        // Outer corners are pinned across the left, right and top edges so the canvas shows no
        // bare margin. The bottom needs no pin because the grid overruns it.
        bool edgeX = c == 0 || c == cols, edgeY = r == 0;
        px = c * s + (edgeX ? 0 : jx[i]);
        py = r * s + (edgeY ? 0 : jy[i]);
    };
    double angle = x.rng.real(0, M_PI);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            for (int tri = 0; tri < 2; ++tri) {
                double ax, ay, bx, by, cx, cy;
                // Both triangles share the diagonal from the top right corner to the bottom left
                // one, so together they cover the cell exactly.
                if (tri == 0) { P(c, r, ax, ay); P(c + 1, r, bx, by); P(c, r + 1, cx, cy); }
                else { P(c + 1, r, ax, ay); P(c + 1, r + 1, bx, by); P(c, r + 1, cx, cy); }
                double mx = (ax + bx + cx) / 3, my = (ay + by + cy) / 3;
                // Projects the triangle's middle onto a random direction, which makes the hue
                // drift steadily across the picture; the noise then breaks up that drift. Negative
                // results are fine because hsv wraps the hue.
                double field = (std::cos(angle) * mx + std::sin(angle) * my) / (W + H);
                double n = x.noise.fbm(mx * 0.004, my * 0.004, 3);
                Rgba col = hsv(h + field * 0.5 + n * 0.2, 0.5 + n * 0.4, 0.55 + 0.45 * x.rng.real());
                cairo_move_to(x.cr, ax, ay);
                cairo_line_to(x.cr, bx, by);
                cairo_line_to(x.cr, cx, cy);
                cairo_close_path(x.cr);
                setColor(x.cr, col);
                // Keeps the path so the same triangle can be outlined; a plain fill would clear it
                // and leave nothing to stroke.
                cairo_fill_preserve(x.cr);
                cairo_set_line_width(x.cr, 1.5);
                setColor(x.cr, Rgba{1, 1, 1, 0.25});
                cairo_stroke(x.cr);
            }
}

// Stars, aurora and moon are laid down first, then the dark ridge, so hills hide whatever falls
// behind them. Trees and lit windows come last.
void nightSky(Ctx& x) {
    double h = x.hue;
    fillAll(x, {{0, hsv(h + 0.65, 0.8, 0.12)}, {0.7, hsv(h + 0.6, 0.7, 0.3)}, {1, hsv(h + 0.55, 0.6, 0.4)}});
    for (int i = 0; i < 500; ++i) {
        double r = x.rng.real(0.6, 2.6);
        circle(x.cr, x.rng.real(0, W), x.rng.real(0, H * 0.8), r);
        setColor(x.cr, Rgba{1, 1, 0.9, x.rng.real(0.4, 1.0)});
        cairo_fill(x.cr);
    }
    // Aurora curtains.
    for (int band = 0; band < 3; ++band) {
        double base = x.rng.real(200, 520);
        Rgba col = hsv(h + 0.3 + band * 0.12, 0.7, 1.0, 0.22);
        // The seed depends on the band alone, giving 7, 38 and 69, so a band's curve is the same
        // in each night picture. Its height and hue are what vary.
        Noise n(uint32_t(band * 31 + 7));
        for (int px = 0; px < int(W); px += 6) {
            double y = base + 140 * (n.fbm(px * 0.004, band, 3) - 0.5);
            cairo_rectangle(x.cr, px, y - 160, 6, 200);
            // Each 6 wide column fades in from y - 160, is strongest at 0.8 of its 200 height,
            // which is y itself, and fades out by y + 40. The bright line thus follows the noise
            // curve.
            setLinear(x.cr, 0, y - 160, 0, y + 40, {{0, Rgba{col.r, col.g, col.b, 0}}, {0.8, col}, {1, Rgba{col.r, col.g, col.b, 0}}});
            cairo_fill(x.cr);
        }
    }
    glowDisc(x, x.rng.real(120, 600), x.rng.real(100, 300), 40, hsv(0.13, 0.1, 1.0), Rgba{1, 1, 0.9, 0.25});
    ridge(x, 900, 220, 0.005, hsv(h + 0.6, 0.5, 0.18), hsv(h + 0.6, 0.5, 0.08), x.rng.range(1, 999));
    for (int k = 0; k < 12; ++k) tree(x, x.rng.real(0, W), x.rng.real(960, 1080), x.rng.real(80, 200), hsv(h + 0.6, 0.4, 0.06));
    for (int k = 0; k < 14; ++k) {
        cairo_rectangle(x.cr, x.rng.real(0, W), x.rng.real(900, 1060), 8, 10);
        setColor(x.cr, hsv(0.12, 0.7, 1.0));
        cairo_fill(x.cr);
    }
}

// Modelled facing right around the origin, with the tail at negative x and the eye at 0.55 s. From
// tail tip to nose it measures 2.5 s.
void fish(Ctx& x, double cx, double cy, double s, const Rgba& col, bool left) {
    cairo_t* cr = x.cr;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Mirrors the whole fish, gradient and stripes included. The save and restore around the body
    // keep the flip from reaching later drawing.
    if (left) cairo_scale(cr, -1, 1);
    ellipse(cr, 0, 0, s, s * 0.5);
    setLinear(cr, 0, -s * 0.5, 0, s * 0.5, {{0, lighter(col, 0.3)}, {1, darker(col, 0.2)}});
    cairo_fill(cr);
    // The tail starts at 0.85 s, inside the body's end at s, so the two join without a gap.
    cairo_move_to(cr, -s * 0.85, 0);
    cairo_line_to(cr, -s * 1.5, -s * 0.45);
    cairo_line_to(cr, -s * 1.5, s * 0.45);
    cairo_close_path(cr);
    setColor(cr, darker(col, 0.1));
    cairo_fill(cr);
    for (int k = 0; k < 3; ++k) {
        cairo_rectangle(cr, -s * 0.5 + k * s * 0.35, -s * 0.45, s * 0.1, s * 0.9);
        setColor(cr, Rgba{1, 1, 1, 0.5});
        cairo_fill(cr);
    }
    circle(cr, s * 0.55, -s * 0.1, s * 0.12);
    setColor(cr, Rgba{0.05, 0.05, 0.05, 1});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Layers light shafts, sand, plants, fish and bubbles in that order, so the fish swim in front of
// the plants.
void underwater(Ctx& x) {
    // Squeezes the picture's hue into a narrow range so the water stays cyan to blue: 0 gives 0.5
    // and 1 would give 0.7.
    double h = x.hue * 0.2 + 0.5;
    fillAll(x, {{0, hsv(h, 0.5, 0.95)}, {1, hsv(h + 0.08, 0.9, 0.3)}});
    for (int r = 0; r < 7; ++r) {
        double rx = x.rng.real(0, W);
        cairo_move_to(x.cr, rx, 0);
        // The shaft leans right and widens from 60 at the surface to 140 at the bottom, while its
        // white fades to nothing.
        cairo_line_to(x.cr, rx + 60, 0);
        cairo_line_to(x.cr, rx + 260, H);
        cairo_line_to(x.cr, rx + 120, H);
        cairo_close_path(x.cr);
        setLinear(x.cr, 0, 0, 0, H, {{0, Rgba{1, 1, 1, 0.22}}, {1, Rgba{1, 1, 1, 0}}});
        cairo_fill(x.cr);
    }
    ridge(x, 980, 120, 0.006, hsv(0.12, 0.4, 0.85), hsv(0.1, 0.5, 0.5), x.rng.range(1, 999));
    for (int k = 0; k < 14; ++k) {
        double bx = x.rng.real(0, W), by = x.rng.real(920, 1080), hh = x.rng.real(120, 330);
        cairo_move_to(x.cr, bx, by);
        cairo_curve_to(x.cr, bx + 40, by - hh * 0.3, bx - 40, by - hh * 0.6, bx + 10, by - hh);
        cairo_set_line_width(x.cr, x.rng.real(8, 16));
        cairo_set_line_cap(x.cr, CAIRO_LINE_CAP_ROUND);
        setColor(x.cr, x.rng.chance(0.5) ? hsv(0.3, 0.7, 0.5) : hsv(0.95 + x.rng.real(0, 0.1), 0.6, 0.9));
        cairo_stroke(x.cr);
    }
    for (int f = 0; f < 22; ++f)
        fish(x, x.rng.real(40, 680), x.rng.real(60, 900), x.rng.real(18, 55),
             hsv(x.rng.real(), 0.8, 0.95), x.rng.chance(0.5));
    for (int b = 0; b < 60; ++b) {
        circle(x.cr, x.rng.real(0, W), x.rng.real(0, H), x.rng.real(3, 12));
        cairo_set_line_width(x.cr, 2);
        setColor(x.cr, Rgba{1, 1, 1, 0.6});
        cairo_stroke(x.cr);
    }
}

// Keeps sky and hills at fixed hues; the base hue tints the lower sky slightly and shifts the
// balloons' colours.
void balloons(Ctx& x) {
    double h = x.hue;
    fillAll(x, {{0, hsv(0.58, 0.55, 0.95)}, {1, hsv(0.1 + h * 0.1, 0.3, 1.0)}});
    for (int i = 0; i < 6; ++i) cloud(x, x.rng.real(0, W), x.rng.real(50, 800), x.rng.real(80, 170), Rgba{1, 1, 1, 0.75});
    skyDetail(x, 30, 820);
    ridge(x, 900, 160, 0.004, hsv(0.3, 0.5, 0.75), hsv(0.3, 0.6, 0.45), x.rng.range(1, 999));
    ridge(x, 1010, 120, 0.006, hsv(0.25, 0.6, 0.6), hsv(0.25, 0.7, 0.35), x.rng.range(1, 999));
    ripples(x, 900, H, hsv(0.25, 0.4, 0.75), hsv(0.25, 0.7, 0.3));
    int n = x.rng.range(5, 10);
    for (int b = 0; b < n; ++b) {
        double cx = x.rng.real(60, 660), cy = x.rng.real(120, 800), r = x.rng.real(30, 100);
        Rgba a = hsv(h + x.rng.real(), 0.8, 0.95), c2 = hsv(h + x.rng.real(), 0.6, 1.0);
        cairo_save(x.cr);
        ellipse(x.cr, cx, cy, r, r * 1.15);
        // The stripes below are plain rectangles, and this clip gives them the balloon's outline.
        // A clip can only shrink, so the matching restore is needed before the ropes and basket
        // are drawn outside it.
        cairo_clip(x.cr);
        for (int s = -4; s <= 4; ++s) {
            // Nine stripes of 0.25 r span 2.25 r, slightly more than the balloon's width of 2 r,
            // so both sides are covered. The two outer stripes use c2.
            cairo_rectangle(x.cr, cx + s * r * 0.25 - r * 0.125, cy - r * 1.2, r * 0.25, r * 2.4);
            setColor(x.cr, (s + 4) % 2 ? a : c2);
            cairo_fill(x.cr);
        }
        ellipse(x.cr, cx - r * 0.3, cy - r * 0.4, r * 0.4, r * 0.5);
        setColor(x.cr, Rgba{1, 1, 1, 0.25});
        cairo_fill(x.cr);
        cairo_restore(x.cr);
        // The ropes begin just inside the lower edge, which lies about 1.05 r below the centre at
        // this offset. They end at the basket's top, within its half width of 0.17 r.
        cairo_move_to(x.cr, cx - r * 0.4, cy + r * 1.0);
        cairo_line_to(x.cr, cx - r * 0.15, cy + r * 1.5);
        cairo_move_to(x.cr, cx + r * 0.4, cy + r * 1.0);
        cairo_line_to(x.cr, cx + r * 0.15, cy + r * 1.5);
        cairo_set_line_width(x.cr, 2);
        setColor(x.cr, Rgba{0.3, 0.2, 0.1, 1});
        cairo_stroke(x.cr);
        cairo_rectangle(x.cr, cx - r * 0.17, cy + r * 1.5, r * 0.34, r * 0.25);
        setColor(x.cr, hsv(0.08, 0.6, 0.5));
        cairo_fill(x.cr);
    }
}

// Fills the picture with stacked bands that share one noise field. Sampling it at b * 0.3 makes
// neighbouring edges resemble each other without being equal.
void waves(Ctx& x) {
    double h = x.hue;
    int bands = x.rng.range(12, 22);
    double bh = H / bands;
    Noise n(uint32_t(x.rng.range(1, 9999)));
    double amp = x.rng.real(30, 90), freq = x.rng.real(0.003, 0.009);
    // Top band first: each band covers everything below its wavy upper edge.
    for (int b = -1; b <= bands + 1; ++b) {
        double base = b * bh;
        // The shift keeps k positive, so the remainders below cannot go negative. For b = -1, k is
        // 2, giving saturation 0.85 and value 0.55; the next band has 0.45 and 0.95.
        int k = b + 3;
        cairo_move_to(x.cr, 0, H + 10);
        for (int px = 0; px <= int(W); px += 6)
            cairo_line_to(x.cr, px, base + amp * (n.fbm(px * freq, b * 0.3, 4) - 0.5) * 2 + std::sin(px * 0.01 + b) * 14);
        cairo_line_to(x.cr, W, H + 10);
        cairo_close_path(x.cr);
        setColor(x.cr, hsv(h + k * x.rng.real(0.02, 0.05), 0.45 + 0.4 * ((k % 3) / 2.0), 0.55 + 0.4 * (k % 2)));
        cairo_fill(x.cr);
    }
}

// Sews square patches with a ground colour a, a pattern in the light colour b and a dashed seam.
void quilt(Ctx& x) {
    double h = x.hue;
    int cols = x.rng.range(4, 7);
    double s = W / cols;
    // Rounding up adds a last row that may hang over the bottom edge, so no strip is left empty.
    int rows = int(std::ceil(H / s));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            double px = c * s, py = r * s;
            Rgba a = hsv(h + x.rng.real(-0.15, 0.15) + (x.rng.chance(0.3) ? 0.5 : 0), x.rng.real(0.4, 0.8), x.rng.real(0.6, 1.0));
            Rgba b = hsv(h + x.rng.real(0, 1), 0.3, 1.0);
            cairo_rectangle(x.cr, px, py, s, s);
            setColor(x.cr, a);
            cairo_fill(x.cr);
            int pattern = x.rng.range(0, 5);
            cairo_save(x.cr);
            cairo_rectangle(x.cr, px, py, s, s);
            // Patterns may draw past their square, as the diagonals do; the clip trims them so
            // that neighbours stay untouched.
            cairo_clip(x.cr);
            setColor(x.cr, b);
            if (pattern == 0) {
                for (double dy = 10; dy < s; dy += 26)
                    for (double dx = 10; dx < s; dx += 26) { circle(x.cr, px + dx, py + dy, 7); cairo_fill(x.cr); }
            } else if (pattern == 1) {
                // Starting at -s supplies the diagonals that enter from the left side. The lines
                // gather in one path and are stroked together after the loop.
                for (double d = -s; d < s; d += 22) {
                    cairo_move_to(x.cr, px + d, py);
                    cairo_line_to(x.cr, px + d + s, py + s);
                }
                cairo_set_line_width(x.cr, 8);
                cairo_stroke(x.cr);
            } else if (pattern == 2) {
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j)
                        if ((i + j) % 2) { cairo_rectangle(x.cr, px + i * s / 4, py + j * s / 4, s / 4, s / 4); cairo_fill(x.cr); }
            } else if (pattern == 3) {
                star(x.cr, px + s / 2, py + s / 2, s * 0.4, s * 0.18, 5, 0, 0);
                cairo_fill(x.cr);
            } else {
                // Largest disc first, because each smaller one is painted over the middle of the
                // last and leaves it as a ring.
                for (int k = 4; k >= 1; --k) {
                    circle(x.cr, px + s / 2, py + s / 2, s * 0.12 * k);
                    setColor(x.cr, k % 2 ? b : a);
                    cairo_fill(x.cr);
                }
            }
            cairo_restore(x.cr);
            cairo_rectangle(x.cr, px + 3, py + 3, s - 6, s - 6);
            const double dash[] = {8, 6};
            cairo_set_dash(x.cr, dash, 2, 0);
            cairo_set_line_width(x.cr, 2);
            setColor(x.cr, Rgba{1, 1, 1, 0.7});
            cairo_stroke(x.cr);
            // Dashes stay in cairo's state, so without this reset the diagonal stripes of a later
            // patch would be broken up too.
            cairo_set_dash(x.cr, nullptr, 0, 0);
        }
}

// Three layers of trunks with their own leaves, far to near. Trunks go from 14 to 42 wide and get
// darker, and a nearer trunk covers the leaves of the layer behind.
void forest(Ctx& x) {
    double h = x.hue * 0.15;
    fillAll(x, {{0, hsv(0.12 + h, 0.3, 1.0)}, {1, hsv(0.07 + h, 0.6, 0.6)}});
    for (int layer = 0; layer < 3; ++layer) {
        int trunks = 6 + layer * 3;
        for (int t = 0; t < trunks; ++t) {
            double tx = x.rng.real(-20, W), tw = 14 + layer * 14;
            cairo_rectangle(x.cr, tx, 0, tw, H);
            setColor(x.cr, hsv(0.07, 0.5, 0.55 - layer * 0.15));
            cairo_fill(x.cr);
        }
        for (int l = 0; l < 260; ++l) {
            double lx = x.rng.real(0, W), ly = x.rng.real(0, H * (0.55 + layer * 0.1));
            circle(x.cr, lx, ly, x.rng.real(8, 26) * (1 + layer * 0.4));
            setColor(x.cr, hsv(0.02 + h + x.rng.real(0, 0.12), 0.8, 0.6 + 0.4 * x.rng.real(), 0.85));
            cairo_fill(x.cr);
        }
    }
    // Painted after the trees so that it hides the lower part of the trunks, which run the full
    // height of the canvas.
    cairo_rectangle(x.cr, 0, 900, W, 180);
    setLinear(x.cr, 0, 900, 0, H, {{0, hsv(0.08 + h, 0.7, 0.6)}, {1, hsv(0.05 + h, 0.8, 0.35)}});
    cairo_fill(x.cr);
    for (int l = 0; l < 300; ++l) {
        // Starting at 880, 20 above the ground's edge, lets fallen leaves break up that straight
        // line.
        ellipse(x.cr, x.rng.real(0, W), x.rng.real(880, H), x.rng.real(6, 14), x.rng.real(3, 6));
        setColor(x.cr, hsv(0.03 + h + x.rng.real(0, 0.1), 0.8, x.rng.real(0.6, 1.0)));
        cairo_fill(x.cr);
    }
}

// Dunes go from far to near, each followed by its own ripples, so the next dune covers the part of
// them that lies behind it.
void desert(Ctx& x) {
    double h = x.hue * 0.12;
    fillAll(x, {{0, hsv(0.58, 0.5, 0.95)}, {0.45, hsv(0.1 + h, 0.35, 1.0)}});
    glowDisc(x, x.rng.real(120, 600), x.rng.real(150, 300), 60, hsv(0.12, 0.3, 1.0), hsv(0.1, 0.6, 1.0, 0.45));
    skyDetail(x, 40, 450);
    for (int i = 0; i < 5; ++i) {
        double t = i / 4.0;
        Rgba top = hsv(0.07 + h + t * 0.02, 0.45 + t * 0.3, 0.98 - t * 0.3);
        // The bases come out at 520, 640, 760, 880 and 1000, while dune height shrinks from 180 to
        // 120.
        double base = 520 + t * 480;
        ridge(x, base, 180 - t * 60, 0.004 + t * 0.002, top, darker(top, 0.25), x.rng.range(1, 9999));
        // The lower limit stops at the canvas edge: for the last dune base + 140 is 1140, and
        // without the cap strokes could be spent outside the picture.
        ripples(x, base - 60, std::min(H, base + 140), lighter(top, 0.3), darker(top, 0.3));
    }
    for (int k = 0; k < 9; ++k) {
        double cx = x.rng.real(30, 690), by = x.rng.real(780, 1070), hh = x.rng.real(60, 220);
        Rgba g = hsv(0.3, 0.55, 0.45);
        cairo_set_line_cap(x.cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(x.cr, cx, by);
        cairo_line_to(x.cr, cx, by - hh);
        cairo_set_line_width(x.cr, hh * 0.18);
        setColor(x.cr, g);
        cairo_stroke(x.cr);
        for (int side = -1; side <= 1; side += 2) {
            double ay = by - hh * x.rng.real(0.35, 0.65);
            // The arm starts on the stem's centre line, so its joint is hidden within the thicker
            // stem, then turns upwards. It reuses the colour set for the stem, since a stroke
            // leaves the source in place.
            cairo_move_to(x.cr, cx, ay);
            cairo_line_to(x.cr, cx + side * hh * 0.22, ay);
            cairo_line_to(x.cr, cx + side * hh * 0.22, ay - hh * 0.25);
            cairo_set_line_width(x.cr, hh * 0.1);
            cairo_stroke(x.cr);
        }
    }
}

// Soft nebula discs first, stars over them, then opaque planets that hide both.
void space(Ctx& x) {
    double h = x.hue;
    fillAll(x, {{0, hsv(h + 0.7, 0.7, 0.1)}, {1, hsv(h + 0.8, 0.6, 0.25)}});
    for (int n = 0; n < 4; ++n) {
        double cx = x.rng.real(0, W), cy = x.rng.real(0, H), r = x.rng.real(200, 420);
        circle(x.cr, cx, cy, r);
        setRadial(x.cr, cx, cy, 0, r, {{0, hsv(h + x.rng.real(0, 0.4), 0.7, 0.8, 0.35)}, {1, hsv(h, 0.7, 0.5, 0)}});
        cairo_fill(x.cr);
    }
    for (int i = 0; i < 700; ++i) {
        circle(x.cr, x.rng.real(0, W), x.rng.real(0, H), x.rng.real(0.5, 2.4));
        setColor(x.cr, Rgba{1, 1, 1, x.rng.real(0.3, 1.0)});
        cairo_fill(x.cr);
    }
    int planets = x.rng.range(3, 6);
    for (int p = 0; p < planets; ++p) {
        double cx = x.rng.real(80, 640), cy = x.rng.real(100, 980), r = x.rng.real(35, 150);
        Rgba a = hsv(h + x.rng.real(), 0.6, 0.9), b = hsv(h + x.rng.real(), 0.7, 0.5);
        cairo_save(x.cr);
        circle(x.cr, cx, cy, r);
        cairo_clip(x.cr);
        // Clipping consumed the first circle, so the path is built again for the fill.
        circle(x.cr, cx, cy, r);
        // The inner circle is moved up and to the left, which puts the highlight there and the
        // shade on the far side, as on a lit ball.
        setRadial2(x.cr, cx - r * 0.4, cy - r * 0.4, r * 0.1, cx, cy, r * 1.1, {{0, lighter(a, 0.3)}, {1, darker(b, 0.4)}});
        cairo_fill(x.cr);
        for (int band = 0; band < 6; ++band) {
            // Bands are r / 3 apart. With at most 0.1 r of shift and 0.08 r of height, neighbours
            // cannot touch.
            cairo_rectangle(x.cr, cx - r, cy - r + band * r / 3 + x.rng.real(0, r * 0.1), 2 * r, r * 0.08);
            setColor(x.cr, Rgba{1, 1, 1, 0.12});
            cairo_fill(x.cr);
        }
        cairo_restore(x.cr);
        if (x.rng.chance(0.5)) {
            cairo_save(x.cr);
            cairo_translate(x.cr, cx, cy);
            cairo_rotate(x.cr, x.rng.real(-0.5, 0.5));
            cairo_scale(x.cr, 1.0, 0.25);
            // An arc is joined to an existing current point by a line, so the path is cleared
            // before the ring is added.
            cairo_new_path(x.cr);
            cairo_arc(x.cr, 0, 0, r * 1.6, 0, 2 * M_PI);
            // The squashed scale shapes the ring's path only. Restoring before the stroke keeps
            // the pen round; otherwise the line would be thinner at the front and back than at the
            // sides.
            cairo_restore(x.cr);
            cairo_set_line_width(x.cr, r * 0.08);
            setColor(x.cr, hsv(h + 0.1, 0.3, 1.0, 0.7));
            cairo_stroke(x.cr);
        }
    }
}

// Four rows of houses, each lower and larger than the one behind, with s going from 0.6 to 1.35.
// House colours are drawn freely and do not follow the picture's hue.
void village(Ctx& x) {
    double h = x.hue;
    fillAll(x, {{0, hsv(0.55 + h * 0.1, 0.45, 0.95)}, {1, hsv(0.12, 0.2, 1.0)}});
    for (int i = 0; i < 5; ++i) cloud(x, x.rng.real(0, W), x.rng.real(60, 300), x.rng.real(80, 160), Rgba{1, 1, 1, 0.8});
    skyDetail(x, 30, 380);
    ridge(x, 520, 140, 0.004, hsv(0.3, 0.45, 0.7), hsv(0.3, 0.5, 0.5), x.rng.range(1, 999));
    for (int row = 0; row < 4; ++row) {
        double ground = 560 + row * 150;
        double s = 0.6 + row * 0.25;
        double xx = x.rng.real(-60, 0);
        while (xx < W) {
            double hw = x.rng.real(80, 130) * s, hh = x.rng.real(70, 120) * s;
            Rgba wall = hsv(x.rng.real(), x.rng.real(0.2, 0.5), x.rng.real(0.8, 1.0));
            // Most roofs share one red; the extra hue is drawn only when the chance fails, so the
            // number of draws varies from house to house.
            Rgba roof = hsv(x.rng.chance(0.6) ? 0.02 : x.rng.real(), 0.7, 0.65);
            cairo_rectangle(x.cr, xx, ground - hh, hw, hh + 40 * s);
            setColor(x.cr, wall);
            cairo_fill(x.cr);
            cairo_move_to(x.cr, xx - 8 * s, ground - hh);
            cairo_line_to(x.cr, xx + hw / 2, ground - hh - hw * 0.55);
            cairo_line_to(x.cr, xx + hw + 8 * s, ground - hh);
            cairo_close_path(x.cr);
            setColor(x.cr, roof);
            cairo_fill(x.cr);
            // The door spans 0.4 to 0.62 of the width. The windows span 0.12 to 0.32 and 0.7 to
            // 0.9, which leaves it free.
            cairo_rectangle(x.cr, xx + hw * 0.4, ground - hh * 0.45, hw * 0.22, hh * 0.45 + 40 * s);
            setColor(x.cr, darker(wall, 0.5));
            cairo_fill(x.cr);
            for (int wdx = 0; wdx < 2; ++wdx) {
                cairo_rectangle(x.cr, xx + hw * (0.12 + wdx * 0.58), ground - hh * 0.8, hw * 0.2, hh * 0.22);
                setColor(x.cr, hsv(0.13, 0.6, 1.0));
                cairo_fill(x.cr);
            }
            xx += hw + x.rng.real(10, 50) * s;
        }
        // The grass strip starts exactly where the house walls end, at 40 s below the ground line,
        // and closes the row's lower edge.
        cairo_rectangle(x.cr, 0, ground + 40 * s, W, 24 * s);
        setColor(x.cr, hsv(0.28, 0.5, 0.55 - row * 0.05));
        cairo_fill(x.cr);
    }
}

void stainedGlass(Ctx& x) {
    double h = x.hue;
    // Cells of a jittered grid, each filled by its nearest seed, with dark leading between them.
    int cols = x.rng.range(6, 10), rows = int(cols * 1.5);
    std::vector<std::pair<double, double>> seeds;
    // Seeds are stored row by row, one per cell, so the pixel loop can find a cell's seed as r *
    // cols + c. The colours use the same index.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            seeds.push_back({(c + x.rng.real(0.15, 0.85)) * W / cols, (r + x.rng.real(0.15, 0.85)) * H / rows});
    std::vector<Rgba> colours;
    for (size_t i = 0; i < seeds.size(); ++i)
        colours.push_back(hsv(h + x.rng.real(-0.2, 0.2) + (x.rng.chance(0.25) ? 0.5 : 0), x.rng.real(0.5, 0.9), x.rng.real(0.6, 1.0)));
    uint32_t* px = x.c.pixels();
    int stride = x.c.stridePixels();
    const double cw = W / cols, ch = H / rows;
    for (int y = 0; y < int(H); ++y)
        for (int xx = 0; xx < int(W); ++xx) {
            // The search covers the pixel's own cell and its direct neighbours, at most nine
            // seeds, instead of the full list.
            int gc = int(xx / cw), gr = int(y / ch);
            double best = 1e18, second = 1e18;
            size_t bi = 0;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    int r = gr + dr, c = gc + dc;
                    if (r < 0 || c < 0 || r >= rows || c >= cols) continue;
                    size_t i = size_t(r) * cols + c;
                    double dx = xx - seeds[i].first, dy = y - seeds[i].second, d = dx * dx + dy * dy;
                    // Distances stay squared here because that is enough to rank them. When a
                    // closer seed turns up, the old best becomes the second.
                    if (d < best) { second = best; best = d; bi = i; }
                    else if (d < second) second = d;
                }
            // The difference is 0 on the border between two cells and grows inwards. Distances 40
            // and 43 give 3, which is under 5 and becomes leading; between two seeds that makes a
            // line about 5 wide.
            double edge = std::sqrt(second) - std::sqrt(best);
            Rgba col = colours[bi];
            // Glass is brightest at its seed and dims to 0.65 at a distance of 0.9 cw, beyond
            // which it stays level. Halfway there the factor is 0.825.
            double glow = 1.0 - std::min(1.0, std::sqrt(best) / (cw * 0.9)) * 0.35;
            col = Rgba{col.r * glow, col.g * glow, col.b * glow, 1};
            if (edge < 5) col = Rgba{0.12, 0.1, 0.09, 1};
            auto b = [](double v) { return uint32_t(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
            // Packs an opaque pixel with red in the higher bits. The row step is counted in
            // pixels, not bytes, and may exceed the width.
            px[size_t(y) * stride + xx] = 0xFF000000u | (b(col.r) << 16) | (b(col.g) << 8) | b(col.b);
        }
    // Tells cairo that the pixels changed behind its back, so later drawing does not work from
    // stale contents.
    x.c.markDirty();
}

// Paints the land first, then copies it to build the reflection, so whatever should be mirrored
// has to be drawn before the copy is taken.
void lake(Ctx& x) {
    double h = x.hue;
    double shore = x.rng.real(560, 660);
    cairo_save(x.cr);
    cairo_rectangle(x.cr, 0, 0, W, shore);
    // The sky and ridges paint down to the bottom of the canvas; this clip stops them at the
    // shore.
    cairo_clip(x.cr);
    fillAll(x, {{0, hsv(h + 0.55, 0.45, 0.9)}, {0.6, hsv(h + 0.1, 0.4, 1.0)}});
    glowDisc(x, x.rng.real(150, 570), x.rng.real(120, 300), 50, hsv(h + 0.12, 0.25, 1.0), hsv(h + 0.1, 0.5, 1.0, 0.45));
    skyDetail(x, 30, shore - 250);
    for (int i = 0; i < 4; ++i) {
        double t = i / 3.0;
        Rgba top = hsv(h + 0.4 + t * 0.1, 0.3 + t * 0.4, 0.85 - t * 0.4);
        ridge(x, shore - 60 + t * 60, 320 - t * 150, 0.005, top, darker(top, 0.2), x.rng.range(1, 9999));
    }
    for (int k = 0; k < 14; ++k) tree(x, x.rng.real(0, W), shore + 2, x.rng.real(60, 140), hsv(h + 0.35, 0.6, 0.3));
    cairo_restore(x.cr);
    // The water mirrors the scene above, darker and rippled.
    cairo_rectangle(x.cr, 0, shore, W, H - shore);
    setColor(x.cr, hsv(h + 0.55, 0.5, 0.5));
    cairo_fill(x.cr);
    // The reflection reads from a snapshot because the picture itself is being painted during the
    // loop. The copy has the same size, so coordinates match one to one.
    bake::Canvas copy(kWidth, kHeight);
    cairo_set_source_surface(copy.cr(), x.c.surface(), 0, 0);
    cairo_paint(copy.cr());
    for (int y = int(shore); y < int(H); y += 3) {
        // Walks up the land as y goes down the water, slightly compressed: 100 below the shore
        // shows the row 94 above it. Each strip is upright, and stepping upwards from strip to
        // strip is what flips the scene.
        double src = shore - (y - shore) * 0.9 - 4;
        if (src < 0) src = 0;
        // Shifts strips sideways in a sine pattern whose reach grows with distance from the shore.
        double wobble = std::sin(y * 0.15) * (3 + (y - shore) * 0.02);
        cairo_save(x.cr);
        cairo_rectangle(x.cr, 0, y, W, 3);
        cairo_clip(x.cr);
        // The offset y - src brings row src of the copy to row y. Setting it inside the save and
        // restore drops the copy as source after each strip.
        cairo_set_source_surface(x.cr, copy.surface(), wobble, y - src);
        cairo_paint(x.cr);
        cairo_restore(x.cr);
    }
    // Darkens the reflection, more strongly towards the viewer. The glints and pads come
    // afterwards so that they keep their brightness.
    cairo_rectangle(x.cr, 0, shore, W, H - shore);
    setLinear(x.cr, 0, shore, 0, H, {{0, hsv(h + 0.55, 0.6, 0.3, 0.35)}, {1, hsv(h + 0.55, 0.7, 0.15, 0.6)}});
    cairo_fill(x.cr);
    for (int k = 0; k < 160; ++k) {
        double y = x.rng.real(shore + 10, H), t = (y - shore) / (H - shore);
        cairo_rectangle(x.cr, x.rng.real(-20, W), y, x.rng.real(20, 60) * (1 + t * 2), 1.5 + t * 2);
        setColor(x.cr, Rgba{1, 1, 1, x.rng.real(0.15, 0.45)});
        cairo_fill(x.cr);
    }
    // Lily pads and reeds along the near water.
    for (int k = 0; k < 14; ++k) {
        double y = x.rng.real(shore + 150, H), t = (y - shore) / (H - shore);
        ellipse(x.cr, x.rng.real(0, W), y, 14 + t * 26, 5 + t * 9);
        setColor(x.cr, hsv(0.3, 0.6, 0.45 + t * 0.2));
        cairo_fill(x.cr);
    }
}

// Fine grain over the whole picture so flat areas still differ from cell to cell.
void grain(Canvas& c, uint32_t seed) {
    Noise n(seed);
    uint32_t* px = c.pixels();
    int stride = c.stridePixels();
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            // Adds broad, medium and single-pixel noise, each centred on 0. For noise values from
            // 0 to 1 the sum stays within 25 levels either way.
            double v = (n.fbm(x * 0.02, y * 0.02, 3) - 0.5) * 26 + (n.fbm(x * 0.09, y * 0.09, 2) - 0.5) * 16 +
                       (n.cell(x, y) - 0.5) * 8;
            uint32_t& p = px[size_t(y) * stride + x];
            uint32_t out = 0xFF000000u;
            for (int ch = 0; ch < 3; ++ch) {
                // The same whole number is added to all three channels, so the grain changes
                // brightness more than hue. A channel at 250 with v = 10.7 reaches 260 and is
                // clamped to 255.
                int cv = int((p >> (ch * 8)) & 0xFF) + int(v);
                out |= uint32_t(std::clamp(cv, 0, 255)) << (ch * 8);
            }
            p = out;
        }
    c.markDirty();
}

}  // namespace

// Entry point: the number picks the scene and seeds the generators and the grain, so pictures that
// share a scene still differ. It must be 1 or more, since 0 would give index -1.
void drawPicture(Canvas& canvas, int number) {
    using Scene = void (*)(Ctx&);
    // The order is part of the result: moving or inserting an entry gives existing numbers another
    // scene. With 17 entries, 1 and 18 both draw a landscape, from different seeds.
    static const Scene scenes[] = {landscape, seascape, city,   flowers, circlesArt,   mosaic,
                                   nightSky,  underwater, balloons, waves, quilt,        forest,
                                   desert,    space,    village, lake,   stainedGlass};
    constexpr int count = sizeof(scenes) / sizeof(scenes[0]);
    Ctx x{canvas, canvas.cr(), Rng(uint64_t(number) * 7919 + 17), Noise(uint32_t(number) * 31 + 5), 0};
    // Taken before the scene starts, so the hue is the first draw of the stream.
    x.hue = x.rng.real();
    // Scenes leave line caps, widths and sources changed; the restore hands the canvas back with
    // its earlier cairo state.
    cairo_save(x.cr);
    scenes[(number - 1) % count](x);
    cairo_restore(x.cr);
    grain(canvas, uint32_t(number) + 1000);
}

}  // namespace pictures
