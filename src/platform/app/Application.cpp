#include "platform/app/Application.h"

#include "platform/anim/Juggler.h"
#include "platform/app/SdlInput.h"
#include "platform/app/StageFrame.h"
#include "platform/app/StatsDisplay.h"
#include "platform/app/WindowShape.h"
#include "platform/display/MouseWheelEvent.h"
#include "platform/display/NativeMouseEvent.h"
#include "platform/render/GL.h"
#include "platform/render/ShaderProgram.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/MainQueue.h"
#include "platform/runtime/UncaughtErrors.h"
#include "platform/support/Log.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

namespace pf {

namespace {

// Live applications, the running one last (a test may hold two).
std::vector<Application*>& liveApplications() {
    static std::vector<Application*> live;
    return live;
}

// Blocks of a megabyte and more (decoded pictures, the driver's copies of textures) go back to the
// system as soon as they are freed. The C library otherwise raises its threshold after the first
// such block is freed and keeps later ones in its heap, where a load's worth of them stays resident.
// Smaller blocks stay in the heap: the driver allocates and frees some every frame.
void keepLargeBlocksOutOfTheHeap() {
#ifdef __GLIBC__
    static const bool done = [] { return mallopt(M_MMAP_THRESHOLD, 1024 * 1024) == 1; }();
    (void)done;
#endif
}

}  // namespace

Application* Application::current() { return liveApplications().empty() ? nullptr : liveApplications().back(); }

Application::Application(ApplicationOptions options)
    : options_(std::move(options)), schedule_(options_.frameRate) {
    keepLargeBlocksOutOfTheHeap();
    liveApplications().push_back(this);
    stage_ = std::make_shared<Stage>(options_.stageWidth, options_.stageHeight);

    if (options_.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touches arrive as SDL's mouse events (single touch), so one path serves both.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log(std::string("Cannot start the video system: ") + SDL_GetError());
        return;
    }
    sdlStarted_ = true;
    // The GL driver stays loaded for the whole process: drivers do not take kindly to being
    // unloaded and loaded again when tests make one application after another.
    static bool driverLoaded = false;
    if (!driverLoaded && SDL_GL_LoadLibrary(nullptr) == 0) driverLoaded = true;
    // Nothing meant for an earlier application reaches this one.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // A task posted from a worker wakes a frame loop that sleeps on a still screen.
    static const Uint32 wakeUpEvent = SDL_RegisterEvents(1);
    MainQueue::setWakeUp([] {
        SDL_Event e{};
        e.type = wakeUpEvent;
        SDL_PushEvent(&e);
    });

    const WindowShape shape{.width = options_.windowWidth, .height = options_.windowHeight};
    int usableHeight = 0;
    if (!options_.headless) {
        SDL_Rect usable{0, 0, 1280, 800};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable = {0, 0, 1280, 800};
        usableHeight = usable.h;
    }
    const WindowShape::Size size = shape.opened(usableHeight);
    const int w = size.width, h = size.height;
    windowWidth_ = w;
    windowHeight_ = h;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.headless) flags |= SDL_WINDOW_HIDDEN;
    else if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        log(std::string("Cannot open the window: ") + SDL_GetError());
        return;
    }
    SDL_GetWindowSize(window_, &windowWidth_, &windowHeight_);
    if (!createContext()) return;
    painter_ = std::make_unique<Painter>();
    Painter::setCurrent(painter_.get());
    painter_->restoreContext();
    stage_->setViewport(Rectangle(0, 0, windowWidth_, windowHeight_));
    stage_->setWindowSize(windowWidth_, windowHeight_);
}

Application::~Application() {
    if (stage_) stage_->touchProcessor().forgetTouches();
    if (root_) root_->removeFromParent();
    root_.reset();
    if (painter_) {
        painter_->forgetContext();
        Painter::setCurrent(nullptr);
        painter_.reset();
    }
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    // The video system stays initialised (SDL counts the starts), for the same reason.
    auto& live = liveApplications();
    bool wasCurrent = !live.empty() && live.back() == this;
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    if (live.empty()) MainQueue::setWakeUp(nullptr);
    if (wasCurrent && !live.empty()) {
        // The application made before this one becomes the running one again.
        Application* next = live.back();
        if (next->window_ && next->context_) SDL_GL_MakeCurrent(next->window_, static_cast<SDL_GLContext>(next->context_));
        Painter::setCurrent(next->painter_.get());
    }
}

