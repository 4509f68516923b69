// Popup art: the paper windows, title ribbon, close button, the five button plates, the puzzle-complete
// and level-up pieces, and the coin shop's tiles and icons.
#include "Art.h"
#include "Style.h"

#include <cmath>

namespace art {

using namespace bake;
using namespace style;

namespace {

// Queues the popup pictures as records of name, size, page and painting closure; nothing is
// painted while the list is being built. A closure later gets a canvas and a cairo context: it
// draws shapes on the context and hands the canvas to helpers such as softShadow and label.
// Coordinates are in points, so the shadow and glow helpers are also given kPxPerPt. Paint covers
// whatever was laid down before it, so the order of steps inside a closure is part of the picture:
// shadows go first, then bodies, then outlines and highlights.
void add(std::vector<Drawing>& out, const char* name, double w, double h, Page page,
         std::function<void(Canvas&, cairo_t*)> fn) {
    out.push_back(Drawing{name, w, h, page, std::move(fn)});
}

// A button plate 130 by 66: round ends inside the first 33 and last 40 points, plain in between so
// that the three-slice band (88 to 90) stretches cleanly.
void buttonPlate(Canvas& c, cairo_t* cr, const Rgba& base) {
    // The plate spans x 3 to 127, so the band at 88 to 90 lies well away from both ends.
    glossyPlate(c, cr, 3, 3, 124, 59, 26, base);
}

// A pile of coins: `count` coins in rows.
void coinPile(Canvas& c, cairo_t* cr, double cx, double baseY, double r, int rows) {
    // Row 0 is the bottom one and holds `rows` coins; each row above holds one fewer, so 4 rows
    // give 10 coins. Going upward lets higher coins overlap the ones beneath.
    for (int row = 0; row < rows; ++row) {
        int n = rows - row;
        for (int i = 0; i < n; ++i) {
            // Centres the row on cx: for n = 4 the factors are -1.5, -0.5, 0.5 and 1.5. A step of
            // 1.35 r is less than a coin's width, so neighbours overlap.
            double x = cx + (i - (n - 1) / 2.0) * r * 1.35;
            double y = baseY - r - row * r * 1.05;
            coin(c, cr, x, y, r, row == 0);
        }
    }
}

// A paper badge with a dark field.
void badge(Canvas& c, cairo_t* cr, double x, double y, double w, double h) {
    softShadow(c, kPxPerPt, [&](cairo_t* t) { roundRect(t, x, y, w, h, h / 2); }, 0, 2, 2.5, hex(0x1A0A02, 0.45));
    roundRect(cr, x, y, w, h, h / 2);
    setLinear(cr, 0, y, 0, y + h, {{0, hex(0xA06A3E)}, {1, hex(0x5A3A22)}});
    cairo_fill(cr);
    // Insetting by 4 and taking 4 off the radius keeps the two outlines parallel: for h = 50 the
    // radii are 25 and 21. h has to stay above 8 for the inner field to exist.
    roundRect(cr, x + 4, y + 4, w - 8, h - 8, h / 2 - 4);
    setLinear(cr, 0, y, 0, y + h, {{0, hex(0x2A1A10)}, {1, hex(0x4A3020)}});
    cairo_fill(cr);
}

// An empty star slot: a sunken star shape.
void starSlot(cairo_t* cr, double cx, double cy, double r) {
    // The pale star goes first and 1.5 lower, so that only a thin light lip shows below the dark
    // star drawn over it. That lip, with the darker top of the gradient, makes the slot look
    // pressed in.
    star(cr, cx, cy + 1.5, r, r * 0.5, 5, 0, 0.22);
    setColor(cr, hex(0xFFF6E0, 0.8));
    cairo_fill(cr);
    star(cr, cx, cy, r, r * 0.5, 5, 0, 0.22);
    setLinear(cr, 0, cy - r, 0, cy + r, {{0, hex(0x8A6A4E)}, {1, hex(0xB8946C)}});
    cairo_fill(cr);
}

void giftStripes(cairo_t* cr, double x, double y, double w, double h) {
    // One vertical ribbon, 16 wide and centred in the given box. The box front passes x 4 and w
    // 86, giving 39 to 55; the lid passes 3 and 106, giving 48 to 64. Both are the middle of their
    // canvases.
    cairo_rectangle(cr, x + w / 2 - 8, y, 16, h);
    setLinear(cr, 0, y, 0, y + h, {{0, hex(0xFFE27A)}, {1, hex(0xE0A020)}});
    cairo_fill(cr);
}

}  // namespace

void addPopupArt(std::vector<Drawing>& out) {
    add(out, "announce_bg", 314, 147, Page::First, [](Canvas& c, cairo_t* cr) {
        // Top cap 77, stretch band 30 (77 to 107), bottom cap 40: the band is plain vertically.
        paperPanel(c, cr, 4, 4, 306, 139, 26, 9);
        // A honey header strip inside the top cap.
        cairo_save(cr);
        // The clip is the panel inset by 9 on every side (306 - 18 = 288, 139 - 18 = 121), so the
        // strip follows the rounded corners. Its gradient reaches zero alpha at y = 59, above the
        // stretch band that starts at 77, so stretching doesn't smear it. The restore lifts the
        // clip again.
        roundRect(cr, 13, 13, 288, 121, 19);
        cairo_clip(cr);
        cairo_rectangle(cr, 13, 13, 288, 46);
        setLinear(cr, 0, 13, 0, 59, {{0, hex(0xFFD98A)}, {1, hex(0xF7C66C, 0.0)}});
        cairo_fill(cr);
        cairo_restore(cr);
    });

    add(out, "popup_closeX", 46, 46, Page::First, [](Canvas& c, cairo_t* cr) {
        roundButton(c, cr, 23, 22, 20.5, hex(0xE2483E));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 16, 15);
        cairo_line_to(cr, 30, 29);
        cairo_move_to(cr, 30, 15);
        cairo_line_to(cr, 16, 29);
        cairo_set_line_width(cr, 7.5);
        setColor(cr, hex(0x6A1410));
        // Preserve keeps both strokes of the cross for the second pass. White at width 5 over dark
        // at 7.5 leaves a rim of 1.25 on each side.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 5);
        setColor(cr, hex(0xFFFFFF));
        cairo_stroke(cr);
    });

