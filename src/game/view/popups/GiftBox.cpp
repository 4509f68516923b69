/*
 * Plays a box-opening animation with delayed tweens on the main juggler. The children are stacked
 * so that the icon and number lie between the box's back and front and seem to rise from inside
 * it. openGift does not put the parts back itself, so call reset before opening the same box
 * again. The box must be owned by a shared_ptr when openGift runs, because it calls
 * shared_from_this.
 */
#include "game/view/popups/GiftBox.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/Particles.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/support/Random.h"
#include "platform/text/TextField.h"

#include <numbers>

GiftBox::GiftBox() {
    back = GameAssets::image("levelUpBox_back");
    back->setPosition(1, -6);
    addChild(back);
    icon = view::centredImage("helper_shop_icon", 47, 5);
    addChild(icon);
    value = view::text(120, 44, "10", "font_bigNumbersSilver", 42, 0xffffff, true);
    value->alignPivot();
    value->setPosition(46, -51);
    addChild(value);
    front = GameAssets::image("levelUpBox_front");
    addChild(front);
    ps = view::particleSystem("ps_gift");
    if (ps) {
        ps->setEmitterPosition(47, 7);
        addChild(ps);
    }
    lid = view::centredImage("levelUpBox_lid", 47, 7, 0.85);
    addChild(lid);
    // The pivot is the middle of the front picture, 16 above its bottom edge, so the squash in
    // openGift presses the box down towards its base.
    setPivotX(front->width() / 2);
    setPivotY(front->height() - 16);
    reset();
}

void GiftBox::reset() {
    pf::Juggler& clock = pf::Juggler::main();
    // Tweens go first; one still running or waiting on its delay would move the parts again after
    // they are placed.
    clock.removeTweens(lid);
    clock.removeTweens(icon);
    clock.removeTweens(value);
    clock.removeTweens(this);
    lid->setPosition(47, 7);
    lid->setRotation(0);
    lid->setAlpha(1);
    icon->setY(26);
    value->setY(26);
    setScale(1);
}

void GiftBox::openGift(int coins, int powerups, int) {
    // The height at which the icon comes to rest, chosen per picture: 3 for coins, 6 for helpers,
    // 5 for a puzzle prize. Coins win when both amounts are positive.
    double rest = 5;
    if (coins > 0) {
        value->setText(std::to_string(coins));
        view::retexture(*icon, "shop_icon_4");
        rest = 3;
    } else if (powerups > 0) {
        value->setText(std::to_string(powerups));
        view::retexture(*icon, "helper_shop_icon");
        rest = 6;
    }
    auto self = std::static_pointer_cast<GiftBox>(shared_from_this());
    pf::Juggler& clock = pf::Juggler::main();
    pf::TweenOptions squash;
    squash.transition = "easeOut";
    // The squash takes 0.6 s and the spring back runs from 0.6 to 0.7. The lid and icon start at
    // 0.68, just before the spring ends, and the number follows at 0.73.
    clock.tween(self, 0.6, std::move(squash))->scaleTo(1.3, 0.5);
    pf::TweenOptions spring;
    spring.transition = "easeIn";
    spring.delay = 0.6;
    spring.onStart = [] { view::playSound("sfx_click"); };
    clock.tween(self, 0.1, std::move(spring))->scaleTo(1);
    // A random lean to either side, turned from degrees into radians: 10 degrees is about 0.17.
    const double tilt = pf::Random::intRange(10, 21) * (pf::Random::real() < 0.5 ? -1 : 1) * std::numbers::pi / 180;
    pf::TweenOptions fly;
    fly.transition = "easeOut";
    fly.delay = 0.68;
    // Held weakly, so the lid's tween does not keep the box alive through its callback.
    std::weak_ptr<GiftBox> weak = self;
    fly.onStart = [weak] {
        auto box = weak.lock();
        if (box && box->ps) box->ps->start(0.1);
    };
    clock.tween(lid, 0.5, std::move(fly))->moveToY(-200).fadeTo(0).rotateTo(tilt);
    pf::TweenOptions rise;
    rise.transition = "easeOutElastic3";
    rise.delay = 0.68;
    // Passed as a copy, because the number's tween below reuses these options with only the delay
    // changed.
    clock.tween(icon, 0.8, rise)->moveToY(rest);
    rise.delay = 0.73;
    clock.tween(value, 0.8, std::move(rise))->moveToY(-51);
}
