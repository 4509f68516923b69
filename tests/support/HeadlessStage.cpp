/*
 * Runs a real application without a display and lets a test decide when each frame happens.
 * Pointer calls turn a design point into a window point, queue an SDL event and run a frame to
 * deliver it, so input and time both pass through step(). That call moves the fake clock first,
 * then finishes pending image decoding, runs the application's frame and marks the stored pixels
 * as stale. Pixel checks and PNG output share one copy of the frame, which is read back at the
 * first request after a step.
 */
#include "HeadlessStage.h"

#include "platform/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

// An unset variable and an empty one both fall back to a folder relative to the working directory.
std::string outputDir() {
    const char* dir = std::getenv("FW_TEST_OUTPUT_DIR");
    return dir && *dir ? dir : "test-output";
}

std::string currentTestName() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info) return "frame";
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // Parameterised tests have slashes in their names, which would read as folders in a path:
    // "Shapes/Fit.Holds/0" becomes "Shapes_Fit.Holds_0".
    for (char& c : name)
        if (c == '/' || c == '\\') c = '_';
    return name;
}

}  // namespace

HeadlessStage::HeadlessStage(int windowWidth, int windowHeight) {
    clock_ = std::make_shared<pf::FakeClock>();
    // The fake clock is installed before the application is built, so that time read during
    // construction already comes from it. The destructor goes the other way round and removes the
    // clock only once the application is gone.
    pf::Clock::setCurrent(clock_);
    pf::ApplicationOptions options;
    options.headless = true;
    options.windowWidth = windowWidth;
    options.windowHeight = windowHeight;
    app_ = std::make_unique<pf::Application>(options);
}

HeadlessStage::~HeadlessStage() {
    app_.reset();
    pf::Clock::setCurrent(nullptr);
}

void HeadlessStage::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The two kinds of frame are summed apart. Frames of 1/60 s are kept as a count and
        // rounded only as a total, giving 17, 33 and 50 ms for the first three, while chosen
        // lengths are whole milliseconds and add up exactly: 80 frames of 19 ms add 1520.
        if (frameMs_ > 0) chosenMs_ += frameMs_;
        else ++frames_;
        // The clock lands on whole milliseconds of the exact frame time, so it never drifts.
        clock_->set(static_cast<int64_t>(std::llround(frames_ * 1000.0 / 60.0)) + chosenMs_);
        // Pictures started decoding are done by the next frame, whatever time the fake clock keeps.
        pf::ImageDecoder::finishAll();
        // A frame of chosen length reaches the frame loop as the runtime's millisecond clock gives it.
        app_->step(frameMs_ > 0 ? frameMs_ / 1000.0 : kFrameSeconds);
    }
    pixelsValid_ = false;
}

// Rounds up to whole frames, so 0.51 s is 30.6 frames and runs 31. The small subtraction keeps a
// division that lands a hair above a whole number, such as 30.000000000000004, from costing an
// extra frame.
void HeadlessStage::advance(double seconds) { step(static_cast<int>(std::ceil(seconds / kFrameSeconds - 1e-9))); }

void HeadlessStage::pushButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = app_->window() ? SDL_GetWindowID(app_->window()) : 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    // SDL copies the event into its queue, so a local variable is enough. The step that follows
    // delivers it, which makes every press and every release cost one frame.
    SDL_PushEvent(&e);
    step();
}

void HeadlessStage::pressWindow(int x, int y) { pushButton(true, x, y); }
void HeadlessStage::releaseWindow(int x, int y) { pushButton(false, x, y); }

void HeadlessStage::moveWindow(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = app_->window() ? SDL_GetWindowID(app_->window()) : 0;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    step();
}

void HeadlessStage::press(double x, double y) {
    pf::Point w = stage().stageToWindow(x, y);
    // Floor rather than a plain cast, because a cast rounds towards zero: -0.5 would become 0 and
    // land inside the window, where floor gives -1 and stays outside.
    pressWindow(static_cast<int>(std::floor(w.x)), static_cast<int>(std::floor(w.y)));
}

void HeadlessStage::move(double x, double y) {
    pf::Point w = stage().stageToWindow(x, y);
    moveWindow(static_cast<int>(std::floor(w.x)), static_cast<int>(std::floor(w.y)));
}