bool Application::createContext() {
    SDL_GLContext ctx = SDL_GL_CreateContext(window_);
    if (!ctx) {
        log(std::string("Cannot create the graphics context: ") + SDL_GetError());
        return false;
    }
    context_ = ctx;
    SDL_GL_MakeCurrent(window_, ctx);
    if (!options_.headless && SDL_GL_SetSwapInterval(1) != 0) log("No vertical sync; frames are paced by the clock");
    return true;
}

void Application::start(const std::function<DisplayObjectPtr()>& makeRoot) {
    guarded("start", [&] {
        root_ = makeRoot ? makeRoot() : nullptr;
        if (root_) stage_->addChild(root_);
    });
    dispatchEventWith(ROOT_CREATED);
}

template <class F>
void Application::guarded(const char* origin, F&& f) {
    UncaughtErrors::guard(origin, std::forward<F>(f));
}

void Application::setUncaughtErrorHandler(ErrorHandler handler) {
    if (!handler) {
        UncaughtErrors::setHandler(nullptr);
        return;
    }
    UncaughtErrors::setHandler([handler = std::move(handler)](const UncaughtError& e) { handler(e.text, e.where); });
}

void Application::reportUncaughtError(const std::string& message, const std::string& origin) {
    UncaughtErrors::report(std::make_exception_ptr(std::runtime_error(message)), origin);
}

void Application::step(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    guarded("input", [&] {
        if (!sdlStarted_) return;
        SDL_Event e;
        while (SDL_PollEvent(&e)) guarded("input", [&] { handleEvent(e); });
    });
    guarded("enterFrame", [&] { stage_->advanceTime(seconds); });
    guarded("juggler", [&] { Juggler::main().advanceTime(seconds); });
    guarded("mainQueue", [&] { MainQueue::drain(); });
    // Programs made by this step are built now, in the step that built their screen, rather than
    // in the first frame that shows it.
    guarded("shaders", [&] {
        if (painter_) ShaderProgram::settleCompiler();
    });
    guarded("stats", [&] { refreshStats(); });
    guarded("render", [&] {
        if (frameDue()) render();
    });
}

void Application::setShowStats(bool show) {
    if (show == (stats_ != nullptr)) return;
    stats_ = show ? std::make_shared<StatsDisplay>(getTimer(), framesDrawn_ - statsOwnFrames_) : nullptr;
    requestFrame();
}

void Application::refreshStats() {
    if (!stats_ || !stats_->refresh(getTimer(), framesDrawn_ - statsOwnFrames_, drawCount()) || frameDue()) return;
    // Nothing else is drawn: this frame is the display's own.
    statsFrame_ = true;
    requestFrame();
}

bool Application::frameDue() const {
    return frameRequested_ || stage_->redrawRequested() || redrawEverywhereSeen_ != Stage::redrawEverywhereCount();
}

void Application::render() {
    if (!painter_ || !drawsFrames_) return;
    int dw = 0, dh = 0;
    drawableSize(dw, dh);
    const StageFrame frame = StageFrame::of(*stage_, {.drawableWidth = dw, .drawableHeight = dh,
                                                      .width = windowWidth_, .height = windowHeight_});
    painter_->renderFrame(*stage_, frame.target, stage_->color(), frame.hasBackdrop ? &frame.backdrop : nullptr,
                          stats_.get());
    if (statsFrame_) ++statsOwnFrames_;
    statsFrame_ = false;
    // What changed while drawing is in this frame.
    stage_->redrawDone();
    redrawEverywhereSeen_ = Stage::redrawEverywhereCount();
    frameRequested_ = painter_->lastFrameAnimated();
    drawnSincePresent_ = true;
    ++framesDrawn_;
}

void Application::present() {
    if (!window_ || !context_ || !drawnSincePresent_) return;
    drawnSincePresent_ = false;
    SDL_GL_SwapWindow(window_);
    // A headless window draws into an off-screen surface whose swap does nothing. Waiting here for
    // the frame to be drawn, as a display's swap would, keeps the game from running ahead of the
    // driver, which otherwise holds every frame not yet drawn in memory.
    if (options_.headless) glFinish();
}

void Application::run() {
    running_ = true;
    schedule_.restart();
    while (running_) runOnce();
}

void Application::runOnce() {
    const int64_t began = getTimer();
    step(schedule_.beginTurn(began));
    const bool drawn = drawnSincePresent_;
    present();
    double due = 0;
    guarded("juggler", [&] { due = Juggler::main().secondsUntilDue(); });
    const FrameSchedule::Rest rest = schedule_.endTurn({.beganMs = began,
                                                        .nowMs = getTimer(),
                                                        .drewFrame = drawn,
                                                        .workWaiting = frameDue() || MainQueue::pending() > 0,
                                                        .secondsUntilDue = due,
                                                        .statsShown = stats_ != nullptr});
    if (!rest.untilWork) {
        if (rest.seconds > 0) SDL_Delay(static_cast<Uint32>(rest.seconds * 1000));
        return;
    }
    // The event stays queued for the next step's input.
    if (sdlStarted_) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(rest.seconds * 1000)));
}

