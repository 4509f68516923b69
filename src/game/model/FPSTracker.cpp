/*
 * Adds up frame times and counts from the stage's frame event and, once a span exceeds 30 seconds,
 * turns them into an average rate.
 */
#include "game/model/FPSTracker.h"

#include "platform/app/Application.h"
#include "platform/display/Event.h"

FPSTracker::FPSTracker() {
    if (pf::Application* app = pf::Application::current()) {
        stage_ = &app->stage();
        stage_->addEventListener(pf::Event::ENTER_FRAME, this, &FPSTracker::onFrame);
    }
}

FPSTracker::~FPSTracker() {
    // The stored pointer is only compared with the running application's stage, so it is not
    // dereferenced after that application has gone.
    if (stage_ && pf::Application::current() && &pf::Application::current()->stage() == stage_) {
        stage_->removeEventListener(pf::Event::ENTER_FRAME, this, &FPSTracker::onFrame);
    }
}

void FPSTracker::onFrame(pf::Event& event) { onEnterFrame(event.dataAs<double>(0.0)); }

void FPSTracker::onEnterFrame(double passedTime) {
    mTotalTime += passedTime;
    mFrameCount += 1;
    if (mTotalTime > fpsUpdateInterval) {
        // For example, 1800 frames over 30.01 seconds give about 59.98; both sums then restart.
        mFps = mFrameCount / mTotalTime;
        mTotalTime = 0;
        mFrameCount = 0;
    }
}
