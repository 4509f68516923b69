#pragma once
// The tutorial overlay above the popups. The root view adds one; it stays hidden, since the
// tutorial never starts in this build.
#include "platform/display/Sprite.h"

class Tutorial : public pf::Sprite {
public:
    Tutorial();
};
