/*
 * Drives a whole application through HeadlessStage, or through a real window where a video driver
 * exists, and checks what its listeners get to see. Events go in through the SDL queue or direct
 * calls, step runs the frames, and listeners write what reached them into local vectors that are
 * compared afterwards. This pins the order of work within a frame, the mapping from window to
 * stage points, the shape of a resized window and the reporting of errors thrown by callbacks.
 */
#include "HeadlessStage.h"

#include "platform/anim/Juggler.h"
#include "platform/display/KeyboardEvent.h"
#include "platform/display/Quad.h"
#include "platform/runtime/MainQueue.h"
#include "platform/support/Log.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

TEST(Application, FrameRunsInputEnterFrameClockQueueThenDrawsAndSurvivesErrors) {
    HeadlessStage hs;
    std::vector<std::string> order;
    std::vector<std::string> errors;
    hs.app().setUncaughtErrorHandler(
        [&](const std::string& message, const std::string& origin) { errors.push_back(origin + ": " + message); });
    hs.stage().addEventListener(pf::Event::ENTER_FRAME, [&](pf::Event& e) {
        // The event carries the frame's step in seconds, so a sixtieth of a second times 600 is
        // logged as 10.
        order.push_back("enterFrame " + std::to_string(int(e.dataAs<double>() * 600)));
        pf::MainQueue::post([&] { order.push_back("queue"); });
        pf::Juggler::main().delayCall(0.0, [&] { order.push_back("juggler"); });
        // Thrown after both callbacks are registered, so the expected order also proves that a
        // failing listener does not stop the clock, the queue or the drawing of the same frame.
        throw std::runtime_error("boom");
    });
    hs.stage().addChild(std::make_shared<pf::Quad>(10, 10));
    hs.step();
    EXPECT_EQ(order, (std::vector<std::string>{"enterFrame 10", "juggler", "queue"}));
    EXPECT_EQ(errors, (std::vector<std::string>{"enterFrame: boom"}));
    EXPECT_EQ(hs.drawCount(), 1);  // the frame was still drawn
    // One frame is 1000 / 60 = 16.67 ms, which reads as 17. The 59 further steps bring it to
    // exactly 1000, so the rounding does not add up over frames.
    EXPECT_EQ(pf::getTimer(), 17);
    hs.step(59);
    EXPECT_EQ(pf::getTimer(), 1000);
    EXPECT_EQ(errors.size(), 60u);
    // The handler and the listener refer to vectors that are destroyed before hs, so both are
    // detached while the vectors still exist.
    hs.app().setUncaughtErrorHandler(nullptr);
    hs.stage().removeEventListeners();
}

TEST(Application, KeyboardAndDeactivateNoticesReachTheStage) {
    HeadlessStage hs;
    std::vector<std::string> seen;
    hs.stage().addEventListener(pf::KeyboardEvent::KEY_DOWN, [&](pf::Event& e) {
        auto* k = pf::KeyboardEvent::from(e);
        seen.push_back("key " + std::to_string(k->keyCode()) + (k->ctrlKey() ? " ctrl" : "") + (k->altKey() ? " alt" : ""));
    });
    hs.stage().addEventListener(pf::Event::DEACTIVATE, [&](pf::Event&) { seen.push_back("deactivate"); });
    hs.stage().addEventListener(pf::Event::ACTIVATE, [&](pf::Event&) { seen.push_back("activate"); });

    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_w;
    e.key.keysym.mod = KMOD_LCTRL | KMOD_LALT;
    SDL_PushEvent(&e);
    // SDL_PushEvent copies the event into its queue, so the same struct can be changed and pushed
    // again.
    e.key.keysym.sym = SDLK_1;
    e.key.keysym.mod = 0;
    SDL_PushEvent(&e);
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&w);
    w.window.event = SDL_WINDOWEVENT_MINIMIZED;  // already inactive: no second notice
    SDL_PushEvent(&w);
    w.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    SDL_PushEvent(&w);
    hs.step();
    // Letters arrive as the code of their capital: SDLK_w is 119 but 87 is reported. The digit 1
    // keeps its code, 49.
    EXPECT_EQ(seen, (std::vector<std::string>{"key 87 ctrl alt", "key 49", "deactivate", "activate"}));
}

