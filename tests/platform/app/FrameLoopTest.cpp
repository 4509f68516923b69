// Frames are drawn only when something changed: a still stage draws nothing, each kind of change
// draws, and an idle frame loop sleeps until work arrives.
#include "HeadlessStage.h"

#include "platform/anim/Juggler.h"
#include "platform/app/StatsDisplay.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"
#include "platform/runtime/MainQueue.h"
#include "platform/support/Random.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace {

// Sets up a stage with a visible red quad and a hidden parent holding a green one. The members
// depend on their order: hs comes first because the others are added to its stage as they are
// initialised.
struct FrameLoop : ::testing::Test {
    HeadlessStage hs;
    std::shared_ptr<pf::Sprite> layer = hs.stage().addChild(std::make_shared<pf::Sprite>());
    std::shared_ptr<pf::Quad> quad = layer->addChild(std::make_shared<pf::Quad>(100, 100, 0xff0000));
    std::shared_ptr<pf::Sprite> hidden = hs.stage().addChild(std::make_shared<pf::Sprite>());
    std::shared_ptr<pf::Quad> inHidden = hidden->addChild(std::make_shared<pf::Quad>(50, 50, 0x00ff00));

    FrameLoop() {
        hidden->setVisible(false);
        // Lets the frames caused by building the scene pass, so that a test starts counting from a
        // still stage.
        hs.step(2);
    }
    // The main juggler is shared by the whole process, so a tween or delayed call left in it would
    // run on into the next test.
    ~FrameLoop() override { pf::Juggler::main().purge(); }

    // Frames drawn over a number of steps.
    int drawnOver(int frames) {
        const int before = hs.app().framesDrawn();
        hs.step(frames);
        return hs.app().framesDrawn() - before;
    }
};

TEST_F(FrameLoop, AStillStageDrawsNothingAndEachChangeDrawsOneFrame) {
    ASSERT_TRUE(hs.hasGraphics());
    EXPECT_EQ(drawnOver(30), 0);

    auto text = layer->addChild(std::make_shared<pf::TextField>(200, 40, "", "none", 20, 0xffffff));
    auto offStage = std::make_shared<pf::Quad>(10, 10);
    auto target = std::make_shared<pf::RenderTexture>(16, 16);
    struct Case {
        const char* what;
        std::function<void()> change;
        int frames;
    };
    // The cases run in order on one scene and build on each other. The repeated move needs the
    // quad at 5 already, the move at alpha 0 needs the fade before it, and the hidden parent must
    // be changed before it is shown.
    const Case cases[] = {
        {"a move", [&] { quad->setX(5); }, 1},
        {"the same value again", [&] { quad->setX(5); }, 0},
        {"a colour", [&] { quad->setColor(0x0000ff); }, 1},
        {"a fade to nothing", [&] { quad->setAlpha(0); }, 1},
        {"a move of what shows nothing", [&] { quad->setX(8); }, 0},
        {"a fade back", [&] { quad->setAlpha(1); }, 1},
        {"a text edit", [&] { text->setText("12"); }, 1},
        {"a child added", [&] { layer->addChild(std::make_shared<pf::Quad>(20, 20)); }, 1},
        {"a child removed", [&] { layer->removeChildAt(layer->numChildren() - 1); }, 1},
        {"a child moved in the order", [&] { layer->setChildIndex(quad, 1); }, 1},
        {"a change off the stage", [&] { offStage->setX(40); }, 0},
        {"a change inside a hidden parent", [&] { inHidden->setX(40); }, 0},
        {"the hidden parent shown", [&] { hidden->setVisible(true); }, 1},
        {"a render texture drawn", [&] { target->draw(*offStage); }, 1},
        {"a resize", [&] { hs.app().windowResized(720, 1280); }, 1},
        {"a lost context", [&] { hs.app().loseContext(); }, 1},
    };
    for (const Case& c : cases) {
        c.change();
        // Ten steps follow each change, so a change that keeps on drawing fails just as one that
        // draws nothing.
        EXPECT_EQ(drawnOver(10), c.frames) << c.what;
    }
}