    add(out, "popup_title_bg", 290, 60, Page::First, [](Canvas& c, cairo_t* cr) {
        // A ribbon band with folded tails behind both ends. The band sits in the upper part: the
        // window centres its title 14 points above the texture's centre.
        softShadow(c, kPxPerPt, [](cairo_t* t) { roundRect(t, 4, 10, 282, 40, 6); }, 0, 3, 3, hex(0x1A0A02, 0.45));
        // Both tails come from one set of offsets, mirrored by dir. The left one runs from x = 2
        // to 48 with its notch at 16, the right one from 288 to 242 with its notch at 274.
        for (int side = 0; side < 2; ++side) {
            double dir = side == 0 ? 1 : -1;
            double sx = side == 0 ? 2 : 288;
            cairo_move_to(cr, sx, 14);
            cairo_line_to(cr, sx + dir * 46, 14);
            cairo_line_to(cr, sx + dir * 46, 50);
            cairo_line_to(cr, sx, 50);
            cairo_line_to(cr, sx + dir * 14, 32);
            cairo_close_path(cr);
            setLinear(cr, 0, 14, 0, 50, {{0, hex(0xD0602A)}, {1, hex(0x9A3E16)}});
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.5);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            setColor(cr, hex(0x5A200A));
            cairo_stroke(cr);
            // The fold where the tail tucks under the band.
            cairo_move_to(cr, sx + dir * 34, 42);
            cairo_line_to(cr, sx + dir * 46, 50);
            cairo_line_to(cr, sx + dir * 46, 42);
            cairo_close_path(cr);
            setColor(cr, hex(0x5A200A));
            cairo_fill(cr);
        }
        // Drawn after the tails so that it hides their inner ends: the band covers x 34 to 256 and
        // the tails reach in to 48 and 242. It ends at y = 42 while they go on to 50, which leaves
        // the folds visible.
        roundRect(cr, 34, 1, 222, 41, 10);
        setLinear(cr, 0, 1, 0, 42, {{0, hex(0xF8A458)}, {0.5, hex(0xE46C2C)}, {1, hex(0xC44E1C)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0x6A2A0E));
        cairo_stroke(cr);
        roundRect(cr, 42, 4, 206, 13, 6.5);
        setColor(cr, hex(0xFFFFFF, 0.25));
        cairo_fill(cr);
        // Two stitch lines, gathered into one path and stroked together with a dash of 4 on and 3
        // off.
        for (double y : {6.5, 37.5}) {
            cairo_move_to(cr, 40, y);
            cairo_line_to(cr, 250, y);
        }
        cairo_set_line_width(cr, 1);
        const double dash[] = {4, 3};
        cairo_set_dash(cr, dash, 2, 0);
        setColor(cr, hex(0xFFE0B0, 0.55));
        cairo_stroke(cr);
        // The dash pattern is context state and outlives the stroke, so it is switched off for
        // whatever is drawn next.
        cairo_set_dash(cr, nullptr, 0, 0);
    });