TEST(Application, ResizeIsAnnouncedAndTheViewportMapsNativePoints) {
    HeadlessStage hs(480, 640);
    std::vector<std::string> seen;
    hs.stage().addEventListener(pf::Event::RESIZE, [&](pf::Event& e) {
        auto d = e.dataAs<pf::ResizeData>();
        seen.push_back(std::to_string(d.width) + "x" + std::to_string(d.height));
        hs.stage().setViewport(pf::Rectangle(0, -106, 480, 853));
    });
    hs.app().windowResized(480, 640);
    EXPECT_EQ(seen, (std::vector<std::string>{"480x640"}));
    pf::Point p = hs.stage().windowToStage(240, 320);
    // The viewport is 480 wide and starts at 0, so x = 240 is half of the 720 stage units: 360. It
    // starts 106 above the window, so y = 320 lies 426 down its 853 pixels, about 639 of 1280.
    EXPECT_NEAR(p.x, 360, 1e-9);
    EXPECT_NEAR(p.y, 1280.0 * 426 / 853, 1e-9);
    // A bad viewport is refused and logged; the previous one stays.
    pf::setLogQuiet(true);
    hs.stage().setViewport(pf::Rectangle(0, 0, 0, 100));
    pf::setLogQuiet(false);
    EXPECT_EQ(hs.stage().viewport(), pf::Rectangle(0, -106, 480, 853));
}

TEST(Application, DesktopWindowKeepsNineBySixteenWhenResized) {
    pf::ApplicationOptions options;
    options.windowWidth = 360;
    options.windowHeight = 640;
    pf::Application app(options);
    if (!app.window()) GTEST_SKIP() << "no video driver";
    std::vector<std::string> seen;
    app.stage().addEventListener(pf::Event::RESIZE, [&](pf::Event& e) {
        auto d = e.dataAs<pf::ResizeData>();
        seen.push_back(std::to_string(d.width) + "x" + std::to_string(d.height));
    });
    app.windowResized(500, 1280);
    // The height decides: 1280 * 9 / 16 = 720, and the requested width of 500 is replaced before
    // the listener hears of the resize.
    EXPECT_EQ(seen, (std::vector<std::string>{"720x1280"}));
    EXPECT_EQ(app.windowWidth(), 720);
}

TEST(Application, StartBuildsTheRootOnTheStageThenAnnouncesIt) {
    {
        HeadlessStage hs;
        bool onStageWhenAnnounced = false;
        // The listener is added before start, and it looks at the root during the event itself, so
        // a root announced before it is on the stage would leave the flag false.
        hs.app().addEventListener(pf::Application::ROOT_CREATED, [&](pf::Event&) {
            onStageWhenAnnounced = hs.app().root() && hs.app().root()->stage();
        });
        hs.app().start([] { return std::make_shared<pf::Quad>(10, 10); });
        EXPECT_TRUE(onStageWhenAnnounced);
    }
    // A root that fails to build is reported as uncaught; the stage stays empty and usable.
    HeadlessStage other;
    std::string where;
    other.app().setUncaughtErrorHandler([&](const std::string&, const std::string& origin) { where = origin; });
    other.app().start([]() -> pf::DisplayObjectPtr { throw std::runtime_error("no root"); });
    EXPECT_EQ(where, "start");
    EXPECT_EQ(other.stage().numChildren(), 0);
    other.step();
    // The handler writes to a local string that is destroyed before the application, so it is
    // detached first.
    other.app().setUncaughtErrorHandler(nullptr);
}
