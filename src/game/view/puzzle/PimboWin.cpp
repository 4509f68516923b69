/*
 * Builds the mascot from three parts and a darkened copy of each as its shadow, and keeps them
 * swinging with tweens that restart themselves. The constructor fixes the layers and the
 * horizontal places; animate sets the resting heights, so it has to run before the pose is shown.
 * Tweens go through clock(), the juggler handed in or else the main one, and stop clears the parts
 * on that same clock.
 */
#include "game/view/puzzle/PimboWin.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/Particles.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/particles/ParticleSystem.h"

namespace {
constexpr uint32_t kShadowTint = 0x0F0400;

// Tints the very image it is given, so a shadow needs an image of its own, not the one drawn as
// the part.
std::shared_ptr<pf::Image> shadowOf(std::shared_ptr<pf::Image> image) {
    image->setColor(kShadowTint);
    image->setAlpha(0.3);
    return image;
}
}  // namespace

PimboWin::PimboWin(std::shared_ptr<pf::Juggler> juggler) : juggler_(std::move(juggler)) {
    body = GameAssets::image("pimbo_win_body");
    // The position names the bottom centre of the body alone.
    setPivotX(body->width() / 2);
    setPivotY(body->height());
    armLeft = view::centredImage("pimbo_win_arm_left", 31, 135);
    armRight = view::centredImage("pimbo_win_arm_right", 189, 135);
    bodyShadow = shadowOf(GameAssets::image("pimbo_win_body"));
    bodyShadow->setX(-15);
    armLeftShadow = shadowOf(view::centredImage("pimbo_win_arm_left", 7, 135));
    armRightShadow = shadowOf(view::centredImage("pimbo_win_arm_right", 174, 135));

    addChild(armRightShadow);
    addChild(armLeftShadow);
    addChild(bodyShadow);
    // Added between the shadows and the parts, so the coins are drawn over the shadows and behind
    // the arms and body.
    winCoins = Particles::getParticleSystem("ps_winCoins");
    winCoinsWhite = Particles::getParticleSystem("ps_winCoinsWhite");
    if (winCoins) {
        winCoins->setPosition(80, 220);
        addChild(winCoins);
    }
    if (winCoinsWhite) {
        winCoinsWhite->setPosition(80, 260);
        addChild(winCoinsWhite);
    }
    addChild(armRight);
    addChild(armLeft);
    addChild(body);
}

pf::Juggler& PimboWin::clock() { return juggler_ ? *juggler_ : pf::Juggler::main(); }

PimboWin::~PimboWin() {
    for (auto* part : {&body, &armLeft, &armRight, &bodyShadow, &armLeftShadow, &armRightShadow}) {
        clock().removeTweens(*part);
    }
}

void PimboWin::stop() {
    setAlpha(0);
    // The tween that restarts the cycle sits on armRight, so clearing that part is what ends the
    // repetition.
    for (auto* part : {&body, &armLeft, &armRight, &bodyShadow, &armLeftShadow, &armRightShadow}) {
        clock().removeTweens(*part);
    }
}

// With h = 0.4 the right arm swings from 0 to 0.8 s and the left from 0.4 to 1.2 s. The restart
// comes at 0.8 s and gives the left arm its next swing at 1.2 s, just as the last one ends.
void PimboWin::animate(double h, bool reset) {
    if (reset) {
        stop();
        armLeft->setY(135);
        armRight->setY(135);
        armLeftShadow->setY(185);
        armRightShadow->setY(185);
        body->setY(30);
        bodyShadow->setY(76);
    }
    auto swing = [this, h](const std::shared_ptr<pf::Image>& part, double start, double first, double second) {
        pf::TweenOptions a;
        a.delay = start;
        a.transition = "easeInOutSine";
        clock().tween(part, h, std::move(a))->moveToY(first);
        pf::TweenOptions b;
        b.delay = start + h;
        b.transition = "easeInOutSine";
        clock().tween(part, h, std::move(b))->moveToY(second);
    };
    // 30 gives the arms the heights 157 and 172, 80 gives their shadows 207 and 222, which is 50
    // lower.
    for (double k : {30.0, 80.0}) {
        const bool shadow = k == 80.0;
        swing(shadow ? armRightShadow : armRight, 0, 127 + k, 142 + k);
        swing(shadow ? armLeftShadow : armLeft, h, 127 + k, 142 + k);
    }
    swing(body, 0.1 * h, 30, 34);
    swing(bodyShadow, 0.1 * h, 76, 80);
    // The next cycle starts two half-swings later, without a reset.
    pf::TweenOptions again;
    again.delay = h;
    std::weak_ptr<pf::DisplayObject> weak = weak_from_this();
    again.onComplete = [weak, h] {
        if (auto self = weak.lock()) static_cast<PimboWin&>(*self).animate(h, false);
    };
    clock().tween(armRight, h, std::move(again));
}
