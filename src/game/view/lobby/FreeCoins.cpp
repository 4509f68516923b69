/*
 * Stacks a badge, a ring-masked light sweep and a text picture, then runs an idle loop that grows
 * the text for one second and shrinks it for the next. The end of the shrink calls
 * startIdleAnimation again, which re-arms pulse and sweep together. Stopping removes the text's
 * tweens, and that breaks the chain.
 */
#include "game/view/lobby/FreeCoins.h"

#include "engine/model/GameAssets.h"
#include "game/view/lobby/LightSweep.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"

#include <cmath>

FreeCoins::FreeCoins(double x, double y) : ButtonMechanic(x, y) {
    freeCoinsBG = GameAssets::image("lobby_freeCoins");
    freeCoinsBG->readjustSize(std::trunc(freeCoinsBG->width()), std::trunc(freeCoinsBG->height()));
    addChild(freeCoinsBG);
    lightSweep = std::make_shared<LightSweep>();
    lightSweep->setPosition(34, 2);
    lightSweep->setBlendMode("add");
    lightSweep->setAlpha(0.4);
    lightSweep->createCircleMask(23, 2);
    addChild(lightSweep);
    coinsText = GameAssets::image("lobby_freeCoins_text");
    coinsText->alignPivot();
    coinsText->setPosition(59, 31);
    coinsText->setScale(0.8);
    addChild(coinsText);
    setPivotX(std::trunc(pivotX()));
    setPivotY(std::trunc(pivotY()));
    enableOverScale = true;
}

// The shrink tween's callback holds a bare this, so it must be off the clock before the button
// dies.
FreeCoins::~FreeCoins() { pf::Juggler::main().removeTweens(coinsText); }

void FreeCoins::startIdleAnimation() {
    pulse();
    lightSweep->start(1, 2);
}

void FreeCoins::pulse() {
    pf::Juggler& clock = pf::Juggler::main();
    pf::TweenOptions grow;
    grow.transition = "easeInOutSine";
    clock.tween(coinsText, 1, std::move(grow))->scaleTo(0.85);
    pf::TweenOptions shrink;
    shrink.transition = "easeInOutSine";
    // Both tweens are queued at once; this delay lets the grow reach 0.85 before the shrink
    // begins.
    shrink.delay = 1;
    shrink.onComplete = [this] { startIdleAnimation(); };
    clock.tween(coinsText, 1, std::move(shrink))->scaleTo(0.8);
}

void FreeCoins::stopIdleAnimation() {
    lightSweep->stop();
    pf::Juggler::main().removeTweens(coinsText);
}
