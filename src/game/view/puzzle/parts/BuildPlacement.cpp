/*
 * Settles the centre and scale in two steps: tray offsets first, then, for a scaled puzzle or a
 * big one without a tray, a fit into a work area whose scale replaces the earlier one.
 */
#include "game/view/puzzle/parts/BuildPlacement.h"

#include <algorithm>

BuildPlacement BuildPlacement::of(const Puzzle& p, const Frame& f) {
    BuildPlacement out;
    out.scale = f.baseScale;
    out.centreY = f.startupCentreY;
    if (p.tray && p.big) {
        if (p.pieces == 120) out.centreY += 5;
        else if (p.pieces == 153 || p.pieces == 190) out.centreY += 12;
    } else if (p.tray) {
        if (p.pieces == 104) {
            out.centreY -= 35;
            out.scale *= 1.2;
        } else {
            out.centreY -= 45;
            out.scale *= 1.1;
        }
    }
    if (p.scaledMode || (p.big && !p.tray)) {
        if (p.big) out.centreY += 46;
        out.fitted = true;
        out.areaWidth = f.screenHeight * f.stageWidth / f.stageHeight - int(2 * f.liquidPad) - 6;
        out.areaHeight = 550;
        out.areaX = f.centreX - out.areaWidth / 2;
        out.areaY = out.centreY - out.areaHeight / 2;
        // A 1000 x 1000 picture in the default frame has 714 x 500 to fill, so fit is 0.5, under
        // the 0.8 cap.
        const double fit = std::min(out.areaWidth / p.width, (out.areaHeight - 50) / p.height);
        out.scale = std::min(fit, f.maxScaledScale);
    }
    return out;
}
