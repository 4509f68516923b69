#pragma once
// The lobby's logo: the mascot with wandering eyes, built around a Pimbo. The lobby owns one.
#include "platform/display/Sprite.h"

#include <memory>

class Pimbo;

class LogoPimbo : public pf::Sprite {
public:
    LogoPimbo();

    // Hooks for eyes that follow the touch; the logo's eyes only wander.
    void onTouchCustom() {}
    void enableMouseEyeFollow() {}

    std::shared_ptr<Pimbo> pimbo;
};
