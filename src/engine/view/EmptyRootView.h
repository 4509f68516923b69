#pragma once
// The root view the application starts while the game's own root view is not part of the build:
// a dark backdrop over the design space, so the window opens and the frame loop runs.
#include "platform/display/Sprite.h"

class EmptyRootView : public pf::Sprite {
public:
    EmptyRootView();
};
