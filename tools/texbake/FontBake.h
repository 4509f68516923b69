#pragma once
// Bakes a bitmap font: renders every glyph of a character set from a FreeType face with the font's
// look (fill gradient, outline, shadow), packs them on one page and writes the descriptor in the
// AngelCode text format. Sizes are texture pixels at 1.5 pixels per design point.
#include "Canvas.h"
#include "Paint.h"

#include <string>
#include <vector>

namespace fonts {

struct Look {
    bake::Rgba top = bake::hex(0xFFFFFF);
    bake::Rgba bottom = bake::hex(0xFFFFFF);
    bake::Rgba outline = bake::hex(0, 0);
    double outlinePx = 0;
    bake::Rgba shadow = bake::hex(0, 0);
    double shadowDy = 0;
    double shadowBlur = 0;
    bool multicolour = false;  // each character takes one of several bright gradients
    bool gloss = false;        // a light band over the upper half of each glyph
};

struct Recipe {
    std::string name;
    std::string face;
    double sizePx = 96;
    std::string chars;
    Look look;
};

struct Baked {
    std::string name;
    bake::Canvas page;
    std::string descriptor;  // the .fnt text
};

// Printable ASCII, space to tilde.
std::string printableAscii();

Baked bake(const Recipe& recipe, const std::string& pageFile);

// The six fonts of the game.
std::vector<Recipe> gameFonts();

}  // namespace fonts