TEST_F(FrameLoop, RunningTweensAndParticlesDrawEveryFrameUntilTheyEnd) {
    ASSERT_TRUE(hs.hasGraphics());
    pf::Juggler::main().tween(quad, 0.5)->moveToX(300);
    // The tween lasts 0.5 seconds, which is 30 frames at 60 a second, and each of them moves the
    // quad.
    EXPECT_EQ(drawnOver(30), 30);
    EXPECT_NEAR(quad->x(), 300, 1e-9);
    EXPECT_LE(drawnOver(30), 1);  // the frame that shows the end, at most

    // A delayed call that changes nothing draws nothing.
    pf::Juggler::main().delayCall(0.1, [] {});
    // The call comes due after about 6 of these 30 frames, so it does run within the count.
    EXPECT_EQ(drawnOver(30), 0);

    pf::ParticleConfig config;
    config.maxParticles = 20;
    config.lifespan = 0.2;
    config.startSize = config.endSize = 8;
    auto system = layer->addChild(std::make_shared<pf::ParticleSystem>(config, pf::Texture::fromColor(4, 4, 0xffffff)));
    system->setEmitterPosition(300, 300);
    system->start(0.2);
    // Twenty frames are a third of a second: longer than the 0.2 given to start, but shorter than
    // that plus a lifespan of 0.2, so the last particles are still changing the picture.
    EXPECT_EQ(drawnOver(20), 20);
    hs.advance(1.0);
    EXPECT_EQ(system->numParticles(), 0);
    EXPECT_EQ(drawnOver(30), 0);
}

TEST_F(FrameLoop, ReadingPixelsDrawsAFrameThatIsDue) {
    ASSERT_TRUE(hs.hasGraphics());
    EXPECT_TRUE(hs.pixelNear(50, 50, 0xff0000));
    quad->setColor(0x00ff00);
    // No step: the pixels are read from a frame drawn for the read.
    int w = 0, h = 0;
    const int before = hs.app().framesDrawn();
    std::vector<uint8_t> px = hs.app().readPixels(w, h);
    EXPECT_EQ(hs.app().framesDrawn(), before + 1);
    // Pixels are stored row by row with 4 bytes each, so the one at column 50 of row 50 begins at
    // (50 * w + 50) * 4. With a width of 100 that is byte 20200, with red there and green one
    // further. The size is asserted first so the reads below stay inside the vector.
    ASSERT_GT(px.size(), size_t(50 * w + 50) * 4 + 2);
    EXPECT_EQ(px[size_t(50 * w + 50) * 4 + 1], 255);
    EXPECT_EQ(px[size_t(50 * w + 50) * 4 + 0], 0);
}

TEST(FrameLoopDue, TheClockTellsWhenItsEarliestAnimationIsDue) {
    pf::Juggler clock;
    EXPECT_TRUE(std::isinf(clock.secondsUntilDue()));
    auto target = std::make_shared<pf::Quad>();
    clock.delayCall(2.0, [] {});
    EXPECT_DOUBLE_EQ(clock.secondsUntilDue(), 2.0);
    // A timer tween (it animates nothing) is due when its time is up, a waiting tween at its start.
    clock.tween(std::make_shared<int>(0), 1.5);
    EXPECT_DOUBLE_EQ(clock.secondsUntilDue(), 1.5);
    clock.tween(target, 1.0, {.delay = 0.5})->moveToX(10);
    // The earliest of the three counts: the call at 2.0, the timer at 1.5 and the start of the
    // waiting tween at 0.5.
    EXPECT_DOUBLE_EQ(clock.secondsUntilDue(), 0.5);
    clock.advanceTime(0.75);
    // After 0.75 seconds the tween is 0.25 into its movement, so it needs a frame at once even
    // though the timer has 0.75 left.
    EXPECT_EQ(clock.secondsUntilDue(), 0.0);  // moving
    clock.setTimeScale(0.5);
    clock.purge();
    clock.delayCall(1.0, [] {});
    EXPECT_DOUBLE_EQ(clock.secondsUntilDue(), 2.0);  // slow motion: twice the real time
    clock.setTimeScale(0);
    // With time stopped the pending call never comes due, so the answer is the same as for an
    // empty juggler.
    EXPECT_TRUE(std::isinf(clock.secondsUntilDue()));
}

