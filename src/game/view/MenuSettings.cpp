#include "game/view/MenuSettings.h"

#include "game/model/Model.h"
#include "game/model/SettingsModel.h"
#include "platform/audio/SoundPlayer.h"

MenuSettings::MenuSettings() {
    if (Model::instance && Model::instance->settings) Model::instance->settings->setItem("sfx", "2");
    pf::SoundPlayer::instance().setMasterVolume(1);
}
