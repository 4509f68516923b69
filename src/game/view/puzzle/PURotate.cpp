/*
 * Shows a turning arrow on the rotate button. reset starts the idle loop that calls turn, and
 * animatePreClick stops that loop for a faster spin, after which the arrow stays still until reset
 * is called again.
 */
#include "game/view/puzzle/PURotate.h"

#include <cmath>
#include <numbers>

#include "engine/model/GameAssets.h"
#include "game/model/PlayerModel.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;
// The tween reads and writes the angle through this pair of functions.
double rotationOf(pf::DisplayObject& o) { return o.rotation(); }
void setRotationOf(pf::DisplayObject& o, double v) { o.setRotation(v); }
}  // namespace

PURotate::PURotate(double x, double y) : PUBase(x, y) {
    id = PlayerModel::PU_ID_ROTATE;
    icon = GameAssets::image("pu_rotate_icon");
    // The pivot lies near the middle of the icon, so that it turns and scales in place; truncation
    // keeps pivot and position on whole pixels.
    icon->setPivotX(std::trunc(icon->width() / 2));
    icon->setPivotY(std::trunc(icon->height() / 2 + 1));
    icon->setPosition(std::trunc(baseImg->width() / 2), std::trunc(baseImg->height() / 2));
    icon->setTouchable(false);
    addChild(icon);
    description = "ROTATE PIECES IN\nTHE RIGHT DIRECTION";
}

void PURotate::reset() {
    idle_.start(0, 6, [this] { turn(); });
}

void PURotate::turn() {
    // The loop keeps running while the button is disabled, but its rounds do nothing.
    if (!get_enabled()) return;
    auto& juggler = pf::Juggler::main();
    // The spin below ends at the fixed angle of -360 degrees, so it must start from 0 to make one
    // full turn.
    icon->setRotation(0);
    pf::TweenOptions grow;
    grow.transition = "easeOutSine";
    juggler.tween(icon, 0.75, std::move(grow))->scaleTo(1.05);
    pf::TweenOptions shrink;
    shrink.delay = 0.75;
    shrink.transition = "easeInSine";
    juggler.tween(icon, 0.75, std::move(shrink))->scaleTo(1);
    pf::TweenOptions spin;
    spin.transition = "easeInOutSine";
    juggler.tween(icon, 1.5, std::move(spin))->animate("rotation", rotationOf, setRotationOf, -360 * kDegToRad);
}

void PURotate::animatePreClick() {
    view::playSound("sfx_button_click1");
    view::playSound("sfx_swoosh");
    idle_.stop();
    auto& juggler = pf::Juggler::main();
    // An idle spin or pulse may still be running on the icon and would compete with the press
    // spin.
    juggler.removeTweens(icon);
    pf::TweenOptions spin;
    spin.transition = "easeOut";
    juggler.tween(icon, 1, std::move(spin))->animate("rotation", rotationOf, setRotationOf, -720 * kDegToRad);
}
