#pragma once
// The level bar: the player's experience level on a star and the progress towards the next level.
// The lobby shows one and the puzzle-complete popup builds its own.
#include "platform/display/Sprite.h"

#include <cstdint>
#include <memory>

namespace pf {
class Image;
class ParticleSystem;
class TextField;
}  // namespace pf
class ProgressBar;

class LevelBar : public pf::Sprite {
public:
    LevelBar();

    // Shows the level and progress of the experience xp (the player's own when xp is 0), tweened
    // over `time` seconds or set at once. The progress is held within 0 to 1, also past the last level.
    void update(bool animate = false, int64_t xp = 0, double time = 1);
    void onU() { update(true); }

    std::shared_ptr<pf::Image> bg;
    std::shared_ptr<ProgressBar> bar;
    std::shared_ptr<pf::Image> star;
    std::shared_ptr<pf::TextField> text;
    std::shared_ptr<pf::ParticleSystem> ps;
    int lastLevel = 0;
};
