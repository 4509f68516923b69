/*
 * Assembles the mascot from eye whites, two pupils and a face picture, then moves the pupils by
 * tweens on the main clock. initEyes stores each eye's rest position, and animateEyeMovement reads
 * it back, so initEyes has to come first. A main look re-arms its own timer, which keeps the
 * wandering going until the destructor removes it.
 */
#include "game/view/lobby/Pimbo.h"

#include "engine/model/GameAssets.h"
#include "engine/utils/SavedXY.h"
#include "platform/anim/Juggler.h"
#include "platform/anim/Token.h"
#include "platform/display/Image.h"
#include "platform/support/Random.h"

#include <cmath>

namespace {

std::shared_ptr<pf::Image> wholePointImage(const std::string& texture) {
    auto image = GameAssets::image(texture);
    image->readjustSize(std::trunc(image->width()), std::trunc(image->height()));
    return image;
}

void centrePivot(pf::Image& image) {
    image.setPivotX(std::trunc(image.width() / 2));
    image.setPivotY(std::trunc(image.height() / 2));
}

}  // namespace

Pimbo::Pimbo(const std::string& textureName) : lookTimer_(std::make_shared<pf::Token>()) {
    eyeWhite = wholePointImage("pimbo_eyes_white");
    eyeWhite->setPosition(30, 34);
    eyeWhite->readjustSize(89, 88);
    addChild(eyeWhite);
    leftEye = wholePointImage("pimbo_eye");
    centrePivot(*leftEye);
    leftEye->setPosition(55, 76);
    leftEye->setScale(0.9);
    addChild(leftEye);
    rightEye = wholePointImage("pimbo_eye");
    centrePivot(*rightEye);
    rightEye->setPosition(89, 70);
    rightEye->setScale(0.9);
    addChild(rightEye);
    // Added last, so the face is drawn over the whites and the pupils.
    img = wholePointImage(textureName);
    addChild(img);
    // Measured after all the children are on, so the pivot is the middle of the whole figure, cut
    // to whole points.
    const pf::Rectangle b = bounds(this);
    setPivotX(std::trunc(b.x + b.width / 2));
    setPivotY(std::trunc(b.y + b.height / 2));
}

Pimbo::~Pimbo() {
    pf::Juggler& clock = pf::Juggler::main();
    // The look timer's callback holds a bare this, so it may not outlive the mascot.
    clock.removeTweens(lookTimer_);
    clock.removeTweens(leftEye);
    clock.removeTweens(rightEye);
}

void Pimbo::initEyes(double leftX, double leftY, double rightX, double rightY, bool startAnimation) {
    leftEye->setPosition(leftX, leftY);
    rightEye->setPosition(rightX, rightY);
    SavedXY::storeX(*leftEye);
    SavedXY::storeY(*leftEye);
    SavedXY::storeX(*rightEye);
    SavedXY::storeY(*rightEye);
    if (startAnimation) animateEyeMovement();
}

void Pimbo::animateEyeMovement(bool isMain) {
    pf::Juggler& clock = pf::Juggler::main();
    const std::shared_ptr<pf::Image> eyes[] = {leftEye, rightEye};
    // When isCenter is off, the eyes return to rest in 0.2 s and no random look is taken.
    if (!isCenter) {
        for (const auto& eye : eyes) {
            pf::TweenOptions back;
            back.transition = "easeInOut";
            clock.tween(eye, 0.2, std::move(back))->moveTo(SavedXY::getX(*eye), SavedXY::getY(*eye));
        }
    } else if (isMain) {
        // One offset serves both eyes, so they look the same way. It is added to the rest
        // positions, so looks never add up to a drift: with rests (55, 76) and (89, 70), an offset
        // of (2, -3) leads to (57, 73) and (91, 67).
        const double dx = double(pf::Random::intRange(-3, 4));
        const double dy = double(pf::Random::intRange(-6, 1));
        for (const auto& eye : eyes) {
            pf::TweenOptions look;
            look.transition = "easeOut";
            clock.tween(eye, 0.5, std::move(look))->moveTo(SavedXY::getX(*eye) + dx, SavedXY::getY(*eye) + dy);
        }
    } else {
        // A twitch is smaller and starts from where the eyes stand now, so repeated twitches do
        // add up until the next main look.
        const double dx = double(pf::Random::intRange(-1, 2));
        const double dy = double(pf::Random::intRange(-2, 1));
        for (const auto& eye : eyes) {
            pf::TweenOptions twitch;
            twitch.transition = "easeOut";
            clock.tween(eye, 0.3, std::move(twitch))->moveTo(eye->x() + dx, eye->y() + dy);
        }
    }
    // Only a main look schedules another. The old timer is removed first, so an extra direct call
    // restarts the three-second wait and does not begin a second loop.
    if (!isMain) return;
    clock.removeTweens(lookTimer_);
    pf::TweenOptions again;
    again.delay = 3;
    again.onComplete = [this] { animateEyeMovement(); };
    clock.tween(lookTimer_, 0, std::move(again));
}
