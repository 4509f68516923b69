#pragma once
// The game's look in one place: the warm wood and honey palette and the recurring parts (coins, stars,
// glossy plates, paper panels, round buttons, piece icons) that the drawings are built from.
#include "Canvas.h"
#include "Paint.h"

#include <string>

namespace style {

using bake::Rgba;

// Palette.
inline const Rgba woodDark = bake::hex(0x1A100B);
inline const Rgba wood = bake::hex(0x473629);
inline const Rgba woodMid = bake::hex(0x513F31);
inline const Rgba woodWarm = bake::hex(0x7A5234);
inline const Rgba caramel = bake::hex(0xB0733C);
inline const Rgba honey = bake::hex(0xF2A93B);
inline const Rgba honeyLight = bake::hex(0xFFD27A);
inline const Rgba cream = bake::hex(0xFFF4DF);
inline const Rgba paper = bake::hex(0xF8E3BE);
inline const Rgba gold = bake::hex(0xFFC93C);
inline const Rgba goldDeep = bake::hex(0xD98A16);
inline const Rgba outlineBrown = bake::hex(0x3B2112);
inline const Rgba pink = bake::hex(0xEC5C86);
inline const Rgba green = bake::hex(0x6CC04A);
inline const Rgba yellow = bake::hex(0xFFD43F);
inline const Rgba blue = bake::hex(0x3E9FE3);
inline const Rgba orange = bake::hex(0xF59A2A);
inline const Rgba red = bake::hex(0xE22B27);
inline const Rgba purple = bake::hex(0x9B5BD6);
inline const Rgba white = bake::hex(0xFFFFFF);

// A gold coin with rim, embossed star and shine.
void coin(bake::Canvas& c, cairo_t* cr, double cx, double cy, double r, bool shadow = true);
// A rounded five-point star; `glowAlpha` adds a soft golden halo.
void goldStar(bake::Canvas& c, cairo_t* cr, double cx, double cy, double r, const Rgba& top, const Rgba& bottom,
              double outline = 0, double glowAlpha = 0);
// A glossy pill or rounded plate: dark lower edge, gradient body, gloss band.
void glossyPlate(bake::Canvas& c, cairo_t* cr, double x, double y, double w, double h, double radius,
                 const Rgba& base, bool shadow = true);
// A glossy round button face.
void roundButton(bake::Canvas& c, cairo_t* cr, double cx, double cy, double r, const Rgba& base);
// A wooden frame around a cream paper panel.
void paperPanel(bake::Canvas& c, cairo_t* cr, double x, double y, double w, double h, double radius,
                double border, bool shadow = true);
// A jigsaw-piece outline (tabs on chosen sides) inside a square of side s at (x, y).
void piecePath(cairo_t* cr, double x, double y, double s, int top, int right, int bottom, int left);
// A glossy coloured jigsaw-piece icon.
void pieceIcon(bake::Canvas& c, cairo_t* cr, double x, double y, double s, const Rgba& base);
// A white glyph-like arrow pointing right, centred on (cx, cy).
void arrowPath(cairo_t* cr, double cx, double cy, double w, double h);
// Text helpers in the game's rounded face.
void label(bake::Canvas& c, const std::string& text, double cx, double cy, double size, const Rgba& top,
           const Rgba& bottom, const Rgba& outline, double outlineWidth, double letterSpacing = 0);

}  // namespace style
