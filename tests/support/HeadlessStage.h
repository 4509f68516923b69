#pragma once
// The shared headless fixture: a real application on SDL's offscreen driver with Mesa's software
// GLES2, a fake clock stepped at a fixed 1/60 s per frame, pointer input injected at design-space
// points through SDL's own event queue (the path real input takes), and the frame's draw count and
// pixels read back. A pixel check that fails writes the frame as a PNG into $FW_TEST_OUTPUT_DIR.
#include "platform/app/Application.h"
#include "platform/runtime/Clock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class HeadlessStage {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    // A window of the given size in pixels; the viewport starts as the whole window.
    explicit HeadlessStage(int windowWidth = 720, int windowHeight = 1280);
    ~HeadlessStage();
    HeadlessStage(const HeadlessStage&) = delete;
    HeadlessStage& operator=(const HeadlessStage&) = delete;

    pf::Application& app() { return *app_; }
    pf::Stage& stage() { return app_->stage(); }
    pf::FakeClock& clock() { return *clock_; }
    bool hasGraphics() const { return app_->hasGraphics(); }

    // Runs frames at 1/60 s each (or of the length setFrameMs chose), moving the fake clock with them.
    void step(int frames = 1);
    // Makes every later frame, taps' frames too, ms whole milliseconds long, as a device with an
    // uneven frame rate has them; 0 goes back to 1/60 s.
    void setFrameMs(int ms) { frameMs_ = ms > 0 ? ms : 0; }
    // Runs as many frames as cover the given seconds.
    void advance(double seconds);

    // Pointer input at a design point (mapped to the window through the stage's viewport and
    // rounded down to a whole window pixel, as SDL reports it), queued as an SDL event and
    // delivered by one frame.
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    void tap(double x, double y);
    // A wheel turn with the pointer at a design point (positive y: away from the player).
    void wheel(double x, double y, int notchesY, int notchesX = 0);
    // The same, at a window point.
    void pressWindow(int x, int y);
    void releaseWindow(int x, int y);
    void moveWindow(int x, int y);

    int drawCount() const { return app_->drawCount(); }

    // The colour (0xRRGGBB) of the last frame at a design point.
    uint32_t pixel(double x, double y);
    // Passes when every channel at the point is within tolerance of rgb; otherwise writes the frame
    // as <test name>.png into the output folder and tells where.
    ::testing::AssertionResult pixelNear(double x, double y, uint32_t rgb, int tolerance = 3);
    // Writes the last frame as a PNG; returns the path, empty on failure.
    std::string savePng(const std::string& name);
    // The last frame's pixels, RGBA rows from the top, and its size.
    const std::vector<uint8_t>& framePixels(int& width, int& height);
    // Writes RGBA pixels (rows from the top) as a PNG file; false on failure.
    static bool writePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

private:
    void pushButton(bool down, int x, int y);
    const std::vector<uint8_t>& frame();

    std::shared_ptr<pf::FakeClock> clock_;
    std::unique_ptr<pf::Application> app_;
    int64_t frames_ = 0;
    int frameMs_ = 0;
    // Milliseconds the frames of a chosen length moved the clock, on top of the 1/60 s ones.
    int64_t chosenMs_ = 0;
    std::vector<uint8_t> pixels_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    bool pixelsValid_ = false;
};
