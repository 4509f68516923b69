/*
 * Builds the magnet button from two overlapping pieces set off from the centre along a diagonal,
 * and lets an idle loop hop them apart and back.
 */
#include "game/view/puzzle/PUMagent.h"

#include "game/model/PlayerModel.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"

namespace {
// Out to the offset in 0.5 s and back to the rest point in the next 0.5 s.
void hopBy(const std::shared_ptr<pf::Image>& piece, double restX, double restY, double dx, double dy) {
    // Both tweens are queued together; the delay of the second equals the duration of the first,
    // so they never pull at the piece at the same time.
    auto& juggler = pf::Juggler::main();
    pf::TweenOptions out;
    out.transition = "easeOut";
    juggler.tween(piece, 0.5, std::move(out))->moveTo(restX + dx, restY + dy);
    pf::TweenOptions back;
    back.delay = 0.5;
    back.transition = "easeIn";
    juggler.tween(piece, 0.5, std::move(back))->moveTo(restX, restY);
}
}  // namespace

PUMagent::PUMagent(double x, double y) : PUBase(x, y) {
    id = PlayerModel::PU_ID_MAGNET;
    const double cx = baseImg->width() / 2, cy = baseImg->height() / 2;
    yellowPiece = view::centredImage("pu_magnet_yellowPiece", cx - 5, cy + 5, 0.9);
    purplePiece = view::centredImage("pu_magnet_purplePiece", cx + 5, cy - 5, 0.9);
    for (auto& p : {yellowPiece, purplePiece}) {
        p->setTouchable(false);
        addChild(p);
    }
    description = "CONNECT TWO\nRANDOM PIECES";
    idle_.start(0, 4, [this] { hop(); });
}

void PUMagent::hop() {
    // These rest points must equal the constructor's positions, or the first hop would leave the
    // pieces displaced. The purple piece goes from (cx + 5, cy - 5) to (cx + 8, cy - 7) and back.
    const double cx = baseImg->width() / 2, cy = baseImg->height() / 2;
    hopBy(purplePiece, cx + 5, cy - 5, 3, -2);
    hopBy(yellowPiece, cx - 5, cy + 5, -2, 2);
}
