// Level-screen, completion, lobby and start-card art: the piece pedestal, the score gauge and its stars,
// the praise badges, the coin counter, the level bar and the picture frame.
#include "Art.h"
#include "Style.h"

#include <cmath>

namespace art {

using namespace bake;
using namespace style;

namespace {

// Stores fn in the list without calling it. It can run long after the registering function has
// returned, so a callback must capture what it needs by value and never refer to a local of
// addHudArt.
void add(std::vector<Drawing>& out, const char* name, double w, double h, Page page,
         std::function<void(Canvas&, cairo_t*)> fn) {
    out.push_back(Drawing{name, w, h, page, std::move(fn)});
}

// A ring band between two radii with a vertical gradient.
void ring(cairo_t* cr, double cx, double cy, double r0, double r1) {
    // Starting a sub path keeps cairo_arc from drawing a straight line from the previous current
    // point to the start of the circle. Without it, a seam would cross the band.
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r1, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    // The inner circle runs the opposite way, so under cairo's default winding rule the two turns
    // cancel to zero inside r0 and the middle stays unpainted. The band is left as a path; the
    // caller chooses the paint and fills it.
    cairo_arc_negative(cr, cx, cy, r0, 2 * M_PI, 0);
}

// A praise badge: a fat honey ribbon plate with a word.
void praiseBadge(Canvas& c, cairo_t* cr, const char* word, const Rgba& base) {
    // The numbers in this function assume the 280 by 72 box that both praise entries register, so
    // a badge of another size would need new ones. The shadow has to come first because everything
    // after it is painted on top.
    softShadow(c, kPxPerPt, [](cairo_t* t) { roundRect(t, 10, 8, 260, 56, 28); }, 0, 3, 3, hex(0x1A0A02, 0.5));
    // Ribbon tails.
    for (int side = 0; side < 2; ++side) {
        // The second tail mirrors the first. Side 0 runs from x 0 to 34 with its notch at 12, and
        // side 1 runs from 280 back to 246 with its notch at 268. The plate painted next starts at
        // 16 and ends at 264, so it hides the inner ends of both tails.
        double sx = side == 0 ? 0 : 280;
        double dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, sx, 22);
        cairo_line_to(cr, sx + dir * 34, 22);
        cairo_line_to(cr, sx + dir * 34, 62);
        cairo_line_to(cr, sx, 62);
        cairo_line_to(cr, sx + dir * 12, 42);
        cairo_close_path(cr);
        setColor(cr, darker(base, 0.35));
        cairo_fill(cr);
    }
    roundRect(cr, 16, 6, 248, 56, 26);
    setLinear(cr, 0, 6, 0, 62, {{0, lighter(base, 0.45)}, {0.5, base}, {1, darker(base, 0.2)}});
    // Keeping the path lets the stroke below outline the same plate. A plain cairo_fill would
    // clear it and leave nothing to stroke.
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, darker(base, 0.55));
    cairo_stroke(cr);
    // A translucent gloss over the top of the plate, inset 14 from each side. It is painted before
    // the word so that it does not dull the letters.
    roundRect(cr, 30, 10, 220, 20, 10);
    setColor(cr, hex(0xFFFFFF, 0.3));
    cairo_fill(cr);
    label(c, word, 140, 35, 38, hex(0xFFFFFF), hex(0xFFE6A8), outlineBrown, 3.2, 2);
}

}  // namespace

