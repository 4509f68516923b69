/*
 * Shows part of a round picture by turning two half-size masks, one over each half. The
 * constructor lays out halves and masks around one shared centre, and set_prog then changes only
 * the two rotations.
 */
#include "engine/view/common/CircularProgressMask.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/render/Texture.h"

#include <algorithm>
#include <numbers>

CircularProgressMask::CircularProgressMask(std::shared_ptr<pf::Texture> tex, bool _invert) : invert(_invert) {
    firstHalf = std::make_shared<pf::Image>(tex);
    secondHalf = std::make_shared<pf::Image>(tex);
    // The full size is read before readjustSize halves the first image, as everything below is
    // laid out from it.
    const double w = firstHalf->quadWidth();
    const double h = firstHalf->quadHeight();

    // Left half of the texture over x -W/4..W/4, right half over W/4..3W/4, centred on y 0.
    firstHalf->readjustSize(w / 2, h);
    firstHalf->setTexCoords(1, 0.5, 0);
    firstHalf->setTexCoords(3, 0.5, 1);
    firstHalf->setPosition(-w / 4, -h / 2);
    secondHalf->readjustSize(w / 2, h);
    secondHalf->setTexCoords(0, 0.5, 0);
    secondHalf->setTexCoords(2, 0.5, 1);
    secondHalf->setPosition(w / 4, -h / 2);

    // Both masks turn about the picture's centre (W/4, 0).
    firstHalfMask = std::make_shared<pf::Quad>(w / 2, h);
    firstHalfMask->setPivotX(w / 2);
    firstHalfMask->setPivotY(h / 2);
    firstHalfMask->setPosition(w / 4, 0);
    secondHalfMask = std::make_shared<pf::Quad>(w / 2, h);
    secondHalfMask->setPivotX(0);
    secondHalfMask->setPivotY(h / 2);
    secondHalfMask->setPosition(w / 4, 0);

    firstHolder_ = std::make_shared<pf::Sprite>();
    firstHolder_->addChild(firstHalf);
    firstHolder_->setMask(firstHalfMask);
    secondHolder_ = std::make_shared<pf::Sprite>();
    secondHolder_->addChild(secondHalf);
    secondHolder_->setMask(secondHalfMask);
    addChild(firstHolder_);
    addChild(secondHolder_);
    set_prog(0);
}

// The right half takes the first 0.5 of the value and the left half the rest, each over a half
// turn. At 0.75 without invert the right mask has turned 180 degrees, hiding its half, and the
// left one 90, leaving the top left quarter. Invert adds 180 to both, which shows the other three
// quarters.
double CircularProgressMask::set_prog(double val) {
    _prog = val;
    const double degToRad = std::numbers::pi / 180.0;
    const double extra = invert ? 180.0 : 0.0;
    secondHalfMask->setRotation((360.0 * std::min(val, 0.5) + extra) * degToRad);
    firstHalfMask->setRotation((360.0 * (std::max(val, 0.5) - 0.5) + extra) * degToRad);
    return val;
}

void CircularProgressMask::set_color(uint32_t val) {
    firstHalf->setColor(val);
    secondHalf->setColor(val);
}
