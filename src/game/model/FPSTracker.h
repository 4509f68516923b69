#pragma once
// Measures the frame rate over 30-second spans of frames. Built by the model's start-up; it hears
// the running application's stage every frame. Nothing in the game reads the result.

namespace pf {
class Event;
class Stage;
}  // namespace pf

class FPSTracker {
public:
    static constexpr double fpsUpdateInterval = 30;

    FPSTracker();
    ~FPSTracker();
    FPSTracker(const FPSTracker&) = delete;
    FPSTracker& operator=(const FPSTracker&) = delete;

    double mFps = -1;
    double mTotalTime = 0;
    double mFrameCount = 0;

    // One frame with its passed time in seconds.
    void onEnterFrame(double passedTime);

private:
    void onFrame(pf::Event& event);

    pf::Stage* stage_ = nullptr;
};
