/*
 * Wraps one Pimbo, scaled and then cut to whole points, and starts its eyes wandering at once.
 */
#include "game/view/lobby/LogoPimbo.h"

#include "game/view/lobby/Pimbo.h"

#include <cmath>

LogoPimbo::LogoPimbo() {
    pimbo = std::make_shared<Pimbo>("pimbo_logo");
    pimbo->setScale(0.82);
    pimbo->setY(10);
    pimbo->setWidth(std::trunc(pimbo->width()));
    pimbo->setHeight(std::trunc(pimbo->height()));
    pimbo->initEyes(55, 76, 89, 70, true);
    addChild(pimbo);
}