void Application::pointerDown(double windowX, double windowY, bool shiftKey, bool ctrlKey) {
    pointerDown_ = true;
    pointerX_ = windowX;
    pointerY_ = windowY;
    NativeMouseEvent native(NativeMouseEvent::PRESS, windowX, windowY, stage_->viewport(), true);
    stage_->dispatchEvent(native);
    Point p = stage_->windowToStage(windowX, windowY);
    stage_->touchProcessor().touch(0, TouchPhase::BEGAN, p.x, p.y, shiftKey, ctrlKey);
}

void Application::pointerMove(double windowX, double windowY, bool shiftKey, bool ctrlKey) {
    pointerX_ = windowX;
    pointerY_ = windowY;
    NativeMouseEvent native(NativeMouseEvent::MOVE, windowX, windowY, stage_->viewport(), pointerDown_);
    stage_->dispatchEvent(native);
    Point p = stage_->windowToStage(windowX, windowY);
    stage_->touchProcessor().touch(0, pointerDown_ ? TouchPhase::MOVED : TouchPhase::HOVER, p.x, p.y, shiftKey,
                                   ctrlKey);
}

void Application::pointerUp(double windowX, double windowY, bool shiftKey, bool ctrlKey) {
    bool wasDown = pointerDown_;
    pointerDown_ = false;
    NativeMouseEvent native(NativeMouseEvent::RELEASE, windowX, windowY, stage_->viewport(), false);
    stage_->dispatchEvent(native);
    Point p = stage_->windowToStage(windowX, windowY);
    stage_->touchProcessor().touch(0, TouchPhase::ENDED, p.x, p.y, shiftKey, ctrlKey);
    if (wasDown) {
        NativeMouseEvent click(NativeMouseEvent::CLICK, windowX, windowY, stage_->viewport(), false);
        stage_->dispatchEvent(click);
    }
}

void Application::wheel(double notchesX, double notchesY) {
    if (notchesX == 0 && notchesY == 0) return;
    const Point p = stage_->windowToStage(pointerX_, pointerY_);
    DisplayObject* target = stage_->hitTest(p);
    if (!target) return;
    MouseWheelEvent event(notchesX, notchesY);
    target->dispatchEvent(event);
}

void Application::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // A window that comes back shows its frame again.
    if (active) requestFrame();
    stage_->dispatchEventWith(active ? Event::ACTIVATE : Event::DEACTIVATE);
}

void Application::windowResized(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (!options_.headless && window_ && !adjustingSize_) {
        // The height the player chose decides; the width keeps the window's shape.
        const int wanted = WindowShape{.width = options_.windowWidth, .height = options_.windowHeight}.widthFor(height);
        if (std::abs(wanted - width) > 1) {
            adjustingSize_ = true;
            SDL_SetWindowSize(window_, wanted, height);
            adjustingSize_ = false;
            width = wanted;
        }
    }
    windowWidth_ = width;
    windowHeight_ = height;
    stage_->setWindowSize(width, height);
    requestFrame();
    ResizeData data{width, height};
    stage_->dispatchEventWith(Event::RESIZE, false, data);
}

void Application::handleEvent(const SDL_Event& e) { translateSdlEvent(*this, e); }

void Application::loseContext() {
    if (!painter_ || !window_) return;
    painter_->forgetContext();
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (!createContext()) {
        log("The graphics context could not be created again; nothing is drawn any more");
        Painter::setCurrent(nullptr);
        painter_.reset();
        return;
    }
    painter_->restoreContext();
    requestFrame();
    stage_->dispatchEventWith(Event::CONTEXT_CREATED);
}

void Application::drawableSize(int& width, int& height) const {
    width = windowWidth_;
    height = windowHeight_;
    if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

std::vector<uint8_t> Application::readPixels(int& width, int& height) {
    // The pixels of the display list as it is now.
    if (frameDue()) guarded("render", [&] { render(); });
    drawableSize(width, height);
    std::vector<uint8_t> px(static_cast<size_t>(std::max(0, width)) * std::max(0, height) * 4);
    if (!painter_ || px.empty()) return px;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> raw(px.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run bottom-up; the frame is opaque, so premultiplied and straight colours agree.
    size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + (height - 1 - y) * row, row, px.data() + y * row);
    return px;
}

}  // namespace pf
