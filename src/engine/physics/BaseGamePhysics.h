#pragma once
// The optional physics step of a game: an animatable whose frame step does nothing in the base and
// an optional debug view. This game never creates one; the root view accepts it and its screens
// read the static instance, which stays null.
#include "platform/anim/Animatable.h"

#include <memory>

namespace pf {
class DisplayObject;
}

class BaseGamePhysics : public pf::Animatable {
public:
    static BaseGamePhysics* instance;

    void advanceTime(double delta) override {}

    // A debug drawing of the physics world, shown over the game when set.
    std::shared_ptr<pf::DisplayObject> bitmapDebug;
};
