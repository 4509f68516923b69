#pragma once
// The base of the level screen. The root view builds it once and registers it as "level"; the
// screen turns its own "transitionInStart" and "transitionInComplete" events into the two hooks
// that the level screen fills in.
#include "platform/display/Sprite.h"

class BaseGameModel;
class BaseGamePhysics;

namespace pf {
class Juggler;
}

class BaseGameLevel : public pf::Sprite {
public:
    BaseGameLevel();
    ~BaseGameLevel() override;

protected:
    // The level starts sliding in.
    virtual void levelTransitionInStarted() {}
    // The level has arrived (also when it is asked for while already shown).
    virtual void levelTransitionInCompleted() {}

    BaseGameModel* baseModel;
    BaseGamePhysics* basePhysics;
    pf::Juggler* juggler;

private:
    void onTransitionInStart();
    void onTransitionInComplete();
};
