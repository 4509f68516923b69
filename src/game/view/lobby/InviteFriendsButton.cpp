/*
 * Layers a badge, a masked light sweep and a text picture, and passes the idle start and stop
 * straight to the sweep, which keeps its own repeat.
 */
#include "game/view/lobby/InviteFriendsButton.h"

#include "engine/model/GameAssets.h"
#include "engine/utils/Tools.h"
#include "game/view/lobby/LightSweep.h"
#include "platform/display/Image.h"

#include <cmath>

InviteFriendsButton::InviteFriendsButton(double x, double y) : ButtonMechanic(x, y) {
    btnBG = GameAssets::image("invite_friends_button");
    btnBG->readjustSize(std::trunc(btnBG->width()), std::trunc(btnBG->height()));
    addChild(btnBG);
    lightSweep = std::make_shared<LightSweep>();
    lightSweep->setPosition(2, 2);
    lightSweep->setBlendMode("add");
    lightSweep->setAlpha(0.5);
    // A border above 0 makes the mask a ring, so the light shows only along a thin circle; radius
    // 28 gives a sweep area of 56 by 56.
    lightSweep->createCircleMask(28, 2);
    addChild(lightSweep);
    inviteText = GameAssets::image("invite_friends_text");
    inviteText->alignPivot();
    inviteText->setPosition(32, 29);
    addChild(inviteText);
    setPivotX(std::trunc(pivotX()));
    setPivotY(std::trunc(pivotY()));
    enableOverScale = true;
    if (!Tools::release) Tools::dragAll(*this);
}

void InviteFriendsButton::startIdleAnimation() { lightSweep->start(2, 2); }

void InviteFriendsButton::stopIdleAnimation() { lightSweep->stop(); }
