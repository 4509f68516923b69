/*
 * Lays a filled, rounded light sweep over the shop button's face and leaves its repeat to the
 * start and stop calls.
 */
#include "game/view/lobby/MorePuzzlesButton.h"

#include "engine/model/GameAssets.h"
#include "game/view/lobby/LightSweep.h"

MorePuzzlesButton::MorePuzzlesButton(double x, double y) : ImageButton(x, y, GameAssets::texture("buy_coins")) {
    lightSweep = std::make_shared<LightSweep>();
    lightSweep->setPosition(10, -33);
    // Each swipe adds this to half the mask's height: 26.5 + 36 puts the light's centre at 62.5.
    lightSweep->lightOffset.y = 36;
    lightSweep->setBlendMode("add");
    lightSweep->setAlpha(0.3);
    lightSweep->createRectangleMask(116, 53, 0, 25);
    addChild(lightSweep);
}

void MorePuzzlesButton::startIdleAnimation() { lightSweep->start(1.5, 4); }

void MorePuzzlesButton::stopIdleAnimation() { lightSweep->stop(); }
