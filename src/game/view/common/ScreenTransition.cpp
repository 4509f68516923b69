/*
 * Moves two screens vertically at the same time on the main clock. Push and pop share slide and
 * differ only in the sign of the direction. The completion callback hangs on the new screen's
 * tween, or runs at once when there is no new screen.
 */
#include "game/view/common/ScreenTransition.h"

#include "engine/utils/Tools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/DisplayObject.h"
#include "platform/ui/ScreenNavigator.h"

ScreenTransition::ScreenTransition(const std::shared_ptr<pf::ScreenNavigator>& navigator_) : navigator(navigator_) {
    height = Tools::SCREEN_HEIGHT;
    // A null navigator is accepted; the slides use only the screens handed to them.
    if (navigator_) {
        navigator_->transitionDuration = DURATION;
        navigator_->transitionEase = "easeInOut";
    }
}

void ScreenTransition::pushTransition(const std::shared_ptr<pf::DisplayObject>& oldScreen,
                                      const std::shared_ptr<pf::DisplayObject>& newScreen, std::function<void()> done) {
    slide(oldScreen, newScreen, -1, std::move(done));
}

void ScreenTransition::popTransition(const std::shared_ptr<pf::DisplayObject>& oldScreen,
                                     const std::shared_ptr<pf::DisplayObject>& newScreen, std::function<void()> done) {
    slide(oldScreen, newScreen, 1, std::move(done));
}

// With a height of 1280, a push (-1) sends the old screen to -1280 and brings the new one from
// 1280 to 0; a pop (1) swaps the signs.
void ScreenTransition::slide(const std::shared_ptr<pf::DisplayObject>& oldScreen,
                             const std::shared_ptr<pf::DisplayObject>& newScreen, double direction,
                             std::function<void()> done) {
    pf::Juggler& clock = pf::Juggler::main();
    if (oldScreen) {
        pf::TweenOptions out;
        out.transition = "easeInOut";
        clock.tween(oldScreen, DURATION, std::move(out))->moveToY(direction * height);
    }
    if (!newScreen) {
        // Nothing comes in to wait for, so done runs now, while the old screen may still be
        // sliding out.
        if (done) done();
        return;
    }
    newScreen->setY(-direction * height);
    pf::TweenOptions in;
    in.transition = "easeInOut";
    in.onComplete = std::move(done);
    clock.tween(newScreen, DURATION, std::move(in))->moveToY(0);
}
