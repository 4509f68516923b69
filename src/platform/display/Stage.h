#pragma once
// The root of the display list: the 720 by 1280 design space, its background colour and the
// viewport, the window rectangle (pixels) onto which the design space is drawn. The stage only
// applies the viewport it is given; the game computes it on every "resize". The stage also raises
// enterFrame, input, keyboard, deactivate and contextCreated events. The application owns it.
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Matrix.h"
#include "platform/display/TouchProcessor.h"

#include <vector>

namespace pf {

class Stage : public DisplayObjectContainer {
public:
    explicit Stage(double width = 720, double height = 1280, uint32_t color = 0x000000);

    double stageWidth() const { return stageWidth_; }
    double stageHeight() const { return stageHeight_; }
    void setStageSize(double width, double height);
    uint32_t color() const { return color_; }
    void setColor(uint32_t rgb) {
        color_ = rgb & 0xffffff;
        requestRedraw();
    }

    // Window pixels, y down; may reach outside the window (the design space is cropped then).
    const Rectangle& viewport() const { return viewport_; }
    void setViewport(const Rectangle& viewport);
    // The design point under a window point, through the viewport.
    Point windowToStage(double windowX, double windowY) const;
    Point stageToWindow(double stageX, double stageY) const;

    // The window's size in pixels, kept by the application. windowArea() is the part of the stage's
    // space that the window shows: larger than the design space where the window is longer (bars
    // above and below), smaller where it is squarer (cropped). visibleArea() is the design space's
    // part inside the window: where what the player must see and touch belongs.
    void setWindowSize(int width, int height);
    Rectangle windowArea() const;
    Rectangle visibleArea() const;

    // What the window's bars show: an object of the display list (the game's backdrop picture),
    // drawn again behind the design space, scaled about the design centre to cover the whole window.
    // Without one the bars show the stage colour. The stage holds it weakly.
    void setBackdrop(const std::shared_ptr<DisplayObject>& backdrop) { backdrop_ = backdrop; }
    std::shared_ptr<DisplayObject> backdrop() const { return backdrop_.lock(); }
    // The backdrop when the window has bars to fill, with its placement in window points (origin at
    // the window's top-left corner); null when there is nothing to draw there.
    DisplayObject* backdropPlacement(Matrix& placement) const;
    // Objects of this stage drawn over the backdrop in the bars too, where they reach into them: a
    // layer that darkens the whole window behind a popup, a figure that rises from the window's bottom
    // edge. Adding one twice keeps it once; the stage holds them weakly, so a cover that is gone is
    // dropped, and one off this stage or hidden is left out until it shows again.
    void addBarsCover(const std::shared_ptr<DisplayObject>& cover);
    // The covers that are on this stage and show, in the display list's drawing order, each with its
    // placement in the bars' window points.
    struct PlacedCover {
        DisplayObject* object;
        Matrix placement;
    };
    std::vector<PlacedCover> barsCoverPlacements() const;

    TouchProcessor& touchProcessor() { return touches_; }

    // Everything inside the design space hits at least the stage.
    DisplayObject* hitTest(const Point& local) override;
    Rectangle bounds(const DisplayObject* targetSpace) const override;

    // Raises enterFrame (data: the frame's seconds) on every object that listens.
    void advanceTime(double seconds);

    // Frames are drawn only when something changed: display objects on this stage raise the flag
    // (DisplayObject::setRequiresRedraw), and the frame that draws lowers it.
    void requestRedraw() { redrawRequested_ = true; }
    bool redrawRequested() const { return redrawRequested_; }
    void redrawDone() { redrawRequested_ = false; }
    // For changes that cannot tell which stage shows them (a material, a render texture's pixels, a
    // mask outside the display list): every stage draws its next frame. Each stage's frame loop
    // compares the count with the one it last drew.
    static void requestRedrawEverywhere() { ++redrawEverywhereCount_; }
    static uint64_t redrawEverywhereCount() { return redrawEverywhereCount_; }

private:
    double stageWidth_;
    double stageHeight_;
    uint32_t color_;
    Rectangle viewport_;
    int windowWidth_ = 0, windowHeight_ = 0;  // 0: the viewport's own size
    std::weak_ptr<DisplayObject> backdrop_;
    mutable std::vector<std::weak_ptr<DisplayObject>> barsCovers_;
    TouchProcessor touches_;
    bool redrawRequested_ = true;
    static inline uint64_t redrawEverywhereCount_ = 0;
};

using StagePtr = std::shared_ptr<Stage>;

}  // namespace pf
