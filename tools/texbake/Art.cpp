/*
 * Collects the drawings of all parts into one list and renders a drawing onto its own canvas.
 */
#include "Art.h"

namespace art {

std::vector<Drawing> allDrawings() {
    std::vector<Drawing> out;
    addBoardArt(out);
    addHudArt(out);
    addPopupArt(out);
    addMascotArt(out);
    addPeripheryArt(out);
    return out;
}

bake::Canvas render(const Drawing& d) {
    // Adding 0.5 rounds to whole pixels: 83 points become 125.
    bake::Canvas canvas(int(d.width * kPxPerPt + 0.5), int(d.height * kPxPerPt + 0.5));
    cairo_t* cr = canvas.cr();
    cairo_save(cr);
    cairo_scale(cr, kPxPerPt, kPxPerPt);
    d.draw(canvas, cr);
    cairo_restore(cr);
    return canvas;
}

}  // namespace art
