#pragma once
// The point-and-click HUD's round score gauge: a ring that fills with the puzzle's points towards the
// configuration's maximum, and three stars that pop as the points pass their marks. Owned by the HUD
// (Brisko); the level screen flies every score to its position.
#include <array>
#include <memory>

#include "platform/display/Sprite.h"

class CircularProgressMask;
class Model;
namespace pf {
class Image;
}

class GameScore : public pf::Sprite {
public:
    GameScore();
    ~GameScore() override;

    // Hides the stars and turns the first two marks to the thresholds of the running configuration.
    void reset();
    // Follows a points notice: the ring fills a second later and the highest newly passed star pops.
    void onUpdatePoints();
    // Shows and pops star 1 to 3 with a firework burst; 0 does nothing.
    void popStar(int starIndex);

    std::array<std::shared_ptr<pf::Image>, 3> stoppers;
    std::array<std::shared_ptr<pf::Sprite>, 3> starContainers;
    std::array<std::shared_ptr<pf::Image>, 3> stars;
    std::shared_ptr<CircularProgressMask> progress;
    Model* model = nullptr;
};
