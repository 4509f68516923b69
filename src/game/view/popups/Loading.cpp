/*
 * Fades a spinner and a text in and out, driven by the overlay's own stage events, so whoever
 * shows or hides it need not start or stop anything. Both parts begin transparent.
 */
#include "game/view/popups/Loading.h"

#include "game/view/common/ViewTools.h"
#include "game/view/popups/LoadingRotator.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Event.h"
#include "platform/text/TextField.h"

Loading::Loading() {
    popScaleAmount = 2;
    rotator = std::make_shared<LoadingRotator>();
    rotator->setAlpha(0);
    addChild(rotator);
    loadingText = view::text(80, 64, "PLEASE\nWAIT", "font_silver", 21);
    loadingText->setLeading(-8);
    loadingText->alignPivot();
    loadingText->setPosition(1, 3);
    loadingText->setAlpha(0);
    addChild(loadingText);
    addedListener_ = addEventListener(pf::Event::ADDED_TO_STAGE, [this](pf::Event&) { onAdded(); });
    removedListener_ = addEventListener(pf::Event::REMOVED_FROM_STAGE, [this](pf::Event&) { onRemoved(); });
}

// The listeners capture this, so they are taken off by the ids kept from the constructor.
Loading::~Loading() {
    removeEventListener(pf::Event::ADDED_TO_STAGE, addedListener_);
    removeEventListener(pf::Event::REMOVED_FROM_STAGE, removedListener_);
}

void Loading::onAdded() {
    rotator->start();
    pf::Juggler& clock = pf::Juggler::main();
    // If the overlay returns within 0.4 s, the fade-out is still running and would fight the new
    // fade over the same alpha.
    clock.removeTweens(loadingText);
    clock.removeTweens(rotator);
    clock.tween(loadingText, 0.6)->fadeTo(1);
    clock.tween(rotator, 0.6)->fadeTo(1);
}

void Loading::onRemoved() {
    rotator->stop();
    pf::Juggler& clock = pf::Juggler::main();
    clock.removeTweens(loadingText);
    clock.removeTweens(rotator);
    // Brings the alpha back to 0, so that the next showing can fade in from nothing.
    clock.tween(loadingText, 0.4)->fadeTo(0);
    clock.tween(rotator, 0.4)->fadeTo(0);
}
