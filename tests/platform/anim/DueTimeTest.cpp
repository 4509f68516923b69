// When the animation clock makes its delayed calls and ends its tweens: exactly once, at the first
// frame whose summed length reaches the due time, whatever the frame lengths, on the main clock and
// on a clock nested in it. Frames are whole milliseconds, as the frame loop gets them, so the due
// frame is known exactly from whole-number sums.
#include "platform/anim/Juggler.h"
#include "platform/anim/Token.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Frames = std::vector<int>;  // frame lengths in ms

Frames constant(int ms, int count) { return Frames(size_t(count), ms); }

// Whole-millisecond frames in [lo, hi] from a fixed seed (the generator's output is the same on
// every standard library, unlike its distributions).
Frames seeded(uint32_t seed, int lo, int hi, int count) {
    std::mt19937 gen(seed);
    Frames out;
    for (int i = 0; i < count; ++i) out.push_back(lo + int(gen() % uint32_t(hi - lo + 1)));
    return out;
}

// The frames (0-based) at which a call every delayMs, made times times, is due: the first frame
// whose running sum reaches each multiple of the delay. One frame can hold several.
std::vector<int> dueFrames(const Frames& frames, int delayMs, int times) {
    std::vector<int> out;
    int64_t sum = 0;
    for (int i = 0; i < int(frames.size()) && int(out.size()) < times; ++i) {
        sum += frames[size_t(i)];
        while (int(out.size()) < times && sum >= int64_t(delayMs) * int64_t(out.size() + 1)) out.push_back(i);
    }
    return out;
}

struct Fired {
    std::vector<int> once, repeated, tween;
};

// Runs the frames on a fresh root clock, with the call, a call repeated `times` times and a token
// tween of the same length on it or on a clock nested in it; records the frame of every firing.
Fired run(const Frames& frames, int delayMs, int times, bool nested) {
    pf::Juggler root;
    auto nestedClock = std::make_shared<pf::Juggler>();
    root.add(nestedClock);
    pf::Juggler& clock = nested ? *nestedClock : root;

    Fired fired;
    int frame = 0;
    const double delay = delayMs / 1000.0;
    clock.delayCall(delay, [&] { fired.once.push_back(frame); });
    clock.delayCall(delay, [&] { fired.repeated.push_back(frame); })->setRepeatCount(times);
    auto token = std::make_shared<pf::Token>();
    clock.tween(token, delay, {.onComplete = [&] { fired.tween.push_back(frame); }});
    for (; frame < int(frames.size()); ++frame) root.advanceTime(frames[size_t(frame)] / 1000.0);
    return fired;
}

struct Case {
    std::string name;
    Frames frames;
    int delayMs;
};

TEST(DueTime, EveryCallFiresOnceAtTheFirstFrameThatReachesItsTime) {
    const std::vector<Case> cases = {
        {"16 ms frames, 4 s", constant(16, 800), 4000},
        {"16 ms frames, 0.1 s", constant(16, 40), 100},
        {"17 ms frames, 0.34 s", constant(17, 100), 340},
        {"17 ms frames, 2 s", constant(17, 400), 2000},
        {"20 ms frames, 0.1 s", constant(20, 40), 100},
        {"20 ms frames, 0.3 s", constant(20, 80), 300},
        {"20 ms frames, 4 s", constant(20, 650), 4000},
        {"seeded 15-19 ms frames, 4 s", seeded(7, 15, 19, 850), 4000},
        {"seeded 30-60 ms frames, 0.1 s", seeded(11, 30, 60, 40), 100},
        {"one long frame over several repeats", Frames{16, 16, 350, 16, 16, 16, 16, 16, 16, 16, 16}, 100},
    };
    constexpr int kTimes = 3;
    for (const Case& c : cases) {
        const std::vector<int> due = dueFrames(c.frames, c.delayMs, kTimes);
        ASSERT_EQ(due.size(), size_t(kTimes)) << c.name << ": too few frames for the table";
        for (bool nested : {false, true}) {
            SCOPED_TRACE(c.name + (nested ? ", nested clock" : ", main clock"));
            const Fired fired = run(c.frames, c.delayMs, kTimes, nested);
            EXPECT_EQ(fired.once, std::vector<int>{due[0]});
            EXPECT_EQ(fired.tween, std::vector<int>{due[0]});
            EXPECT_EQ(fired.repeated, due);
        }
    }
}

TEST(DueTime, AFourSecondCallAt3984IsMadeByTheNext16MsFrame) {
    // 4 - 3.984 is a little more than 0.016, yet 3.984 + 0.016 rounds to exactly 4.
    pf::Juggler clock;
    int calls = 0;
    auto call = clock.delayCall(4.0, [&] { ++calls; });
    clock.advanceTime(3.984);
    ASSERT_EQ(call->currentTime(), 3.984);
    EXPECT_FALSE(call->isComplete());
    clock.advanceTime(0.016);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(call->isComplete());
    EXPECT_EQ(clock.numAnimations(), 0u);
    clock.advanceTime(0.016);
    EXPECT_EQ(calls, 1);
}

TEST(DueTime, ManySeededFrameSequencesNeverLoseOrRepeatACall) {
    for (uint32_t seed = 1; seed <= 3000; ++seed) {
        std::mt19937 gen(seed);
        const bool slow = seed % 2 == 0;
        const int delayMs = 20 + int(gen() % 4000);
        const int lo = slow ? 30 : 15, hi = slow ? 60 : 19;
        const Frames frames = seeded(seed, lo, hi, delayMs * 2 / lo + 4);
        const std::vector<int> due = dueFrames(frames, delayMs, 2);
        const Fired fired = run(frames, delayMs, 2, seed % 3 == 0);
        ASSERT_EQ(fired.once, std::vector<int>{due[0]}) << "seed " << seed << ", delay " << delayMs << " ms";
        ASSERT_EQ(fired.tween, std::vector<int>{due[0]}) << "seed " << seed << ", delay " << delayMs << " ms";
        ASSERT_EQ(fired.repeated, due) << "seed " << seed << ", delay " << delayMs << " ms";
    }
}

}  // namespace