// Each callback draws in its own box with the origin at the top left and y growing downwards,
// using the same units as the width and height given to add. Changing a box size therefore does
// not rescale the art inside it.
void addHudArt(std::vector<Drawing>& out) {
    add(out, "briskoPieceBase", 120, 120, Page::First, [](Canvas& c, cairo_t* cr) {
        // The shadow shape reaches down to y 118 while the disc ends at 117, so it shows mainly at
        // the foot of the pedestal.
        softShadow(c, kPxPerPt, [](cairo_t* t) { ellipse(t, 60, 64, 56, 54); }, 0, 2, 3, hex(0x0A0402, 0.55));
        circle(cr, 60, 60, 57);
        setLinear(cr, 0, 3, 0, 117, {{0, hex(0xC98B4E)}, {0.5, hex(0x8A5A34)}, {1, hex(0x4A2F1E)}});
        cairo_fill(cr);
        // This gradient is dark at the top and light at the bottom, the reverse of the rim above.
        // That reversal makes the middle look sunken instead of raised.
        circle(cr, 60, 60, 50);
        setLinear(cr, 0, 10, 0, 110, {{0, hex(0x2A1A10)}, {1, hex(0x5A3E2A)}});
        cairo_fill(cr);
        // The floor is centred one unit lower than the recess of radius 50. It leaves 4 units of
        // dark wall at the top (10 to 14) and 2 at the bottom (108 to 110), which deepens the
        // hollow.
        circle(cr, 60, 61, 47);
        setRadial2(cr, 60, 52, 4, 60, 60, 48, {{0, hex(0x6E5038)}, {1, hex(0x3E2B1D)}});
        cairo_fill(cr);
        // Soft honey light in the recess.
        circle(cr, 60, 60, 47);
        setRadial(cr, 60, 58, 0, 47, {{0, hex(0xFFC870, 0.18)}, {1, hex(0xFFC870, 0)}});
        cairo_fill(cr);
        // The bright edge ends at radius 57, the same as the disc, so it lights the rim without
        // enlarging the outline.
        ring(cr, 60, 60, 55, 57);
        setColor(cr, hex(0xF0C27C, 0.6));
        cairo_fill(cr);
    });

    add(out, "scoreBarBG", 84, 84, Page::First, [](Canvas& c, cairo_t* cr) {
        softShadow(c, kPxPerPt, [](cairo_t* t) { circle(t, 42, 43, 39); }, 0, 1, 2, hex(0x0A0402, 0.6));
        circle(cr, 42, 42, 40);
        setLinear(cr, 0, 2, 0, 82, {{0, hex(0xB57A44)}, {1, hex(0x4A2F1E)}});
        cairo_fill(cr);
        // The dark groove runs from radius 26 to 36. The scoreBarNew band, 27.5 to 35.5, fits
        // inside it when both share a centre, so change the two sets of radii together.
        ring(cr, 42, 42, 26, 36);
        setColor(cr, hex(0x1F130B));
        cairo_fill(cr);
        // Radius 25 stops one unit short of the groove, leaving a thin line of the outer disc's
        // wood visible between groove and hub.
        circle(cr, 42, 42, 25);
        setRadial2(cr, 38, 36, 2, 42, 42, 26, {{0, hex(0x8A6040)}, {1, hex(0x4A3020)}});
        cairo_fill(cr);
    });

    add(out, "scoreBarNew", 72, 72, Page::First, [](Canvas& c, cairo_t* cr) {
        ring(cr, 36, 36, 27.5, 35.5);
        // The gradient uses the same two radii as the band, so its stops are fractions of the
        // 8-unit width. The brightest stop, 0.45, falls at 27.5 + 0.45 * 8 = 31.1, where the pale
        // highlight ring below begins.
        setRadial(cr, 36, 36, 27.5, 35.5, {{0, hex(0xE08A18)}, {0.45, hex(0xFFD45A)}, {1, hex(0xF0A22A)}});
        cairo_fill(cr);
        ring(cr, 36, 36, 31, 33);
        setColor(cr, hex(0xFFF3C0, 0.55));
        cairo_fill(cr);
    });

    add(out, "comboTimerNew", 84, 84, Page::Second, [](Canvas& c, cairo_t* cr) {
        // The gradient spans the band from 34 to 41, which puts the palest blue at 37.5, halfway
        // across, and gives the ring a rounded look.
        ring(cr, 42, 42, 34, 41);
        setRadial(cr, 42, 42, 34, 41, {{0, hex(0x4AA0E0)}, {0.5, hex(0xA8E0FF)}, {1, hex(0x3A86C8)}});
        cairo_fill(cr);
    });

    add(out, "timer_stopper", 12, 36, Page::First, [](Canvas& c, cairo_t* cr) {
        // The glow is laid down first and the sharp bar covers its middle. The bar spans x 3.5 to
        // 8.5, leaving 3.5 units on each side of the 12-wide box for the glow to spread.
        glow(c, kPxPerPt, [](cairo_t* t) { roundRect(t, 3, 3, 6, 30, 3); }, 2.5, hex(0xFFE08A, 0.9));
        roundRect(cr, 3.5, 4, 5, 28, 2.5);
        setLinear(cr, 3, 0, 9, 0, {{0, hex(0xFFE9A8)}, {0.5, hex(0xFFFFFF)}, {1, hex(0xFFE9A8)}});
        cairo_fill(cr);
    });

    const Rgba starTops[3] = {hex(0xFFE6A0), hex(0xFFF0A0), hex(0xFFFBD8)};
    const Rgba starBottoms[3] = {hex(0xD8862A), hex(0xF2A91E), hex(0xFFC21C)};
    for (int i = 0; i < 3; ++i) {
        // The published names count from 1 while the colour arrays count from 0, so timer_star_1
        // takes element 0.
        std::string name = "timer_star_" + std::to_string(i + 1);
        Rgba top = starTops[i], bottom = starBottoms[i];
        // The glow grows with the star: 0.25, 0.55 and 0.85. A fourth star on the same formula
        // would pass 1.
        double glowA = 0.25 + 0.3 * i;
        // Colours and glow are captured by value because top, bottom and glowA end with each loop
        // pass, before the stored callback is run.
        add(out, name.c_str(), 40, 40, Page::First, [top, bottom, glowA](Canvas& c, cairo_t* cr) {
            goldStar(c, cr, 20, 21, 16, top, bottom, 1.2, glowA);
        });
    }

    add(out, "menu_back", 44, 44, Page::First, [](Canvas& c, cairo_t* cr) {
        roundButton(c, cr, 22, 21, 20, hex(0xE39A3A));
        cairo_save(cr);
        cairo_translate(cr, 22, 21);
        // Flipping x around the button centre mirrors the arrow. The translation must come before
        // the scale so that the flip happens about (22, 21) and not about the box corner.
        cairo_scale(cr, -1, 1);
        arrowPath(cr, 1, 0, 22, 20);
        // Cairo keeps the current path through a restore, and its points were already transformed
        // when they were added. The mirrored arrow survives while the drawing state returns to
        // normal.
        cairo_restore(cr);
        cairo_set_line_width(cr, 3);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        setColor(cr, hex(0x6A3A12));
        // The outline is stroked before the fill. The white then covers the inner half of the
        // 3-unit line, leaving 1.5 units of brown around an arrow of full size.
        cairo_stroke_preserve(cr);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill(cr);
    });

    add(out, "complete_rays", 300, 300, Page::Second, [](Canvas& c, cairo_t* cr) {
        const int rays = 16;
        for (int i = 0; i < rays; ++i) {
            double a = i * 2 * M_PI / rays;
            // Half the angle of one ray. With 16 rays the spacing is 22.5 degrees, and 0.62 makes
            // each ray about 14 degrees wide with about 8.5 degrees clear between neighbours.
            double w = M_PI / rays * 0.62;
            cairo_move_to(cr, 150, 150);
            cairo_arc(cr, 150, 150, 150, a - w, a + w);
            cairo_close_path(cr);
        }
        // The wedges form one path and are filled in a single pass, so one gradient covers them.
        // Its alpha reaches 0 at radius 150, which lets the rays fade out before the box edge
        // instead of being cut off.
        setRadial(cr, 150, 150, 0, 150,
                  {{0, hex(0xFFFBE8, 0.95)}, {0.3, hex(0xFFF2C8, 0.7)}, {0.75, hex(0xFFE8A8, 0.25)}, {1, hex(0xFFE8A8, 0)}});
        cairo_fill(cr);
        circle(cr, 150, 150, 60);
        setRadial(cr, 150, 150, 0, 60, {{0, hex(0xFFFFFF, 0.6)}, {1, hex(0xFFFFFF, 0)}});
        cairo_fill(cr);
    });

    add(out, "complete_great", 280, 72, Page::First,
        [](Canvas& c, cairo_t* cr) { praiseBadge(c, cr, "GREAT", hex(0xF5A21E)); });
    add(out, "complete_job", 280, 72, Page::First,
        [](Canvas& c, cairo_t* cr) { praiseBadge(c, cr, "JOB!", hex(0xE8607E)); });

    add(out, "complete_checkmark", 110, 100, Page::First, [](Canvas& c, cairo_t* cr) {
        // The tick is kept as a lambda because cairo_stroke consumes the path, and the shadow, rim
        // and face each need it again. Moving a point here moves those three together.
        auto path = [](cairo_t* t) {
            cairo_move_to(t, 14, 54);
            cairo_line_to(t, 42, 80);
            cairo_line_to(t, 96, 18);
        };
        softShadow(c, kPxPerPt, [&](cairo_t* t) {
            path(t);
            cairo_set_line_width(t, 24);
            cairo_set_line_cap(t, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(t, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(t);
        }, 0, 3, 3, hex(0x0A2A04, 0.5));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        path(cr);
        cairo_set_line_width(cr, 22);
        setColor(cr, hex(0x2E6A18));
        cairo_stroke(cr);
        path(cr);
        // The same line stroked 16 wide over 22 leaves a dark green rim 3 units wide on each side.
        cairo_set_line_width(cr, 16);
        setLinear(cr, 0, 18, 0, 80, {{0, hex(0xB8F07A)}, {1, hex(0x4EA82A)}});
        cairo_stroke(cr);
        // The gloss follows the tick about 5 units above its centre line near the corner, so it
        // lies on the upper side of the green. It is two separate segments, which leaves a small
        // break at the bend.
        cairo_move_to(cr, 18, 53);
        cairo_line_to(cr, 41, 74);
        cairo_move_to(cr, 46, 70);
        cairo_line_to(cr, 92, 19);
        cairo_set_line_width(cr, 4);
        setColor(cr, hex(0xFFFFFF, 0.45));
        cairo_stroke(cr);
    });

    // Wide enough that the plus sign, placed 6 in from the plate's right end, clears a four-digit
    // balance in the value text (90 wide at x 44) instead of covering its last digit.
    add(out, "counter_coins", 152, 48, Page::First, [](Canvas& c, cairo_t* cr) {
        softShadow(c, kPxPerPt, [](cairo_t* t) { roundRect(t, 14, 6, 134, 38, 19); }, 0, 2, 2.5, hex(0x0A0402, 0.5));
        roundRect(cr, 14, 6, 134, 38, 19);
        setLinear(cr, 0, 6, 0, 44, {{0, hex(0x8A5E3A)}, {1, hex(0x4A301E)}});
        cairo_fill(cr);
        roundRect(cr, 40, 10, 96, 30, 15);
        setLinear(cr, 0, 10, 0, 40, {{0, hex(0x1E120A)}, {1, hex(0x3A2616)}});
        cairo_fill(cr);
        // The outline is inset by 0.75, half its line width, so its outer edge lands exactly on
        // the edge of the plate.
        roundRect(cr, 14.75, 6.75, 132.5, 36.5, 18.25);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, hex(0xE0B070, 0.7));
        cairo_stroke(cr);
        // Painted last: the coin spans x 3 to 45 and must cover the left ends of both the plate
        // and the dark value field, which starts at 40.
        coin(c, cr, 24, 24, 21);
    });

    add(out, "counter_plus", 30, 30, Page::First, [](Canvas& c, cairo_t* cr) {
        roundButton(c, cr, 15, 14.5, 13.5, green);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, 15, 8);
        cairo_line_to(cr, 15, 21);
        cairo_move_to(cr, 8.5, 14.5);
        cairo_line_to(cr, 21.5, 14.5);
        cairo_set_line_width(cr, 5.5);
        setColor(cr, hex(0x2A5A12));
        // Preserving the path lets the white stroke reuse both bars of the plus. White at 3.6 over
        // green at 5.5 leaves an outline of just under one unit.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 3.6);
        setColor(cr, hex(0xFFFFFF));
        cairo_stroke(cr);
    });

    // One drawing registered under two names. It captures nothing, and each add call receives its
    // own copy, so the entries look alike but do not depend on each other.
    auto levelTrack = [](Canvas& c, cairo_t* cr) {
        softShadow(c, kPxPerPt, [](cairo_t* t) { roundRect(t, 1, 3, 126, 35, 17.5); }, 0, 1.5, 2, hex(0x0A0402, 0.5));
        roundRect(cr, 1, 3, 126, 35, 17.5);
        setLinear(cr, 0, 3, 0, 38, {{0, hex(0x8A5E3A)}, {1, hex(0x4A301E)}});
        cairo_fill(cr);
        // This well is 118 by 29, the exact size of levelBar, so a full bar placed at (3, 6) fills
        // it. Resize one and the other must follow.
        roundRect(cr, 3, 6, 118, 29, 14.5);
        setLinear(cr, 0, 6, 0, 35, {{0, hex(0x140C06)}, {1, hex(0x3A2616)}});
        cairo_fill(cr);
        // A round seat for the level star at the right end.
        circle(cr, 125, 20.5, 14.8);
        setLinear(cr, 0, 1, 0, 40, {{0, hex(0xC9935A)}, {1, hex(0x5A3A22)}});
        cairo_fill(cr);
        // The seat covers the right end of the well, from x 110.2 to 121, so the last part of a
        // full bar runs under the seat's position.
        circle(cr, 125, 20.5, 12);
        setColor(cr, hex(0x2A1A10));
        cairo_fill(cr);
    };
    add(out, "levelBarBg", 140, 41, Page::First, levelTrack);
    add(out, "levelBarBg_game", 140, 41, Page::First, levelTrack);

    add(out, "levelBar", 118, 29, Page::First, [](Canvas& c, cairo_t* cr) {
        // The bar fills its box edge to edge with no shadow or margin, so the image size is the
        // bar size. The radius is half the height, which makes the ends round.
        roundRect(cr, 0, 0, 118, 29, 14.5);
        setLinear(cr, 0, 0, 0, 29, {{0, hex(0xC8F58A)}, {0.5, hex(0x7CCB3E)}, {1, hex(0x4A9A22)}});
        cairo_fill(cr);
        roundRect(cr, 6, 3, 106, 9, 4.5);
        setColor(cr, hex(0xFFFFFF, 0.35));
        cairo_fill(cr);
    });

    add(out, "bar_tip", 8, 29, Page::First, [](Canvas& c, cairo_t* cr) {
        // As tall as levelBar. It is fully transparent at the left so that it melts into the bar,
        // and brightest at 0.55 * 8 = 4.4.
        cairo_rectangle(cr, 0, 0, 8, 29);
        setLinear(cr, 0, 0, 8, 0, {{0, hex(0xFFFFFF, 0)}, {0.55, hex(0xFFFFFF, 0.9)}, {1, hex(0xFFFFFF, 0.2)}});
        cairo_fill(cr);
    });

    add(out, "big_star", 36, 36, Page::First, [](Canvas& c, cairo_t* cr) {
        // The final 0 is the argument through which the timer stars pass their glow strength.
        goldStar(c, cr, 18, 18.5, 16.5, hex(0xFFF2A8), hex(0xF0A020), 1.0, 0);
    });

    add(out, "puzzle_frame_small", 39, 47, Page::First, [](Canvas& c, cairo_t* cr) {
        // A honey-wood frame 6 points wide with a dark inner lip; the centre stays clear.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // Both rectangles go into one path, and the even-odd rule turns the inner one into a hole
        // whichever way they wind. The hole is 27 by 35, starting at (6, 6).
        roundRect(cr, 0, 0, 39, 47, 7);
        roundRect(cr, 6, 6, 27, 35, 3);
        setLinear(cr, 0, 0, 39, 47, {{0, hex(0xF6C46A)}, {0.5, hex(0xD08A36)}, {1, hex(0x9A5E24)}});
        cairo_fill(cr);
        roundRect(cr, 0.6, 0.6, 37.8, 45.8, 6.4);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, hex(0x5A3212));
        cairo_stroke(cr);
        // The 1.2-wide line centred at 5.4 covers 4.8 to 6, so the lip ends where the hole begins
        // and does not narrow the opening.
        roundRect(cr, 5.4, 5.4, 28.2, 36.2, 3.4);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, hex(0x3A2010));
        cairo_stroke(cr);
        roundRect(cr, 2, 2, 35, 43, 5.5);
        cairo_set_line_width(cr, 0.8);
        setColor(cr, hex(0xFFEAB0, 0.7));
        cairo_stroke(cr);
    });

    add(out, "newPuzzleOverlayTall", 70, 100, Page::First, [](Canvas& c, cairo_t* cr) {
        softShadow(c, kPxPerPt, [](cairo_t* t) { roundRect(t, 4, 4, 62, 96, 14); }, -1, 1, 3, hex(0x0A0402, 0.5));
        // The plate reaches x 70 and y 100, flush with the right and bottom edges of the box;
        // margins remain at the left and top.
        roundRect(cr, 4, 4, 66, 96, 14);
        setLinear(cr, 0, 4, 0, 100, {{0, hex(0xF08A3A, 0.95)}, {1, hex(0xB8501E, 0.95)}});
        cairo_fill(cr);
        roundRect(cr, 8, 8, 58, 88, 10);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, hex(0xFFE0B0, 0.6));
        cairo_stroke(cr);
        pieceIcon(c, cr, 23, 22, 24, hex(0xFFD45A));
    });

    add(out, "playForFreeBtn", 100, 66, Page::First, [](Canvas& c, cairo_t* cr) {
        glossyPlate(c, cr, 2, 2, 96, 60, 22, green);
        // A film camera over the word: the advert plays a video.
        roundRect(cr, 35, 11, 21, 16, 4);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        setColor(cr, hex(0x24560E));
        cairo_stroke(cr);
        // The lens starts at x 56, the right edge of the camera body, so the two shapes join. Its
        // stroke below reuses the 1.4 line width set for the body.
        cairo_move_to(cr, 56, 19);
        cairo_line_to(cr, 65, 12.5);
        cairo_line_to(cr, 65, 25.5);
        cairo_close_path(cr);
        setColor(cr, hex(0xFFFFFF));
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x24560E));
        cairo_stroke(cr);
        label(c, "FREE", 50, 40, 19, hex(0xFFFFFF), hex(0xF2FFE0), hex(0x24560E), 2.2, 1);
    });

    add(out, "timer_pu_rotator", 90, 90, Page::First, [](Canvas& c, cairo_t* cr) {
        const int rays = 12;
        for (int i = 0; i < rays; ++i) {
            double a = i * 2 * M_PI / rays;
            cairo_move_to(cr, 45, 45);
            // Rays are 30 degrees apart and 0.26 radians, about 15 degrees, wide, so light and gap
            // are nearly equal.
            cairo_arc(cr, 45, 45, 45, a - 0.13, a + 0.13);
            cairo_close_path(cr);
        }
        setRadial(cr, 45, 45, 0, 45, {{0, hex(0xFFFFFF, 1)}, {0.4, hex(0xFFF1B8, 0.75)}, {1, hex(0xFFE070, 0)}});
        cairo_fill(cr);
        // A full disc over the rays softens the gaps between them. It also fades to zero at radius
        // 45, so the round edge never shows.
        circle(cr, 45, 45, 45);
        setRadial(cr, 45, 45, 0, 45, {{0, hex(0xFFFFFF, 0.5)}, {0.5, hex(0xFFF0B0, 0.15)}, {1, hex(0xFFF0B0, 0)}});
        cairo_fill(cr);
    });

    add(out, "shop_icon_1", 36, 36, Page::First, [](Canvas& c, cairo_t* cr) { coin(c, cr, 18, 17.5, 15.5); });
}

}  // namespace art