    add(out, "popupBG_bright", 90, 262, Page::First, [](Canvas& c, cairo_t* cr) {
        // Grid (43, 36, 4, 190): plain paper in the stretched middle.
        paperPanel(c, cr, 3, 3, 84, 256, 24, 8);
    });

    add(out, "popup_bg", 443, 320, Page::Second, [](Canvas& c, cairo_t* cr) {
        paperPanel(c, cr, 4, 4, 435, 312, 30, 10);
        cairo_save(cr);
        // The same header treatment as announce_bg, with an inset of 10 and a strip 60 high that
        // fades out at y = 74.
        roundRect(cr, 14, 14, 415, 292, 22);
        cairo_clip(cr);
        cairo_rectangle(cr, 14, 14, 415, 60);
        setLinear(cr, 0, 14, 0, 74, {{0, hex(0xFFD98A)}, {1, hex(0xF7C66C, 0)}});
        cairo_fill(cr);
        cairo_restore(cr);
    });

    const std::pair<const char*, Rgba> plates[] = {{"popup_btn", pink},
                                                   {"popup_btn_buy", orange},
                                                   {"popup_btn_green", green},
                                                   {"popup_btn_yellow", yellow},
                                                   {"popup_btn_blue", blue}};
    for (auto& [name, base] : plates) {
        // The name is a plain char pointer, so it is wrapped in std::string to compare the text
        // and not the address.
        Page page = std::string(name) == "popup_btn_yellow" || std::string(name) == "popup_btn_blue"
                        ? Page::Second
                        : Page::First;
        // A plain copy for the closure to own: the array is local and gone by the time the closure
        // runs, and older C++ standards don't allow a structured binding to be captured.
        Rgba b = base;
        add(out, name, 130, 66, page, [b](Canvas& c, cairo_t* cr) { buttonPlate(c, cr, b); });
    }

    add(out, "friend_vee_bg", 34, 34, Page::Second, [](Canvas& c, cairo_t* cr) {
        // The inset of 2 leaves room for the outline: a stroke of 2.5 reaches 1.25 beyond the
        // edge, to 0.75 from the canvas border.
        roundRect(cr, 2, 2, 30, 30, 8);
        setLinear(cr, 0, 2, 0, 32, {{0, hex(0xFFFFFF)}, {1, hex(0xE8D8C0)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2.5);
        setColor(cr, hex(0x6E4A2E));
        cairo_stroke(cr);
    });

    add(out, "friend_vee", 34, 30, Page::Second, [](Canvas& c, cairo_t* cr) {
        cairo_move_to(cr, 6, 15);
        cairo_line_to(cr, 14, 24);
        cairo_line_to(cr, 29, 6);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 7);
        setColor(cr, hex(0x2E6A18));
        // As with the close cross, one path is stroked twice, here leaving a dark green rim of
        // 1.25. The wide stroke with its round caps reaches 3.5 beyond the points, to x = 32.5 on
        // a canvas of 34.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 4.5);
        setColor(cr, hex(0x8EE05A));
        cairo_stroke(cr);
    });

    add(out, "invite_friends_button", 60, 60, Page::First,
        [](Canvas& c, cairo_t* cr) { roundButton(c, cr, 30, 29, 27, blue); });

    add(out, "popup_complete_starBG", 296, 130, Page::First, [](Canvas& c, cairo_t* cr) {
        // A wooden shelf with three sunken star slots.
        roundRect(cr, 8, 40, 280, 84, 30);
        setLinear(cr, 0, 40, 0, 124, {{0, hex(0xE8C898, 0.9)}, {1, hex(0xD4AE7C, 0.9)}});
        cairo_fill(cr);
        // Inset by half the stroke width (0.75) so the outline lies wholly on the shelf. Both are
        // translucent, and a stroke centred on the edge would show two tones, half over the shelf
        // and half over nothing.
        roundRect(cr, 8.75, 40.75, 278.5, 82.5, 29.25);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, hex(0xA07848, 0.8));
        cairo_stroke(cr);
        starSlot(cr, 63, 86, 30);
        starSlot(cr, 229, 87, 30);
        // The middle slot sits higher, on a disc spanning y 7 to 95 that rises above the shelf's
        // top at 40. The disc is opaque and comes after the shelf's outline, so it hides the line
        // where the two meet.
        circle(cr, 146, 51, 44);
        setLinear(cr, 0, 7, 0, 95, {{0, hex(0xE8C898)}, {1, hex(0xD4AE7C)}});
        cairo_fill(cr);
        starSlot(cr, 146, 51, 35);
    });

