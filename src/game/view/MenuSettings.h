#pragma once
// The settings menu. The root view builds it once and keeps it off the display; building it turns
// the sound effects on ("sfx" = "2") at full volume.
#include "platform/display/Sprite.h"

class MenuSettings : public pf::Sprite {
public:
    MenuSettings();
};
