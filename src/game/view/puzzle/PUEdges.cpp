/*
 * Builds the edge filter button from two images stacked on the base and blinks the upper one from
 * an idle loop.
 */
#include "game/view/puzzle/PUEdges.h"

#include "game/model/PlayerModel.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"

PUEdges::PUEdges(double x, double y) : PUBase(x, y) {
    id = PlayerModel::PU_ID_EDGES;
    const double cx = baseImg->width() / 2, cy = baseImg->height() / 2;
    piece = view::centredImage("pu_edge_piece", cx, cy);
    edge = view::centredImage("pu_edge_piece_edge", cx, cy);
    for (auto& p : {piece, edge}) {
        // Touches must pass through the images to the button itself.
        p->setTouchable(false);
        addChild(p);
    }
    description = "FILTER AND SHOW\nONLY EDGE PIECES";
    idle_.start(0, 4.4, [this] { blink(); });
}

void PUEdges::blink() {
    auto& juggler = pf::Juggler::main();
    pf::TweenOptions out;
    // Both fades are queued at once: out from 3 s to 3.7 s, back in from 3.7 s to 4.4 s. That ends
    // exactly with the idle period of 4.4 s, so a change to one needs the other changed too.
    out.delay = 3;
    out.transition = "easeInSine";
    juggler.tween(edge, 0.7, std::move(out))->fadeTo(0);
    pf::TweenOptions in;
    in.delay = 3.7;
    in.transition = "easeOutSine";
    juggler.tween(edge, 0.7, std::move(in))->fadeTo(1);
}

void PUEdges::animatePreClick() { view::playSound("sfx_unlockGroup"); }
