#pragma once
// The dashboard's time bar with three stars: the puzzle timer drives its bar and takes the third star
// away at half time and the second when the time is up, giving them back when time is added. Kept by
// the dashboard off the display.
#include <memory>

#include "platform/display/Sprite.h"

class ProgressBar;
namespace pf {
class Image;
}

class PuzzleCompletionProgress : public pf::Sprite {
public:
    PuzzleCompletionProgress();

    void starFall(int index);
    void resetStar(int index);
    // Brings stars 2 and 3 back; called at every level entry.
    void resetStars();
    // Brings the star back, then drops it after delay seconds.
    void queueStarFall(int index, double delay);

    std::shared_ptr<pf::Image> barBG;
    std::shared_ptr<ProgressBar> progress;
    std::shared_ptr<pf::Image> star1, star2, star3;
    std::shared_ptr<pf::Image> stopper;

private:
    std::shared_ptr<pf::Image> star(int index) const;
};
