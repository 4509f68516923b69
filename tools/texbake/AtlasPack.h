#pragma once
// Packs named canvases onto one atlas page with extruded padding and writes the page's description:
// <TextureAtlas imagePath="..."><SubTexture name x y width height/></TextureAtlas>, in texture pixels.
// A trimmed item keeps only the part of its canvas that holds any paint (plus one clear pixel all
// round, so filtered sampling at its edge is the same as before) and carries its whole canvas as a
// frame: frameX and frameY (minus the cut-off left and top), frameWidth and frameHeight.
#include "Canvas.h"

#include <string>
#include <vector>

namespace atlas {

struct Item {
    std::string name;
    bake::Canvas* canvas = nullptr;
    // Cut the clear border off on the page. Only for art drawn as a plain image: stretched (nine- or
    // three-slice) art, fonts and masks need their whole canvas on the page.
    bool trim = false;
};

struct Page {
    bake::Canvas image{1, 1};
    std::string description;
};

// Packs the items on a page 2048 wide and as tall as needed (a power of two up to 4096).
Page pack(const std::vector<Item>& items, const std::string& imageFile, int padding);

}  // namespace atlas
