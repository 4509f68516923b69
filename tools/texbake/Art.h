#pragma once
// The catalogue of atlas drawings: each entry names one sub-texture, its size in design points, the
// atlas page it belongs to and the code that draws it. Drawing code works in points on a context
// already scaled to 1.5 texture pixels per point.
#include "Canvas.h"
#include "Paint.h"

#include <functional>
#include <string>
#include <vector>

namespace art {

constexpr double kPxPerPt = 1.5;

// Which page a drawing lands on: the first ("textures1_4") holds the art of the main and side roads,
// the second ("textures2_10") the rest and whatever does not fit on the first.
enum class Page { First, Second };

struct Drawing {
    std::string name;
    double width = 0;   // points
    double height = 0;  // points
    Page page = Page::First;
    std::function<void(bake::Canvas&, cairo_t*)> draw;
};

// Adds the drawings of one part of the game to the list.
void addBoardArt(std::vector<Drawing>& out);
void addHudArt(std::vector<Drawing>& out);
void addPopupArt(std::vector<Drawing>& out);
void addMascotArt(std::vector<Drawing>& out);
void addPeripheryArt(std::vector<Drawing>& out);

// Every drawing of both atlases.
std::vector<Drawing> allDrawings();

// Renders one drawing into a canvas of its pixel size.
bake::Canvas render(const Drawing& d);

}  // namespace art
