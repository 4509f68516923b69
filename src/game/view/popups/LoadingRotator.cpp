/*
 * Lays an additively blended light over a plate and turns only the light, on start and stop.
 */
#include "game/view/popups/LoadingRotator.h"

#include "game/view/common/ViewTools.h"
#include "platform/display/Image.h"

LoadingRotator::LoadingRotator() {
    bg = view::centredImage("invite_friends_button", 1, 1, 1.2);
    addChild(bg);
    rotator = view::centredImage("timer_pu_rotator", 0, 0.5, 1.1);
    rotator->setPivotY(rotator->pivotY() + 0.5);
    rotator->setBlendMode("add");
    addChild(rotator);
}

void LoadingRotator::start() {
    // The old turn ends before the angle is reset, so it cannot move the light again.
    view::stopSpin(rotator);
    rotator->setRotation(0);
    view::spin(rotator, 10, 10);
}

void LoadingRotator::stop() { view::stopSpin(rotator); }
