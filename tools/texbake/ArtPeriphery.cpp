// Art of the features the game builds but does not show on its roads: the dashboard and helper buttons,
// timers, lobby decorations, offers, the settings menu and the tutorial. Drawn simply, in the same style,
// at the sizes their layouts expect.
#include "Art.h"
#include "Style.h"

#include <cmath>

namespace art {

using namespace bake;
using namespace style;

namespace {

// There is no page parameter here: everything registered through this helper goes to Page::Second.
// As elsewhere, fn is stored and not run.
void add(std::vector<Drawing>& out, const char* name, double w, double h,
         std::function<void(Canvas&, cairo_t*)> fn) {
    out.push_back(Drawing{name, w, h, Page::Second, std::move(fn)});
}

// Pass the same w and h as the registered box. The panel is inset by 1 on each side, so a mismatch
// would cut it off or leave it off centre.
void whitePanel(cairo_t* cr, double w, double h, double r) {
    roundRect(cr, 1, 1, w - 2, h - 2, r);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
}

void ribbon(Canvas& c, cairo_t* cr, double w, double h, const Rgba& base) {
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w, h);
    // The notch between the two tails rises by 22 percent of the height. For the 60 by 64 ribbons
    // its tip is at 64 - 14.08 = 49.92.
    cairo_line_to(cr, w / 2, h - h * 0.22);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    setLinear(cr, 0, 0, w, 0, {{0, darker(base, 0.1)}, {0.5, lighter(base, 0.2)}, {1, darker(base, 0.1)}});
    cairo_fill(cr);
}

// Draws in the current colour and sets none itself, so the caller must call setColor first. It
// also leaves the line cap round and the line width changed.
void curvedArrows(cairo_t* cr, double cx, double cy, double r, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = 0; k < 2; ++k) {
        // Each arrow covers a little under half a turn. The first runs from 0.3 to about 2.64
        // radians and the second is the same half a turn later, leaving 0.8 radians between an
        // arc's end and the next one's start for the arrowhead.
        double a0 = k * M_PI + 0.3, a1 = k * M_PI + M_PI - 0.5;
        // Clears any leftover path, since cairo_arc would otherwise join it to the start of this
        // arc with a straight line.
        cairo_new_path(cr);
        cairo_arc(cr, cx, cy, r, a0, a1);
        cairo_set_line_width(cr, width);
        cairo_stroke(cr);
        double hx = cx + std::cos(a1) * r, hy = cy + std::sin(a1) * r;
        // (tx, ty) points along the arc in the direction of travel and (nx, ny) points outwards
        // from the centre. Both have length 1, so the head below can be sized in multiples of the
        // line width. At width 3 the tip is 4.2 ahead of the arc's end and the base reaches 3.3 to
        // each side.
        double tx = -std::sin(a1), ty = std::cos(a1);
        double nx = std::cos(a1), ny = std::sin(a1);
        cairo_move_to(cr, hx + tx * width * 1.4, hy + ty * width * 1.4);
        cairo_line_to(cr, hx + nx * width * 1.1, hy + ny * width * 1.1);
        cairo_line_to(cr, hx - nx * width * 1.1, hy - ny * width * 1.1);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// The button sits one unit above the middle, leaving more room below it than above. For s 50 the
// centre is (25, 24) and the radius 23, so the menu icons are laid out around y 24, not 25.
void iconButton(Canvas& c, cairo_t* cr, double s, const Rgba& base) { roundButton(c, cr, s / 2, s / 2 - 1, s / 2 - 2, base); }

void speaker(cairo_t* cr, double cx, double cy, bool on) {
    cairo_move_to(cr, cx - 10, cy - 5);
    cairo_line_to(cr, cx - 4, cy - 5);
    cairo_line_to(cr, cx + 3, cy - 11);
    cairo_line_to(cr, cx + 3, cy + 11);
    cairo_line_to(cr, cx - 4, cy + 5);
    cairo_line_to(cr, cx - 10, cy + 5);
    cairo_close_path(cr);
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 2.5);
    // Both branches stroke in the white left over from the cone. The waves spread from the cone's
    // mouth at cx + 3 and reach cx + 15, while the cross reaches cx + 18, so the muted icon is
    // wider.
    if (on) {
        for (double r : {7.0, 12.0}) {
            // Each wave needs a fresh path, otherwise a line would link it to whatever point came
            // before.
            cairo_new_path(cr);
            cairo_arc(cr, cx + 3, cy, r, -0.8, 0.8);
            cairo_stroke(cr);
        }
    } else {
        cairo_move_to(cr, cx + 8, cy - 6);
        cairo_line_to(cr, cx + 18, cy + 6);
        cairo_move_to(cr, cx + 18, cy - 6);
        cairo_line_to(cr, cx + 8, cy + 6);
        cairo_stroke(cr);
    }
}

void note(cairo_t* cr, double cx, double cy, bool on) {
    setColor(cr, hex(0xFFFFFF));
    // The two note heads are centred slightly to the left of the stems, whose feet at cx - 3 and
    // cx + 11 fall just inside the right edge of each head.
    ellipse(cr, cx - 7, cy + 8, 5, 4);
    cairo_fill(cr);
    ellipse(cr, cx + 7, cy + 5, 5, 4);
    cairo_fill(cr);
    // One continuous line makes the left stem, the slanted beam and the right stem, so a single
    // stroke draws the whole upper part.
    cairo_move_to(cr, cx - 3, cy + 8);
    cairo_line_to(cr, cx - 3, cy - 10);
    cairo_line_to(cr, cx + 11, cy - 13);
    cairo_line_to(cr, cx + 11, cy + 5);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The slash goes on last so that it crosses over the note. It is red, unlike the white cross
    // that marks the muted speaker.
    if (!on) {
        cairo_move_to(cr, cx - 14, cy - 14);
        cairo_line_to(cr, cx + 14, cy + 14);
        cairo_set_line_width(cr, 3.5);
        setColor(cr, red);
        cairo_stroke(cr);
    }
}

}  // namespace

