/*
 * Takes the shared model, physics and main juggler pointers once, while the level is being built,
 * so a model or physics object created later is not picked up here.
 */
#include "engine/view/BaseGameLevel.h"

#include "engine/model/BaseGameModel.h"
#include "engine/physics/BaseGamePhysics.h"
#include "engine/view/BaseGame.h"
#include "platform/anim/Juggler.h"

BaseGameLevel::BaseGameLevel()
    : baseModel(BaseGameModel::instance), basePhysics(BaseGamePhysics::instance), juggler(&pf::Juggler::main()) {
    addEventListener(BaseGame::TRANSITION_IN_COMPLETE, this, &BaseGameLevel::onTransitionInComplete);
    addEventListener(BaseGame::TRANSITION_IN_START, this, &BaseGameLevel::onTransitionInStart);
}

BaseGameLevel::~BaseGameLevel() {
    removeEventListener(BaseGame::TRANSITION_IN_COMPLETE, this, &BaseGameLevel::onTransitionInComplete);
    removeEventListener(BaseGame::TRANSITION_IN_START, this, &BaseGameLevel::onTransitionInStart);
}

// These plain handlers are what the listeners hold; the virtual call inside reaches the derived
// level's override.
void BaseGameLevel::onTransitionInStart() { levelTransitionInStarted(); }
void BaseGameLevel::onTransitionInComplete() { levelTransitionInCompleted(); }