    // Radii are 4 larger than those of the matching slots in popup_complete_starBG (30, 35, 30).
    // The canvas sides below leave 6 points around each star before the shift of 1 downward.
    const double starR[3] = {34, 39, 34};
    const double starS[3] = {80, 90, 80};
    for (int i = 0; i < 3; ++i) {
        std::string name = "popup_complete_star" + std::to_string(i + 1);
        double r = starR[i], s = starS[i];
        // r and s are captured by value because they are loop locals that end before the closure
        // is called.
        add(out, name.c_str(), s, s, Page::First, [r, s](Canvas& c, cairo_t* cr) {
            goldStar(c, cr, s / 2, s / 2 + 1, r, hex(0xFFF3A0), hex(0xF29A12), 2.0, 0.35);
        });
    }

    add(out, "popup_complete_coinCounter", 150, 58, Page::First,
        [](Canvas& c, cairo_t* cr) { badge(c, cr, 3, 3, 144, 50); });
    add(out, "popup_complete_bonus", 72, 58, Page::First, [](Canvas& c, cairo_t* cr) {
        badge(c, cr, 3, 3, 66, 50);
        star(cr, 60, 10, 8, 4, 5, 0, 0.2);
        setColor(cr, hex(0xFFD45A));
        cairo_fill(cr);
    });

