/*
 * Passes settings through to the save model; without one, writes are dropped and reads answer "".
 */
#include "game/model/SettingsModel.h"

#include "game/model/Model.h"
#include "game/model/SaveModel.h"
#include "engine/Logger.h"

// The pointer is taken once, so a save model created later is not picked up.
SettingsModel::SettingsModel() : saves_(Model::instance ? Model::instance->saves.get() : nullptr) {
    if (!saves_) Logger::log("Settings built before the save file; settings will not be kept");
}

void SettingsModel::setItem(const std::string& key, const std::string& value) {
    if (saves_) saves_->setItem(key, value);
}

std::string SettingsModel::getItem(const std::string& key) const { return saves_ ? saves_->getItem(key) : ""; }
