#pragma once
// The running application: the window and its GL ES 2 context, the stage and the painter, the
// frame loop and the translation of SDL input into the stage's native notices and display-list
// touches. One exists per run (tests make one per test through the headless fixture). It is an
// event dispatcher for "rootCreated".
#include "platform/app/FrameSchedule.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Stage.h"
#include "platform/render/Painter.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace pf {
class StatsDisplay;
}
union SDL_Event;

namespace pf {

struct ApplicationOptions {
    std::string title = "Fennowick";
    // The window's size (720 by 1280 when 0). A desktop window taller than the display allows is
    // scaled down to fit, keeping its shape.
    int windowWidth = 0;
    int windowHeight = 0;
    // A hidden window on SDL's offscreen driver (unless another driver is asked for): real
    // rendering without a display.
    bool headless = false;
    bool resizable = true;
    double frameRate = 60.0;
    // The design space.
    double stageWidth = 720;
    double stageHeight = 1280;
};

class Application : public EventDispatcher {
public:
    static constexpr const char* ROOT_CREATED = "rootCreated";
    using ErrorHandler = std::function<void(const std::string& message, const std::string& origin)>;

    explicit Application(ApplicationOptions options = {});
    ~Application() override;

    // The running application, or null.
    static Application* current();

    // False when no window or graphics context could be made (logged); the stage still exists.
    bool hasGraphics() const { return context_ != nullptr; }

    Stage& stage() { return *stage_; }
    const StagePtr& stagePtr() const { return stage_; }
    // Null without graphics.
    Painter* painter() { return painter_.get(); }

    // Builds the root, adds it to the stage and raises "rootCreated".
    void start(const std::function<DisplayObjectPtr()>& makeRoot);
    const DisplayObjectPtr& root() const { return root_; }

    // One frame: input, enterFrame, the animation clock, the main queue, then drawing, which
    // happens only when a frame is due: something on the stage changed (see
    // DisplayObject::setRequiresRedraw), a material or render texture changed, the window was
    // resized, the context came back, or requestFrame() was called. An error that escapes a step
    // goes to the uncaught-error handler and the frame goes on with the next step.
    void step(double seconds);
    // Runs frames until quit() or the window closes, taking each frame's time from the clock.
    void run();
    // One turn of run(): a frame with the time since the last turn, shown if drawn, then the rest
    // that FrameSchedule (see its header) gives: the frame rate while anything animates, on a still
    // screen a sleep until the next input event, posted task or due animation.
    void runOnce();
    void quit() { running_ = false; }
    // Shows the drawn frame (nothing when no frame was drawn since the last one shown).
    void present();
    // Whether the next step draws.
    bool frameDue() const;

    // Receives every error no one caught, with where it surfaced ("enterFrame", "render", ...).
    // The same handler as UncaughtErrors::setHandler (which also gives the error number); null
    // restores logging.
    void setUncaughtErrorHandler(ErrorHandler handler);
    void reportUncaughtError(const std::string& message, const std::string& origin);

    // Pointer input in window coordinates: what SDL's mouse and touch events become. Each raises
    // the native notice on the stage, then the display-list touch at the design point.
    void pointerDown(double windowX, double windowY, bool shiftKey = false, bool ctrlKey = false);
    void pointerMove(double windowX, double windowY, bool shiftKey = false, bool ctrlKey = false);
    void pointerUp(double windowX, double windowY, bool shiftKey = false, bool ctrlKey = false);
    // A wheel turn of (notchesX, notchesY) at the last pointer position: a MouseWheelEvent on the
    // topmost touchable object there.
    void wheel(double notchesX, double notchesY);
    // The application went to the background or lost focus, or came back.
    void setActive(bool active);
    bool active() const { return active_; }
    // False: frames run (input, enterFrame, the animation clock) but the stage is not drawn to the
    // window; long headless input runs use it. Drawing into render textures goes on.
    void setDrawsFrames(bool draws) { drawsFrames_ = draws; }
    // Translates one SDL event (the frame's input step calls it for every pending event).
    void handleEvent(const SDL_Event& event);

    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    // The window changed size: keeps 9:16 on the desktop, then raises the stage's "resize".
    void windowResized(int width, int height);

    // Drops the graphics context and makes a new one, as a phone does when it takes it away:
    // textures from files and pixels come back, render textures come back blank, and the stage
    // raises "contextCreated".
    void loseContext();

    // Frames actually drawn since the application started.
    int framesDrawn() const { return framesDrawn_; }
    // The statistics display (see StatsDisplay.h) above the display list, refreshed twice a second.
    // The frames drawn only to refresh it are not counted in its figures.
    void setShowStats(bool show);
    const StatsDisplay* stats() const { return stats_.get(); }
    static constexpr double kLongestIdleSleep = FrameSchedule::kLongestIdleSleep;
    // Draws the next frame even if nothing on the display list changed.
    void requestFrame() { frameRequested_ = true; }

    // Draw calls of the last frame.
    int drawCount() const { return painter_ ? painter_->drawCount() : 0; }
    // The frame's pixels as straight RGBA rows from the top, in drawable pixels.
    std::vector<uint8_t> readPixels(int& width, int& height);
    void drawableSize(int& width, int& height) const;

    SDL_Window* window() const { return window_; }

private:
    bool createContext();
    void render();
    void refreshStats();
    // The stage's backdrop placed to fill the whole buffer, when the window has bars to fill.
    template <class F>
    void guarded(const char* origin, F&& f);

    ApplicationOptions options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<Painter> painter_;
    bool drawsFrames_ = true;
    StagePtr stage_;
    DisplayObjectPtr root_;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    bool running_ = false;
    bool active_ = true;
    bool pointerDown_ = false;
    double pointerX_ = 0, pointerY_ = 0;  // the last pointer position, in window coordinates
    bool adjustingSize_ = false;
    bool sdlStarted_ = false;
    bool frameRequested_ = true;
    bool drawnSincePresent_ = false;
    uint64_t redrawEverywhereSeen_ = 0;
    int framesDrawn_ = 0;
    FrameSchedule schedule_;
    std::shared_ptr<StatsDisplay> stats_;
    int statsOwnFrames_ = 0;
    bool statsFrame_ = false;
};

}  // namespace pf