    add(out, "ratePuzzle", 170, 62, Page::Second, [](Canvas& c, cairo_t* cr) {
        paperPanel(c, cr, 2, 2, 166, 58, 14, 4);
    });
    add(out, "rateHeart", 26, 24, Page::Second, [](Canvas& c, cairo_t* cr) {
        // Two mirrored curves about x = 13, from the tip up to the notch and back. Some control
        // points lie outside the canvas, but the curve itself stays inside: the left lobe gets no
        // further than about x = 3.6.
        cairo_move_to(cr, 13, 22);
        cairo_curve_to(cr, -2, 12, 3, -1, 13, 6);
        cairo_curve_to(cr, 23, -1, 28, 12, 13, 22);
        cairo_close_path(cr);
        setLinear(cr, 0, 2, 0, 22, {{0, hex(0xFF8A9A)}, {1, hex(0xD8243C)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, hex(0x7A1020));
        cairo_stroke(cr);
    });

    add(out, "levelUpTitle", 240, 60, Page::First, [](Canvas& c, cairo_t* cr) {
        label(c, "LEVEL UP!", 120, 31, 38, hex(0xFFF6C0), hex(0xFFB52A), outlineBrown, 3.4, 1.5);
    });

    add(out, "levelUp_gradient", 32, 128, Page::First, [](Canvas& c, cairo_t* cr) {
        // Light under the gift box fading downward; the edges fade too, since it is stretched wide.
        cairo_rectangle(cr, 0, 0, 32, 128);
        setLinear(cr, 0, 0, 0, 128, {{0, hex(0xFFF6DC, 0)}, {0.12, hex(0xFFF6DC, 0.85)}, {0.5, hex(0xFFEBC0, 0.5)},
                                     {1, hex(0xFFE6B0, 0)}});
        cairo_fill(cr);
        // DEST_IN multiplies what is already painted by the alpha of the new source and ignores
        // its colour, so the vertical fade has to be down first. The mask covers the whole canvas
        // because cairo also clears everything outside the shape with this operator. Sides are
        // faded over 0.18 of the width, about 5.8 points.
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_rectangle(cr, 0, 0, 32, 128);
        setLinear(cr, 0, 0, 32, 0, {{0, hex(0, 0)}, {0.18, hex(0, 1)}, {0.82, hex(0, 1)}, {1, hex(0, 0)}});
        cairo_fill(cr);
        // Back to the default operator, since it would otherwise stay set on the context.
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    });

    add(out, "levelUp_orb", 140, 140, Page::First, [](Canvas& c, cairo_t* cr) {
        // The halo reaches zero alpha exactly at radius 70, half the canvas, so no hard edge shows
        // at the border.
        circle(cr, 70, 70, 70);
        setRadial(cr, 70, 70, 0, 70, {{0, hex(0xFFFFFF, 0.95)}, {0.45, hex(0xFFE9A0, 0.7)}, {0.75, hex(0xFFC850, 0.3)},
                                      {1, hex(0xFFB030, 0)}});
        cairo_fill(cr);
        circle(cr, 70, 70, 44);
        // The gradient starts from a small circle up and left of the ball's centre, which puts the
        // highlight there and makes the disc read as a sphere.
        setRadial2(cr, 58, 56, 4, 70, 70, 44, {{0, hex(0xFFFDEE)}, {0.7, hex(0xFFE28A)}, {1, hex(0xF4B640)}});
        cairo_fill(cr);
    });

    add(out, "levelUpBox_back", 94, 70, Page::First, [](Canvas& c, cairo_t* cr) {
        cairo_move_to(cr, 6, 10);
        cairo_line_to(cr, 88, 10);
        cairo_line_to(cr, 82, 68);
        cairo_line_to(cr, 12, 68);
        cairo_close_path(cr);
        setLinear(cr, 0, 10, 0, 68, {{0, hex(0x7A1A2E)}, {1, hex(0xB82E4A)}});
        cairo_fill(cr);
    });

    add(out, "levelUpBox_front", 94, 64, Page::First, [](Canvas& c, cairo_t* cr) {
        softShadow(c, kPxPerPt, [](cairo_t* t) { roundRect(t, 4, 4, 86, 58, 8); }, 0, 2, 2.5, hex(0x1A0A02, 0.4));
        roundRect(cr, 4, 4, 86, 58, 8);
        setLinear(cr, 0, 4, 0, 62, {{0, hex(0xF0607A)}, {1, hex(0xB82440)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0x6A1020));
        cairo_stroke(cr);
        // The ribbon runs from y = 5 to 61, which is exactly between the inner edges of the 2-wide
        // outline centred on 4 and 62. The lid does the same with 15 to 37.
        giftStripes(cr, 4, 5, 86, 56);
        roundRect(cr, 10, 8, 74, 10, 5);
        setColor(cr, hex(0xFFFFFF, 0.25));
        cairo_fill(cr);
    });

    add(out, "levelUpBox_lid", 112, 40, Page::First, [](Canvas& c, cairo_t* cr) {
        // Bow.
        for (int s = -1; s <= 1; s += 2) {
            // The loops are centred at x = 43 and 69 and touch at 56. They are drawn before the
            // lid, which covers them from y = 14 down, and the knot drawn last hides the point
            // where they touch.
            ellipse(cr, 56 + s * 13, 10, 13, 8);
            setLinear(cr, 0, 2, 0, 18, {{0, hex(0xFFEAA0)}, {1, hex(0xE0A020)}});
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.5);
            setColor(cr, hex(0x8A5A10));
            cairo_stroke(cr);
        }
        softShadow(c, kPxPerPt, [](cairo_t* t) { roundRect(t, 3, 14, 106, 24, 7); }, 0, 2, 2, hex(0x1A0A02, 0.4));
        roundRect(cr, 3, 14, 106, 24, 7);
        setLinear(cr, 0, 14, 0, 38, {{0, hex(0xFF7A90)}, {1, hex(0xC42A48)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0x6A1020));
        cairo_stroke(cr);
        giftStripes(cr, 3, 15, 106, 22);
        circle(cr, 56, 12, 6);
        setColor(cr, hex(0xF0B030));
        cairo_fill(cr);
    });

    add(out, "helper_shop_icon", 64, 64, Page::First, [](Canvas& c, cairo_t* cr) {
        pieceIcon(c, cr, 8, 22, 26, purple);
        pieceIcon(c, cr, 30, 18, 26, hex(0x4CB8E8));
        pieceIcon(c, cr, 18, 34, 26, yellow);
    });

    // The digit in each name is the number of rows. Four rows need the smaller radius: the top
    // coin's centre is at 58 - 11 - 3 * 11.55 = 12.35, so its edge is at 1.35, while a radius of
    // 12 would push it past the top.
    add(out, "shop_icon_4", 70, 60, Page::First, [](Canvas& c, cairo_t* cr) { coinPile(c, cr, 35, 58, 11, 4); });
    add(out, "shop_icon_2", 70, 60, Page::First, [](Canvas& c, cairo_t* cr) { coinPile(c, cr, 35, 56, 12, 2); });
    add(out, "shop_icon_3", 70, 60, Page::Second, [](Canvas& c, cairo_t* cr) { coinPile(c, cr, 35, 57, 12, 3); });

    add(out, "newShop_productBG", 112, 190, Page::First, [](Canvas& c, cairo_t* cr) {
        softShadow(c, kPxPerPt, [](cairo_t* t) { roundRect(t, 3, 3, 106, 184, 16); }, 0, 2, 2.5, hex(0x1A0A02, 0.35));
        roundRect(cr, 3, 3, 106, 184, 16);
        setLinear(cr, 0, 3, 0, 187, {{0, hex(0xFFF8E8)}, {1, hex(0xF2D8AA)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0xC09060));
        cairo_stroke(cr);
        circle(cr, 54, 43, 34);
        setRadial(cr, 54, 43, 0, 34, {{0, hex(0xFFFFFF, 0.9)}, {1, hex(0xFFE8B0, 0)}});
        cairo_fill(cr);
    });

    add(out, "lobby_freeCoins_text", 80, 24, Page::First, [](Canvas& c, cairo_t* cr) {
        label(c, "COINS", 40, 12.5, 18, hex(0xFFF6C0), hex(0xFFC23A), outlineBrown, 2.2, 1);
    });

    add(out, "timer_fill", 60, 60, Page::First, [](Canvas& c, cairo_t* cr) {
        // Radius 29 plus half of the 1.5 stroke makes 29.75, just inside the canvas half of 30.
        circle(cr, 30, 30, 29);
        setLinear(cr, 0, 1, 0, 59, {{0, hex(0xFFF0A0)}, {0.6, hex(0xFFD040)}, {1, hex(0xF0A820)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, hex(0xB87A10));
        cairo_stroke(cr);
    });

    add(out, "success_coin_bg", 150, 70, Page::First, [](Canvas& c, cairo_t* cr) {
        roundRect(cr, 3, 3, 144, 64, 24);
        setLinear(cr, 0, 3, 0, 67, {{0, hex(0xE8C898)}, {1, hex(0xD0A878)}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        setColor(cr, hex(0xA07848));
        cairo_stroke(cr);
    });

    add(out, "daily_coins", 110, 100, Page::First, [](Canvas& c, cairo_t* cr) {
        // The glow has to come before the pile, which then stands in front of it.
        glow(c, kPxPerPt, [](cairo_t* t) { ellipse(t, 55, 60, 50, 38); }, 8, hex(0xFFE08A, 0.6));
        coinPile(c, cr, 55, 94, 14, 4);
    });

    add(out, "newShop_popular", 110, 30, Page::Second, [](Canvas& c, cairo_t* cr) {
        roundRect(cr, 2, 3, 106, 24, 6);
        setLinear(cr, 0, 3, 0, 27, {{0, hex(0xFF6A60)}, {1, hex(0xC42A22)}});
        cairo_fill(cr);
        label(c, "POPULAR", 55, 15, 14, hex(0xFFFFFF), hex(0xFFE8E0), hex(0x6A1010), 1.6, 1);
    });

    add(out, "removeAdsIcon", 70, 60, Page::Second, [](Canvas& c, cairo_t* cr) {
        roundRect(cr, 10, 10, 50, 40, 8);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        label(c, "AD", 35, 30, 20, hex(0x3A2A20), hex(0x3A2A20), hex(0, 0), 0);
        circle(cr, 35, 30, 24);
        // Starts a separate subpath, so no line joins the ring to the slash and one stroke paints
        // both. The slash's ends lie 17 across and 17 down from the centre (35, 30), about 24
        // away, so they meet the ring.
        cairo_move_to(cr, 18, 13);
        cairo_line_to(cr, 52, 47);
        cairo_set_line_width(cr, 6);
        setColor(cr, red);
        cairo_stroke(cr);
    });
}

}  // namespace art
