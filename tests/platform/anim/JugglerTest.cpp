#include "platform/anim/Juggler.h"
#include "platform/support/Log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

// A power-of-two step keeps the sums of frame times exact.
constexpr double kFrame = 1.0 / 64.0;
constexpr double kPi = std::numbers::pi;

// A small display-like target: plain fields behind getters and setters.
class Box {
public:
    virtual ~Box() = default;
    double x() const { return x_; }
    void setX(double v) { x_ = v; }
    double y() const { return y_; }
    void setY(double v) { y_ = v; }
    double alpha() const { return alpha_; }
    void setAlpha(double v) { alpha_ = v; }
    double scaleX() const { return sx_; }
    void setScaleX(double v) { sx_ = v; }
    double scaleY() const { return sy_; }
    void setScaleY(double v) { sy_ = v; }
    double rotation() const { return rotation_; }
    // Keeps the angle within half a turn either way, as a display object does.
    void setRotation(double v) { rotation_ = std::remainder(v, 2 * kPi); }

private:
    double x_ = 0, y_ = 0, alpha_ = 1, sx_ = 1, sy_ = 1, rotation_ = 0;
};

// A class whose property setter has logic of its own (a progress bar caps its value at 1).
class Bar : public Box {
public:
    float prog() const { return prog_; }
    void setProg(float v) {
        prog_ = v > 1.f ? 1.f : v;
        ++writes;
    }
    int writes = 0;

private:
    float prog_ = 0.f;
};

void run(pf::Juggler& j, double seconds) {
    const int frames = int(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) j.advanceTime(kFrame);
}

TEST(Juggler, LaterTweenOnAPropertyDecidesAndStartsFromWhereTheEarlierOneLeftIt) {
    pf::Juggler j;
    auto box = std::make_shared<Box>();
    j.tween(box, 1.0)->moveToX(100);
    // The second waits 0.5 s, then takes over the same property from its value at that moment.
    j.tween(box, 0.5, {.delay = 0.5})->moveToX(0);

    run(j, 0.25);
    EXPECT_NEAR(box->x(), 25, 1e-6);
    run(j, 0.25 + kFrame);
    EXPECT_LT(box->x(), 51.0);  // already turned back towards 0
    run(j, 0.5);
    EXPECT_NEAR(box->x(), 0, 1e-9);
    EXPECT_EQ(j.numAnimations(), 0u);

    // Added the other way round, the long tween has the last word in every frame.
    box->setX(0);
    j.tween(box, 0.5)->moveToX(-50);
    j.tween(box, 1.0)->moveToX(100);
    run(j, 0.5);
    // The long tween took its start after the short one's first write.
    const double start = -50.0 / 32.0;
    EXPECT_NEAR(box->x(), start + (100 - start) * 0.5, 1e-6);
}

TEST(Juggler, WritesThroughTheTargetsOwnSettersOfAnyBaseOrLambda) {
    pf::Juggler j;
    auto bar = std::make_shared<Bar>();
    j.tween(bar, 1.0)->animate("prog", &Bar::prog, &Bar::setProg, 1.5).animate("x", &Box::x, &Box::setX, 10);
    j.tween(bar, 1.0)->animate("y", [](Bar& b) { return b.y(); }, [](Bar& b, double v) { b.setY(v * 2); }, 4);
    run(j, 1.0);
    EXPECT_FLOAT_EQ(bar->prog(), 1.f);  // capped by the setter on the way
    EXPECT_EQ(bar->writes, 64);
    EXPECT_DOUBLE_EQ(bar->x(), 10);
    EXPECT_GT(bar->y(), 4);  // the setter doubled what it was given
}

TEST(Juggler, CallbacksRunOnceEachAtTheirMomentsWithTheirArguments) {
    pf::Juggler j;
    auto box = std::make_shared<Box>();
    std::vector<std::string> seen;
    int updates = 0;
    auto note = [&](std::string what, int n) { seen.push_back(what + std::to_string(n)); };
    j.tween(box, 0.5,
            {.delay = 0.25,
             .transition = "easeOutBack",
             .onStart = std::bind_front(note, "start", 1),
             .onUpdate = [&] { ++updates; },
             .onComplete = std::bind_front(note, "done", 2)})
        ->fadeTo(0);

    run(j, 0.25);
    EXPECT_TRUE(seen.empty());
    EXPECT_DOUBLE_EQ(box->alpha(), 1.0);  // untouched during the delay
    j.advanceTime(kFrame);
    EXPECT_EQ(seen, (std::vector<std::string>{"start1"}));
    run(j, 1.0);
    EXPECT_EQ(seen, (std::vector<std::string>{"start1", "done2"}));
    EXPECT_EQ(updates, 32);
    EXPECT_DOUBLE_EQ(box->alpha(), 0.0);
}

TEST(Juggler, ATokenTimerRestartedFromItsOwnCompletionKeepsRepeating) {
    // A repeating call built the way an idle animation builds it: on completion, cancel every tween
    // of the token and schedule the next one on it.
    pf::Juggler j;
    auto token = std::make_shared<pf::Token>();
    std::vector<double> calls;
    std::function<void()> schedule = [&] {
        j.removeTweens(token);
        j.tween(token, 1.0, {.onComplete = [&] {
                                 calls.push_back(j.elapsedTime());
                                 schedule();
                             }});
    };
    schedule();
    run(j, 3.5);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_NEAR(calls[2], 3.0, kFrame);
    EXPECT_TRUE(j.containsTweens(token));

    j.removeTweens(token);
    run(j, 2.0);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_FALSE(j.containsTweens(token));
}

