#pragma once
// The base of the lobby screen. The root view builds it once, registers it as "lobby" and slides it
// in and out; the lobby itself listens to its screen events ("transitionOutStart",
// "transitionInStart", "transitionInComplete").
#include "platform/display/Sprite.h"

class BaseGameModel;
class BaseGamePhysics;

namespace pf {
class Juggler;
}

class BaseGameLobby : public pf::Sprite {
public:
    BaseGameLobby();

    // Asks the model to start the level (no control of this game's lobby calls it).
    void onLevelSelect(int id);

protected:
    BaseGameModel* baseModel;
    BaseGamePhysics* basePhysics;
    // The animation clock the screen runs its tweens and delayed calls on.
    pf::Juggler* juggler;
};
