#pragma once
// A band of light that sweeps across a masked area now and then: the attention effect of the start
// card's frame and the lobby's buttons. Its owner builds it, gives it a mask shape and starts it; the
// repeat runs on the main animation clock through an idle animation until stopped or destroyed.
#include "platform/display/Point.h"
#include "platform/display/Sprite.h"

#include <memory>
#include <string>

class IdleAnimation;
namespace pf {
class Image;
class Shape;
}  // namespace pf

class LightSweep : public pf::Sprite {
public:
    explicit LightSweep(const std::string& gradient = "sweep_gradient", int rotation = 45);
    ~LightSweep() override;

    // The masked area: a w by h rectangle from (0, 0), outlined with line width `border` when above
    // 0, else filled; rounded when the radius is not 0.
    void createRectangleMask(double width, double height, double border = 0, double roundCornerRadius = 0);
    // A circle of `radius` about (radius, radius), outlined or filled as above.
    void createCircleMask(double radius, double border = 0);
    // One sweep of `time` seconds after `startDelay` (at once when 0), then one every `delay` seconds.
    void start(double time, double delay, double startDelay = 0);
    // Ends the repeat; a sweep under way finishes.
    void stop();
    void swipe(double time);
    void readjustLight();
    // Layout aid: shows the mask shape unmasked and hands the sweep to the drag tool.
    void drag();

    bool running() const;

    // The masked area stands for the sweep in layout, not the long turned light.
    pf::Rectangle bounds(const pf::DisplayObject* targetSpace) const override;

    std::shared_ptr<pf::Image> light;
    int lightWidth = 0;
    int lightRotation = 45;
    pf::Point lightOffset;
    int sweepWidth = 0;
    int sweepHeight = 0;
    std::shared_ptr<pf::Shape> maskShape;
    std::unique_ptr<IdleAnimation> animation;
};