TEST(Juggler, RemovingOnlyTheMovesOfATargetLeavesItsOtherTweensRunning) {
    pf::Juggler j;
    auto box = std::make_shared<Box>();
    bool glideDone = false, fadeDone = false;
    j.tween(box, 1.0, {.onComplete = [&] { glideDone = true; }})->moveTo(100, 100);
    j.tween(box, 1.0, {.onComplete = [&] { fadeDone = true; }})->moveToX(50).fadeTo(0);
    run(j, 0.5);
    j.removeTweens(box, {"x", "y"});
    const double stoppedAt = box->x();
    run(j, 1.0);
    EXPECT_DOUBLE_EQ(box->x(), stoppedAt);
    EXPECT_DOUBLE_EQ(box->alpha(), 0.0);
    EXPECT_FALSE(glideDone);  // a tween left with nothing to move is dropped, not completed
    EXPECT_TRUE(fadeDone);
}

TEST(Juggler, RoundingAngleAndRepeatOptions) {
    pf::Juggler j;
    auto rounded = std::make_shared<Box>();
    j.tween(rounded, 1.0, {.roundToInt = true})->moveToX(10);
    run(j, 0.35);  // 3.5 rounds up to 4 (or nearby whole numbers)
    EXPECT_EQ(rounded->x(), std::floor(rounded->x()));

    // From 170 to -170 degrees the short way passes through 180.
    auto turned = std::make_shared<Box>();
    turned->setRotation(170 * kPi / 180);
    j.tween(turned, 1.0)->rotateTo(-170 * kPi / 180);
    run(j, 0.5);
    EXPECT_NEAR(std::abs(turned->rotation()), kPi, 1e-6);
    // A half turn stays the way it was asked for.
    auto half = std::make_shared<Box>();
    j.tween(half, 1.0)->rotateTo(-kPi);
    run(j, 0.5);
    EXPECT_NEAR(half->rotation(), -kPi / 2, 1e-6);

    // Two cycles, the second reversed: back at the start; onRepeat between them.
    auto yoyo = std::make_shared<Box>();
    int repeats = 0;
    j.tween(yoyo, 0.5, {.repeatCount = 2, .reverse = true, .onRepeat = [&] { ++repeats; }})->scaleTo(3);
    run(j, 0.5);
    EXPECT_NEAR(yoyo->scaleX(), 3, 1e-9);
    run(j, 0.6);
    EXPECT_NEAR(yoyo->scaleY(), 1, 1e-9);
    EXPECT_EQ(repeats, 1);
    EXPECT_FALSE(j.containsTweens(yoyo));
}

TEST(Juggler, NestedJugglerRunsOnItsParentsTimeScaledByItsMultiplier) {
    pf::Juggler root;
    auto inner = std::make_shared<pf::Juggler>();
    root.add(inner);
    auto box = std::make_shared<Box>();
    inner->tween(box, 1.0)->moveToX(100);

    inner->setTimeScale(2.0);
    run(root, 0.25);
    EXPECT_NEAR(box->x(), 50, 1e-6);
    root.setTimeScale(0.5);
    run(root, 0.25);
    EXPECT_NEAR(box->x(), 75, 1e-6);
    EXPECT_NEAR(inner->elapsedTime(), 0.75, 1e-9);

    root.setTimeScale(0.0);  // a stopped clock moves nothing
    run(root, 1.0);
    EXPECT_NEAR(box->x(), 75, 1e-6);

    root.setTimeScale(1.0);
    root.remove(inner.get());  // taking the private clock off stops its tweens
    run(root, 1.0);
    EXPECT_NEAR(box->x(), 75, 1e-6);
}

TEST(Juggler, DelayedCallsPassTheirArgumentsAndCanBeCancelledOrRepeated) {
    pf::Juggler j;
    std::vector<int> got;
    j.delayCall(0.5, [&](int a, int b) { got.push_back(a + b); }, 2, 3);
    auto cancelled = j.delayCall(0.5, [&] { got.push_back(-1); });
    auto repeating = j.delayCall(0.25, [&] { got.push_back(7); });
    repeating->setRepeatCount(3);
    j.remove(cancelled.get());
    run(j, 1.0);
    EXPECT_EQ(got, (std::vector<int>{7, 5, 7, 7}));
    EXPECT_EQ(j.numAnimations(), 0u);
}

TEST(Juggler, ATweenKeepsItsTargetAliveUntilItEnds) {
    pf::Juggler j;
    auto box = std::make_shared<Box>();
    std::weak_ptr<Box> watch = box;
    j.tween(box, 0.5)->moveToX(1);
    box.reset();
    run(j, 0.25);
    EXPECT_FALSE(watch.expired());
    run(j, 0.5);
    EXPECT_TRUE(watch.expired());
}

TEST(Juggler, ZeroLengthTweensLandAtOnceAndBadStepsAreIgnored) {
    pf::Juggler j;
    auto box = std::make_shared<Box>();
    bool done = false;
    j.tween(box, 0.0, {.onComplete = [&] { done = true; }})->moveToY(8);
    std::vector<std::string> lines;
    pf::setLogQuiet(true);
    auto previous = pf::setLogHook([&](const std::string& l) { lines.push_back(l); });
    j.advanceTime(std::nan(""));
    j.advanceTime(-1.0);
    j.tween(std::shared_ptr<Box>(), 1.0)->moveTo(1, 1);
    pf::setLogHook(previous);
    pf::setLogQuiet(false);
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(j.numAnimations(), 1u);  // only the zero-length tween
    EXPECT_FALSE(done);
    j.advanceTime(kFrame);
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(box->y(), 8);
    EXPECT_THROW(j.tween(box, 1.0, {.transition = "easeWobbly"}), std::invalid_argument);
}

}  // namespace