TEST_F(FrameLoop, AnIdleLoopSleepsUntilAPostedTaskWakesIt) {
    ASSERT_TRUE(hs.hasGraphics());
    hs.app().runOnce();  // the turn after the last drawn frame
    bool ran = false;
    // The worker only posts; the flag is set by the task itself when a turn of the loop runs the
    // queue, so the test thread reads it without a lock.
    std::thread worker([&ran] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        pf::MainQueue::post([&ran] { ran = true; });
    });
    const auto t0 = std::chrono::steady_clock::now();
    hs.app().runOnce();  // sleeps: nothing is due
    const double sleptS = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    worker.join();
    // After the join the task is surely posted, so this turn runs it if the one that slept did
    // not.
    hs.app().runOnce();
    EXPECT_TRUE(ran);
    // The worker may begin its 50 ms before t0 is taken, so 40 ms is accepted. The upper bound
    // shows that the post ended the sleep and not the loop's own time limit.
    EXPECT_GE(sleptS, 0.04);
    EXPECT_LT(sleptS, pf::Application::kLongestIdleSleep * 0.9);
}

}  // namespace

namespace {

// Reads the number after a label in the statistics text: for "FPS 60" the label is found at 0, the
// text is cut at 0 + 3 + 1 and gives 60. std::stod stops at the first character that is not part
// of the number. A missing label gives -1, which none of the checks accept.
double figure(const std::string& text, const std::string& name) {
    const size_t at = text.find(name + " ");
    return at == std::string::npos ? -1 : std::stod(text.substr(at + name.size() + 1));
}

TEST_F(FrameLoop, TheStatisticsDisplayShowsTheFrameLoopAboveTheDisplayList) {
    ASSERT_TRUE(hs.hasGraphics());
    const uint32_t below = hs.pixel(12, 12);
    hs.app().setShowStats(true);
    hs.step();
    ASSERT_NE(hs.app().stats(), nullptr);
    EXPECT_NE(hs.pixel(12, 12), below);  // its dark box covers the corner

    // Animated: about 60 frames a second, and the frame's draw calls.
    pf::Juggler::main().tween(quad, 2.0)->moveToX(300);
    hs.advance(1.0);
    const std::string& text = hs.app().stats()->text();
    EXPECT_NEAR(figure(text, "FPS"), 60, 3) << text;
    EXPECT_EQ(figure(text, "DRW"), hs.drawCount()) << text;
    EXPECT_GT(figure(text, "MEM"), 0) << text;
    EXPECT_GE(figure(text, "TEX"), 0) << text;

    // Still: none, although its own refreshes draw.
    hs.advance(2.0);
    // The tween had one second left and ended during the previous advance, so this stretch is
    // entirely still and the rate has time to fall to 0.
    hs.advance(1.5);
    EXPECT_EQ(figure(hs.app().stats()->text(), "FPS"), 0) << hs.app().stats()->text();
    const double counted = figure(hs.app().stats()->text(), "FRM");
    // The display's own refreshes are in framesDrawn but not in its count, so its figure must be
    // the lower one.
    EXPECT_LT(counted, hs.app().framesDrawn());

    // The tween left the quad at 300, away from the corner. It goes back to where it was when the
    // first pixel was read, so only the display could make a difference.
    quad->setX(0);
    hs.app().setShowStats(false);
    hs.step();
    EXPECT_EQ(hs.pixel(12, 12), below);
}

}  // namespace
