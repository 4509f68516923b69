/*
 * Moves a long, turned gradient picture across a mask so that only the part inside the mask shows.
 * One of the create mask methods must run before the first sweep, because it sets the area's size,
 * from which the light's length and travel are worked out. After that an idle animation calls
 * swipe at each interval, and each swipe is one tween on the main clock.
 */
#include "game/view/lobby/LightSweep.h"

#include "engine/model/GameAssets.h"
#include "engine/utils/IdleAnimation.h"
#include "engine/utils/Tools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Rectangle.h"
#include "platform/vector/Shape.h"

#include <cmath>

LightSweep::LightSweep(const std::string& gradient, int rotation)
    : lightRotation(rotation), animation(std::make_unique<IdleAnimation>()) {
    light = GameAssets::image(gradient);
    lightWidth = int(light->width());
    light->setX(-light->width());
    addChild(light);
    maskShape = std::make_shared<pf::Shape>();
}

// The repeat's callback holds a bare this, so it is stopped here along with any sweep still
// moving.
LightSweep::~LightSweep() {
    animation->stop();
    pf::Juggler::main().removeTweens(light);
}

namespace {

void outlineOrFill(pf::Shape& shape, double border, const std::function<void(pf::Graphics&)>& draw) {
    pf::Graphics& g = shape.graphics();
    g.clear();
    if (border > 0) {
        g.lineStyle(border, 0xffffff);
        draw(g);
        g.endStroke();
    } else {
        g.beginFill(0xffffff);
        draw(g);
        g.endFill();
    }
}

}  // namespace

void LightSweep::createRectangleMask(double width, double height, double border, double roundCornerRadius) {
    outlineOrFill(*maskShape, border, [&](pf::Graphics& g) {
        if (roundCornerRadius != 0) {
            g.drawRoundRect(0, 0, width, height, roundCornerRadius);
        } else {
            g.drawRect(0, 0, width, height);
        }
    });
    setMask(maskShape);
    sweepWidth = int(width);
    sweepHeight = int(height);
    readjustLight();
}

void LightSweep::createCircleMask(double radius, double border) {
    // A rounded rectangle whose corner radius is half its side is a circle: radius 23 draws a 46
    // by 46 square with corners of 23.
    outlineOrFill(*maskShape, border, [&](pf::Graphics& g) { g.drawRoundRect(0, 0, 2 * radius, 2 * radius, radius); });
    setMask(maskShape);
    sweepWidth = sweepHeight = int(2 * radius);
    readjustLight();
}

void LightSweep::readjustLight() {
    // Three times the area's height keeps the light long enough to cross it when turned; a height
    // of 46 gives 138. The size is set before alignPivot, which works from it.
    light->readjustSize(lightWidth, 3.0 * sweepHeight);
    light->setRotation(lightRotation * M_PI / 180.0);
    light->alignPivot();
    light->setY(sweepHeight / 2.0);
}

void LightSweep::swipe(double time) {
    pf::Juggler& clock = pf::Juggler::main();
    clock.removeTweens(light);
    // The light starts and ends fully outside the area, with 50 to spare for its slant. With an
    // area 116 wide and a light 40 wide it would travel from -90 to 206.
    light->setPosition(-lightWidth - 50, sweepHeight / 2.0 + lightOffset.y);
    clock.tween(light, time)->moveToX(sweepWidth + lightWidth + 50);
}

void LightSweep::start(double time, double delay, double startDelay) {
    animation->start(startDelay, delay, [this, time] { swipe(time); });
}

void LightSweep::stop() { animation->stop(); }

bool LightSweep::running() const { return animation->running(); }

void LightSweep::drag() {
    setMask(nullptr);
    addChild(maskShape);
    Tools::drag(std::static_pointer_cast<pf::DisplayObject>(shared_from_this()));
}

pf::Rectangle LightSweep::bounds(const pf::DisplayObject* targetSpace) const {
    if (targetSpace == this) return pf::Rectangle(0, 0, sweepWidth, sweepHeight);
    return pf::Rectangle(x(), y(), sweepWidth, sweepHeight);
}
