#pragma once
// A straight points bar of the level screen: it follows the running puzzle's points towards the
// configuration's maximum, with two markers and three stars that pop as the points pass the star
// thresholds. The dashboard and the level screen each keep one off the display; both still follow
// every points notice.
#include <memory>

#include "platform/display/Sprite.h"

class Model;
class ProgressBar;
struct PuzzleConfigData;
namespace pf {
class Image;
}

class PointProgress : public pf::Sprite {
public:
    PointProgress();
    ~PointProgress() override;

    // Places the stars and markers for the running configuration and hides the stars.
    void reset();
    // A points notice: the bar follows a second later and the highest newly passed star pops.
    void onUpdatePoints();
    // Points restored from a save: the bar and every passed star at once.
    void onUpdatePointsInstant();
    // Shows star 1 to 3 (0 does nothing); animated with a burst unless instant.
    void popStar(int index, bool instant = false);

    std::shared_ptr<pf::Image> barBG;
    std::shared_ptr<ProgressBar> progress;
    std::shared_ptr<pf::Image> stopper, stopper2;
    std::shared_ptr<pf::Image> star1, star2, star3;
    const PuzzleConfigData* currentConfig = nullptr;
    Model* model = nullptr;

private:
    // The star to pop for ratio r: the highest hidden one whose threshold r passes.
    int starFor(double r) const;
    std::shared_ptr<pf::Image> star(int index) const;
    void takeConfig();
};
