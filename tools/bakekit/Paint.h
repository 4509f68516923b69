#pragma once
// Drawing helpers shared by the bake tools: colours, gradients, rounded shapes, stars, soft shadows and
// outlined text through FreeType faces. Every helper draws on a cairo context in its current units.
#include "Canvas.h"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>

namespace bake {

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

// 0xRRGGBB with an alpha.
Rgba hex(uint32_t rgb, double a = 1.0);
// Mixes two colours: t = 0 gives a, t = 1 gives b.
Rgba mix(const Rgba& a, const Rgba& b, double t);
Rgba lighter(const Rgba& c, double t);
Rgba darker(const Rgba& c, double t);

void setColor(cairo_t* cr, const Rgba& c);
using Stops = std::initializer_list<std::pair<double, Rgba>>;
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops);
void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Stops stops);
void setRadial2(cairo_t* cr, double cx0, double cy0, double r0, double cx1, double cy1, double r1, Stops stops);

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0,
          double roundness = 0);
void circle(cairo_t* cr, double cx, double cy, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);

// Draws `shape` (a path builder) filled with `color`, blurred by `blur` units, offset by (dx, dy),
// under whatever is drawn next. Works in the context's current user units.
void softShadow(Canvas& canvas, double unitsToPx, const std::function<void(cairo_t*)>& shape, double dx,
                double dy, double blur, const Rgba& color);
// A soft glow: the shape blurred and painted with the given colour (additive-looking halo).
void glow(Canvas& canvas, double unitsToPx, const std::function<void(cairo_t*)>& shape, double blur,
          const Rgba& color);

// A loaded font face usable by cairo; faces are cached by file for the whole run.
cairo_font_face_t* fontFace(const std::string& file);
const std::string& roundedBold();  // the rounded display face
const std::string& sansBold();     // the plain bold face for numbers and small print

struct TextLook {
    std::string face;
    double size = 20;
    Rgba top = hex(0xFFFFFF);
    Rgba bottom = hex(0xFFFFFF);
    Rgba outline = hex(0x000000, 0);
    double outlineWidth = 0;
    Rgba shadow = hex(0x000000, 0);
    double shadowDy = 0;
    double shadowBlur = 0;
    double letterSpacing = 0;
};
// Width and height of a line of text in a look.
std::pair<double, double> measureText(const TextLook& look, const std::string& text);
// Draws a line of text centred on (cx, cy) (the centre of its ink box).
void drawText(Canvas& canvas, double unitsToPx, const TextLook& look, const std::string& text, double cx,
              double cy);
// Builds the path of a line of text centred on (cx, cy).
void textPath(cairo_t* cr, const TextLook& look, const std::string& text, double cx, double cy);

}  // namespace bake
