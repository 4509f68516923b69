#pragma once
// Measures the frame rate over 30-second spans of frames. Built by the model's start-up, which
// hands it every frame's passed time; nothing in the game reads the result.

class FPSTracker {
public:
    static constexpr double fpsUpdateInterval = 30;

    double mFps = -1;
    double mTotalTime = 0;
    double mFrameCount = 0;

    // Runs once per frame with the frame's passed time in seconds.
    void onEnterFrame(double passedTime) {
        mTotalTime += passedTime;
        mFrameCount += 1;
        if (mTotalTime > fpsUpdateInterval) {
            mFps = mFrameCount / mTotalTime;
            mTotalTime = 0;
            mFrameCount = 0;
        }
    }
};
