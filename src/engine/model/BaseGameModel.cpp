/*
 * Publishes the model as the static instance and keeps the state behind its signals.
 */
#include "engine/model/BaseGameModel.h"

BaseGameModel* BaseGameModel::instance = nullptr;

BaseGameModel::BaseGameModel() {
    instance = this;
    s_userDataReady.add(this, &BaseGameModel::onUserDataReady);
}

BaseGameModel::~BaseGameModel() {
    // A newer model may already have replaced this one as the instance.
    if (instance == this) instance = nullptr;
}

void BaseGameModel::startLevel(int id) {
    currentLevelId = id;
    s_level_start.dispatch(id);
}

void BaseGameModel::onUserDataReady() { userDataReady = true; }
