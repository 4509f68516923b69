/*
 * Bobs the inner picture with a pair of tweens whose completion starts the next pair while the
 * started flag holds. The outer sprite is left alone, so its owner can move, fade or mirror it
 * meanwhile.
 */
#include "game/view/common/HintArrow.h"

#include "engine/model/GameAssets.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"

HintArrow::HintArrow() {
    arrow = GameAssets::image("tutorial_arrow");
    addChild(arrow);
}

HintArrow::~HintArrow() { pf::Juggler::main().removeTweens(arrow); }

void HintArrow::start() {
    if (started) return;
    started = true;
    arrow->setX(0);
    animate();
}

void HintArrow::stop() {
    started = false;
    pf::Juggler::main().removeTweens(arrow);
}

void HintArrow::animate() {
    pf::Juggler& clock = pf::Juggler::main();
    pf::TweenOptions out;
    out.transition = "easeOutSine";
    clock.tween(arrow, 1, std::move(out))->moveToX(-20);
    pf::TweenOptions back;
    back.transition = "easeInSine";
    // Both tweens are queued together; this delay equals the first one's duration, so they run in
    // turn.
    back.delay = 1;
    // Requires shared ownership, so start() cannot be called from the constructor.
    std::weak_ptr<HintArrow> weak = std::static_pointer_cast<HintArrow>(shared_from_this());
    back.onComplete = [weak] {
        auto self = weak.lock();
        if (self && self->started) self->animate();
    };
    clock.tween(arrow, 1, std::move(back))->moveToX(0);
}