void HeadlessStage::release(double x, double y) {
    pf::Point w = stage().stageToWindow(x, y);
    releaseWindow(static_cast<int>(std::floor(w.x)), static_cast<int>(std::floor(w.y)));
}

void HeadlessStage::wheel(double x, double y, int notchesY, int notchesX) {
    // The pointer has to be moved there first, since no position is set on the wheel event below.
    // A wheel turn therefore takes two frames.
    move(x, y);
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = app_->window() ? SDL_GetWindowID(app_->window()) : 0;
    e.wheel.x = notchesX;
    e.wheel.y = notchesY;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    SDL_PushEvent(&e);
    step();
}

void HeadlessStage::tap(double x, double y) {
    // Press and release are delivered in separate frames, so the button is held across a frame
    // boundary and a tap moves the clock by two frames.
    press(x, y);
    release(x, y);
}

const std::vector<uint8_t>& HeadlessStage::frame() {
    if (!pixelsValid_) {
        pixels_ = app_->readPixels(pixelWidth_, pixelHeight_);
        pixelsValid_ = true;
    }
    return pixels_;
}

uint32_t HeadlessStage::pixel(double x, double y) {
    // Must come before the bounds test below, because reading the frame is what sets pixelWidth_
    // and pixelHeight_.
    const auto& px = frame();
    pf::Point w = stage().stageToWindow(x, y);
    int dw = 0, dh = 0;
    app_->drawableSize(dw, dh);
    // The drawable may have more pixels than the window has points. With a 720 wide window and a
    // 1440 wide drawable the ratio is 2, so window x 100.5 reads pixel column 201.
    double rx = app_->windowWidth() ? static_cast<double>(dw) / app_->windowWidth() : 1.0;
    double ry = app_->windowHeight() ? static_cast<double>(dh) / app_->windowHeight() : 1.0;
    int ix = static_cast<int>(std::floor(w.x * rx)), iy = static_cast<int>(std::floor(w.y * ry));
    // A point outside the frame gives 0, the same value as black.
    if (ix < 0 || iy < 0 || ix >= pixelWidth_ || iy >= pixelHeight_) return 0;
    const uint8_t* p = px.data() + (static_cast<size_t>(iy) * pixelWidth_ + ix) * 4;
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

::testing::AssertionResult HeadlessStage::pixelNear(double x, double y, uint32_t rgb, int tolerance) {
    uint32_t got = pixel(x, y);
    bool ok = true;
    // Each channel is compared by itself, as signed numbers because an unsigned difference would
    // wrap. With tolerance 3, 0x0A against 0x0D passes and 0x0A against 0x0E fails.
    for (int shift : {16, 8, 0})
        if (std::abs(static_cast<int>((got >> shift) & 0xff) - static_cast<int>((rgb >> shift) & 0xff)) > tolerance)
            ok = false;
    if (ok) return ::testing::AssertionSuccess();
    char buf[160];
    std::snprintf(buf, sizeof(buf), "pixel at (%g, %g) is #%06X, expected #%06X (tolerance %d)", x, y, got, rgb,
                  tolerance);
    // No frame runs between the check and this call, so the picture shows the very pixels that
    // failed.
    std::string path = savePng(currentTestName());
    return ::testing::AssertionFailure() << buf << (path.empty() ? "" : "; frame written to " + path);
}

std::string HeadlessStage::savePng(const std::string& name) {
    const auto& px = frame();
    if (px.empty()) return "";
    std::error_code ec;
    // The error code overload keeps a failure from throwing; a folder that could not be made then
    // shows up as a failed write and an empty path.
    std::filesystem::create_directories(outputDir(), ec);
    std::string path = outputDir() + "/" + name + ".png";
    return writePng(path, px, pixelWidth_, pixelHeight_) ? path : "";
}

const std::vector<uint8_t>& HeadlessStage::framePixels(int& width, int& height) {
    const auto& px = frame();
    width = pixelWidth_;
    height = pixelHeight_;
    return px;
}

bool HeadlessStage::writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) return false;
    // The surface borrows the caller's pixels instead of copying them, so they must outlive it.
    // SDL asks for a non-const pointer, though saving only reads. The format names the packed
    // 32-bit order, which on a little-endian machine is the bytes R, G, B, A.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba.data()), width, height, 32,
                                                        width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return rc == 0;
}
