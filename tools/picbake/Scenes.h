#pragma once
// Procedural puzzle pictures: each picture number picks a subject (landscape, sea, city, flowers,
// abstract, mosaic, night sky, underwater, balloons, waves, quilt, forest) and a palette from its seed,
// so that every picture differs and every cell of the grid carries its own detail.
#include "Canvas.h"

namespace pictures {

constexpr int kWidth = 720;
constexpr int kHeight = 1080;

// Draws picture `number` (1 to 194) on a canvas of kWidth by kHeight.
void drawPicture(bake::Canvas& canvas, int number);

}  // namespace pictures