// Nothing is drawn here; the calls append entries to out in the order written. As in the other
// art, each callback's coordinates belong to its own box, so a new size needs new coordinates.
void addPeripheryArt(std::vector<Drawing>& out) {
    // Start card extras.
    add(out, "briskoLogo", 160, 50, [](Canvas& c, cairo_t* cr) {
        label(c, "POINT & CLICK", 80, 25, 20, hex(0xFFF6C0), hex(0xFFB52A), outlineBrown, 2.4);
    });
    add(out, "menu_help", 44, 44, [](Canvas& c, cairo_t* cr) {
        // Centre, radius and colour are the same as for menu_back, so the two round buttons match.
        roundButton(c, cr, 22, 21, 20, hex(0xE39A3A));
        label(c, "?", 22, 21, 24, hex(0xFFFFFF), hex(0xFFF0D0), hex(0x6A3A12), 2);
    });
    add(out, "puzzle_frame_pieces", 70, 60, [](Canvas& c, cairo_t* cr) {
        roundRect(cr, 2, 2, 66, 56, 12);
        setColor(cr, hex(0x8A4A22, 0.9));
        cairo_fill(cr);
    });
    add(out, "puzzle_frame_holder", 40, 30, [](Canvas& c, cairo_t* cr) {
        roundRect(cr, 6, 4, 28, 22, 6);
        setLinear(cr, 0, 4, 0, 26, {{0, hex(0xE0E4EA)}, {1, hex(0x8A9098)}});
        cairo_fill(cr);
    });
    add(out, "ribbon_pieces", 60, 64, [](Canvas& c, cairo_t* cr) { ribbon(c, cr, 60, 64, hex(0xD84A3A)); });
    add(out, "ribbon_rotation", 60, 64, [](Canvas& c, cairo_t* cr) { ribbon(c, cr, 60, 64, hex(0x3A8AD8)); });
    add(out, "ribbon_rotation_icon", 30, 30, [](Canvas& c, cairo_t* cr) {
        // curvedArrows takes its colour from the context, so this must come before the call.
        setColor(cr, hex(0xFFFFFF));
        curvedArrows(cr, 15, 15, 9, 3);
    });
    add(out, "sweep_gradient", 40, 64, [](Canvas& c, cairo_t* cr) {
        cairo_rectangle(cr, 0, 0, 40, 64);
        // Transparent at both sides and brightest at x 20, so the band has no visible left or
        // right edge over other art.
        setLinear(cr, 0, 0, 40, 0, {{0, hex(0xFFFFFF, 0)}, {0.5, hex(0xFFFFFF, 0.9)}, {1, hex(0xFFFFFF, 0)}});
        cairo_fill(cr);
    });
    add(out, "friend_popup_bg", 81, 74, [](Canvas& c, cairo_t* cr) { whitePanel(cr, 81, 74, 18); });
    add(out, "puzzle_shape_0", 50, 50, [](Canvas& c, cairo_t* cr) { pieceIcon(c, cr, 12, 13, 26, honey); });
    add(out, "puzzle_shape_1", 50, 50, [](Canvas& c, cairo_t* cr) {
        softShadow(c, kPxPerPt, [](cairo_t* t) { roundRect(t, 10, 10, 30, 30, 4); }, 0, 1.5, 2, hex(0x1A0A02, 0.4));
        roundRect(cr, 10, 10, 30, 30, 4);
        setLinear(cr, 0, 10, 0, 40, {{0, honeyLight}, {1, goldDeep}});
        cairo_fill(cr);
    });
    add(out, "piece_selector_arrow", 30, 40, [](Canvas& c, cairo_t* cr) {
        cairo_move_to(cr, 7, 5);
        cairo_line_to(cr, 25, 20);
        cairo_line_to(cr, 7, 35);
        cairo_close_path(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 4);
        setColor(cr, hex(0x8A3A12));
        // The outline goes under the fill. The gradient then covers the inner half of the 4-unit
        // line, leaving 2 units of brown outside the triangle, with its corners softened by the
        // round join.
        cairo_stroke_preserve(cr);
        setLinear(cr, 0, 5, 0, 35, {{0, hex(0xFFD27A)}, {1, hex(0xE08A2A)}});
        cairo_fill(cr);
    });

    // Dashboard and helpers.
    add(out, "dashboardPanel", 560, 100, [](Canvas& c, cairo_t* cr) {
        // The plate starts 20 units above the box, so nearly all of the rounding at its top
        // corners falls outside. The panel appears to have a straight top edge and rounded corners
        // at the bottom alone.
        roundRect(cr, 2, -20, 556, 118, 24);
        // The gradient starts at 0, not at the plate's real top of -20, so the full colour range
        // falls within the visible part.
        setLinear(cr, 0, 0, 0, 100, {{0, hex(0x6E4A2E)}, {1, hex(0x3E2A1C)}});
        cairo_fill(cr);
    });
    add(out, "dashboardPanelButton", 90, 36, [](Canvas& c, cairo_t* cr) {
        // The same trick as dashboardPanel, with the top 10 units outside the box. The shared
        // colours make the tab look like part of the panel.
        roundRect(cr, 2, -10, 86, 44, 14);
        setLinear(cr, 0, 0, 0, 34, {{0, hex(0x6E4A2E)}, {1, hex(0x3E2A1C)}});
        cairo_fill(cr);
    });
    add(out, "dashboardPanelButtonArrow", 24, 16, [](Canvas& c, cairo_t* cr) {
        cairo_move_to(cr, 3, 3);
        cairo_line_to(cr, 21, 3);
        cairo_line_to(cr, 12, 13);
        cairo_close_path(cr);
        setColor(cr, hex(0xFFE0A0));
        cairo_fill(cr);
    });
    add(out, "powerup_bgs", 240, 80, [](Canvas& c, cairo_t* cr) {
        roundRect(cr, 2, 2, 236, 76, 36);
        setColor(cr, hex(0x2A1A10, 0.7));
        cairo_fill(cr);
    });
    add(out, "edges_placeholder", 60, 60, [](Canvas& c, cairo_t* cr) {
        circle(cr, 30, 30, 27);
        setColor(cr, hex(0x9A9A9A));
        cairo_fill(cr);
    });
    add(out, "pu_base", 66, 66, [](Canvas& c, cairo_t* cr) {
        // The shadow circle has the same radius as the base but is centred one unit lower, so it
        // shows mostly along the bottom.
        softShadow(c, kPxPerPt, [](cairo_t* t) { circle(t, 33, 34, 31); }, 0, 1.5, 2, hex(0x0A0402, 0.5));
        circle(cr, 33, 33, 31);
        setLinear(cr, 0, 2, 0, 64, {{0, hex(0xC9935A)}, {1, hex(0x5A3A22)}});
        cairo_fill(cr);
    });
    add(out, "show_all_button", 60, 60, [](Canvas& c, cairo_t* cr) { roundButton(c, cr, 30, 29, 27, red); });
    add(out, "showPreviewIcon", 40, 40, [](Canvas& c, cairo_t* cr) {
        ellipse(cr, 20, 20, 16, 10);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        circle(cr, 20, 20, 6);
        setColor(cr, hex(0x3A2A20));
        cairo_fill(cr);
    });
    // The purple and yellow pieces use the same box and the same numbers and differ in colour
    // alone, so one can replace the other without shifting.
    add(out, "pu_magnet_purplePiece", 40, 40, [](Canvas& c, cairo_t* cr) { pieceIcon(c, cr, 8, 12, 22, purple); });
    add(out, "pu_magnet_yellowPiece", 40, 40, [](Canvas& c, cairo_t* cr) { pieceIcon(c, cr, 8, 12, 22, yellow); });
    add(out, "pu_edge_piece", 44, 44, [](Canvas& c, cairo_t* cr) { pieceIcon(c, cr, 8, 12, 26, green); });
    add(out, "pu_edge_piece_edge", 44, 44, [](Canvas& c, cairo_t* cr) {
        // The line runs from (8, 12) to (8, 38), matching the 8, 12 and 26 given to pieceIcon for
        // pu_edge_piece. Both boxes are 44 by 44, so the two images line up when placed at the
        // same spot; change them together.
        cairo_move_to(cr, 8, 12);
        cairo_line_to(cr, 8, 38);
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, hex(0xFFFFA0));
        cairo_stroke(cr);
    });
    add(out, "pu_rotate_icon", 40, 40, [](Canvas& c, cairo_t* cr) {
        setColor(cr, hex(0xFFFFFF));
        curvedArrows(cr, 20, 20, 12, 4);
    });
    add(out, "comboTimer_bg", 84, 84, [](Canvas& c, cairo_t* cr) {
        circle(cr, 42, 42, 40);
        setColor(cr, hex(0x2A1A10, 0.8));
        cairo_fill(cr);
    });
    add(out, "comboTimer_bar", 84, 84, [](Canvas& c, cairo_t* cr) {
        // A ring from radius 32 to 40, made from two circles running in opposite directions so
        // that the default winding rule leaves the middle empty. The outer radius equals that of
        // the comboTimer_bg disc, so the bar lies along its rim.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 42, 42, 40, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 42, 42, 32, 2 * M_PI, 0);
        setColor(cr, honey);
        cairo_fill(cr);
    });
    add(out, "dailyChampTimer", 140, 96, [](Canvas& c, cairo_t* cr) { paperPanel(c, cr, 2, 2, 136, 92, 16, 5); });
    add(out, "puzzle_progress_bg", 360, 32, [](Canvas& c, cairo_t* cr) {
        roundRect(cr, 1, 1, 358, 30, 4);
        setLinear(cr, 0, 1, 0, 31, {{0, hex(0x1E120A)}, {1, hex(0x4A3020)}});
        cairo_fill(cr);
    });
    add(out, "puzzle_progress_bar", 354, 28, [](Canvas& c, cairo_t* cr) {
        // The bar is 6 narrower and 4 lower than the background's 360 by 32 box. Centred on it,
        // the bar leaves 2 units of the dark track showing at each end and 1 above and below.
        roundRect(cr, 0, 0, 354, 28, 4);
        setLinear(cr, 0, 0, 0, 28, {{0, hex(0xFFE08A)}, {1, hex(0xE8961E)}});
        cairo_fill(cr);
    });
    add(out, "show_puzzle_bg", 120, 170, [](Canvas& c, cairo_t* cr) { paperPanel(c, cr, 2, 2, 116, 166, 12, 6); });
    add(out, "show_puzzle_zoom_icon", 36, 36, [](Canvas& c, cairo_t* cr) {
        roundButton(c, cr, 18, 17, 16, blue);
        circle(cr, 16, 15, 6);
        cairo_set_line_width(cr, 2.5);
        setColor(cr, hex(0xFFFFFF));
        cairo_stroke(cr);
        // The handle starts at (20, 19), practically on the lens rim, since 6 units along the
        // diagonal from (16, 15) reaches about (20.2, 19.2). Line width and colour carry over from
        // the lens.
        cairo_move_to(cr, 20, 19);
        cairo_line_to(cr, 26, 25);
        cairo_stroke(cr);
    });
    add(out, "timer_mahog", 90, 90, [](Canvas& c, cairo_t* cr) {
        circle(cr, 45, 45, 43);
        setLinear(cr, 0, 2, 0, 88, {{0, hex(0xB57A44)}, {1, hex(0x4A2F1E)}});
        cairo_fill(cr);
        // The face of radius 35 on a disc of 43 leaves a wooden rim 8 units wide.
        circle(cr, 45, 45, 35);
        setColor(cr, cream);
        cairo_fill(cr);
    });

    // Lobby decorations.
    add(out, "logo", 300, 90, [](Canvas& c, cairo_t* cr) {
        label(c, "Fennowick", 150, 45, 52, hex(0xFFF4C8), hex(0xF5A623), outlineBrown, 4);
    });
    add(out, "oneTimeOfferButton", 80, 80, [](Canvas& c, cairo_t* cr) {
        roundButton(c, cr, 40, 39, 36, pink);
        label(c, "OFFER", 40, 40, 15, hex(0xFFFFFF), hex(0xFFE8F0), hex(0x6A1030), 1.6);
    });
    add(out, "lobby_freeCoins", 118, 60, [](Canvas& c, cairo_t* cr) {
        // The coin takes up the left end of the plate, from x 10 to 46, and the rest stays plain.
        glossyPlate(c, cr, 2, 2, 114, 54, 24, green);
        coin(c, cr, 28, 27, 18);
    });
    add(out, "invite_friends_text", 64, 24, [](Canvas& c, cairo_t* cr) {
        label(c, "INVITE", 32, 12, 16, hex(0xFFFFFF), hex(0xE0F0FF), hex(0x103A6A), 1.8);
    });
    add(out, "buy_coins", 136, 60, [](Canvas& c, cairo_t* cr) {
        glossyPlate(c, cr, 10, 3, 116, 53, 25, orange);
        label(c, "MORE", 68, 27, 20, hex(0xFFFFFF), hex(0xFFF0D0), hex(0x6A3A10), 2);
    });

    // Offers.
    add(out, "welcomeOffer", 720, 480, [](Canvas& c, cairo_t* cr) {
        // The panel covers x 40 to 680 and y 40 to 440, leaving a margin of 40 around it. The
        // title and coins are placed about its middle, x 360, with the coins 130 to either side.
        paperPanel(c, cr, 40, 40, 640, 400, 40, 14);
        label(c, "WELCOME OFFER", 360, 90, 44, hex(0xFFF4C8), hex(0xF5A623), outlineBrown, 3.5);
        coin(c, cr, 230, 260, 70);
        coin(c, cr, 490, 260, 70);
    });
    add(out, "removeAdsBanner", 160, 50, [](Canvas& c, cairo_t* cr) {
        glossyPlate(c, cr, 2, 2, 156, 46, 12, red);
        label(c, "NO ADS", 80, 23, 22, hex(0xFFFFFF), hex(0xFFE0E0), hex(0x6A1010), 2);
    });
    add(out, "specialOffer_bg", 300, 300, [](Canvas& c, cairo_t* cr) {
        paperPanel(c, cr, 10, 10, 280, 280, 30, 10);
        coin(c, cr, 150, 150, 50);
    });
    add(out, "specialOffer_bg3", 320, 300, [](Canvas& c, cairo_t* cr) {
        paperPanel(c, cr, 10, 10, 300, 280, 30, 10);
        coin(c, cr, 148, 140, 46);
    });
    add(out, "daily_title", 400, 120, [](Canvas& c, cairo_t* cr) {
        glossyPlate(c, cr, 10, 10, 380, 100, 30, red);
        label(c, "SALE", 200, 55, 48, hex(0xFFFFFF), hex(0xFFE0C0), hex(0x6A1010), 3.5);
    });
    add(out, "helper_shop_pack_bg", 106, 150, [](Canvas& c, cairo_t* cr) { paperPanel(c, cr, 2, 2, 102, 146, 14, 5); });
    add(out, "dailyVideoAdButton", 130, 60, [](Canvas& c, cairo_t* cr) {
        glossyPlate(c, cr, 2, 2, 126, 56, 24, green);
        // The camera body is 22 by 17 and its right edge is at x 38. The lens begins there at y
        // 26.5, the middle of the body's height, and uses the white already set, since filling
        // does not reset the colour.
        roundRect(cr, 16, 18, 22, 17, 4);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
        cairo_move_to(cr, 38, 26.5);
        cairo_line_to(cr, 46, 20);
        cairo_line_to(cr, 46, 33);
        cairo_close_path(cr);
        cairo_fill(cr);
    });

    // Settings menu and tutorial.
    add(out, "menu_bg", 60, 74, [](Canvas& c, cairo_t* cr) { whitePanel(cr, 60, 74, 28); });
    add(out, "menu_open", 50, 50, [](Canvas& c, cairo_t* cr) {
        // The button has to come before the icon, which is painted over it. The other menu buttons
        // follow the same order.
        iconButton(c, cr, 50, hex(0xE39A3A));
        setColor(cr, hex(0xFFFFFF));
        for (int i = 0; i < 3; ++i) {
            // Three bars 7 apart, at y 15, 22 and 29, each 4 high. Together they span 15 to 33,
            // which centres them on the button's middle at y 24.
            roundRect(cr, 14, 15 + i * 7, 22, 4, 2);
            cairo_fill(cr);
        }
    });
    add(out, "menu_close", 50, 50, [](Canvas& c, cairo_t* cr) {
        iconButton(c, cr, 50, hex(0xE39A3A));
        // Both strokes cross at (25, 24), the centre that iconButton gives a 50-unit button.
        cairo_move_to(cr, 17, 16);
        cairo_line_to(cr, 33, 32);
        cairo_move_to(cr, 33, 16);
        cairo_line_to(cr, 17, 32);
        cairo_set_line_width(cr, 4.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, hex(0xFFFFFF));
        cairo_stroke(cr);
    });
    add(out, "menu_fs", 50, 50, [](Canvas& c, cairo_t* cr) {
        iconButton(c, cr, 50, hex(0xE39A3A));
        // The rectangle spans 14 to 36 and 14 to 34, so it too is centred on (25, 24).
        roundRect(cr, 14, 14, 22, 20, 3);
        cairo_set_line_width(cr, 3.5);
        setColor(cr, hex(0xFFFFFF));
        cairo_stroke(cr);
    });
    add(out, "menu_sound", 50, 50, [](Canvas& c, cairo_t* cr) {
        iconButton(c, cr, 50, hex(0xE39A3A));
        // The speaker is drawn left of the button's middle because the waves extend further right
        // than the cone does left. At cx 22 the icon covers about 12 to 37.
        speaker(cr, 22, 24, true);
    });
    add(out, "menu_sound_off", 50, 50, [](Canvas& c, cairo_t* cr) {
        iconButton(c, cr, 50, hex(0xE39A3A));
        // The cross reaches 3 units further out than the waves, so the speaker moves another 2 to
        // the left to keep the icon balanced, covering about 10 to 38.
        speaker(cr, 20, 24, false);
    });
    add(out, "menu_music", 50, 50, [](Canvas& c, cairo_t* cr) {
        iconButton(c, cr, 50, hex(0xE39A3A));
        note(cr, 25, 24, true);
    });
    add(out, "menu_music_off", 50, 50, [](Canvas& c, cairo_t* cr) {
        iconButton(c, cr, 50, hex(0xE39A3A));
        note(cr, 25, 24, false);
    });
    add(out, "tooltipBG", 38, 40, [](Canvas& c, cairo_t* cr) {
        roundRect(cr, 1, 1, 36, 38, 12);
        setColor(cr, hex(0xFFF4DF));
        // The fill comes before the stroke here, so the full 1.5-unit border stays visible, half
        // of it on the panel and half outside. The 1-unit inset leaves room for the outer half.
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, hex(0xA07848));
        cairo_stroke(cr);
    });
    add(out, "tutorial_arrow", 60, 40, [](Canvas& c, cairo_t* cr) {
        arrowPath(cr, 30, 20, 54, 34);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(cr, 3.5);
        setColor(cr, hex(0x8A3A12));
        // The outline is stroked first and the fill then hides its inner half, so 1.75 of the 3.5
        // units remain visible around the arrow.
        cairo_stroke_preserve(cr);
        setLinear(cr, 0, 3, 0, 37, {{0, hex(0xFFE08A)}, {1, hex(0xF09A2A)}});
        cairo_fill(cr);
    });
    // The panel is 6 smaller than the box in both directions, which leaves a margin of 3 on each
    // side.
    add(out, "tutorial_text_bg", 147, 224, [](Canvas& c, cairo_t* cr) { paperPanel(c, cr, 3, 3, 141, 218, 26, 8); });
}

}  // namespace art
