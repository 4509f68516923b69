/*
 * Passes a level choice on to the model, whose pointer is read once at construction.
 */
#include "engine/view/BaseGameLobby.h"

#include "engine/Logger.h"
#include "engine/model/BaseGameModel.h"
#include "engine/physics/BaseGamePhysics.h"
#include "platform/anim/Juggler.h"

BaseGameLobby::BaseGameLobby()
    : baseModel(BaseGameModel::instance), basePhysics(BaseGamePhysics::instance), juggler(&pf::Juggler::main()) {}

void BaseGameLobby::onLevelSelect(int id) {
    // Without a model the choice is logged and dropped, not kept for later.
    if (!baseModel) {
        Logger::log("Lobby: level " + std::to_string(id) + " selected before the model exists");
        return;
    }
    baseModel->startLevel(id);
}
