#pragma once
// Packs named canvases onto one atlas page with extruded padding and writes the page's description:
// <TextureAtlas imagePath="..."><SubTexture name x y width height/></TextureAtlas>, in texture pixels.
#include "Canvas.h"

#include <string>
#include <vector>

namespace atlas {

struct Item {
    std::string name;
    bake::Canvas* canvas = nullptr;
};

struct Page {
    bake::Canvas image{1, 1};
    std::string description;
};

// Packs the items on a page 2048 wide and as tall as needed (a power of two up to 4096).
Page pack(const std::vector<Item>& items, const std::string& imageFile, int padding);

}  // namespace atlas
