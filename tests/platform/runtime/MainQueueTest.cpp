/*
 * Checks that queued tasks run in posting order when drained, that tasks posted during a drain
 * wait for the next one, and that a fake clock moves by hand.
 */
#include "platform/runtime/Clock.h"
#include "platform/runtime/MainQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(MainQueue, RunsWorkerTasksOnDrainInOrderAndDefersTasksPostedWhileDraining) {
    std::vector<int> seen;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) pf::MainQueue::post([&seen, i] { seen.push_back(i); });
    });
    worker.join();
    // The outer task is the fourth of the first drain; the inner one waits, so 99 is not seen yet.
    pf::MainQueue::post([&] { pf::MainQueue::post([&] { seen.push_back(99); }); });

    EXPECT_EQ(pf::MainQueue::drain(), 4);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(pf::MainQueue::pending(), 1);
    EXPECT_EQ(pf::MainQueue::drain(), 1);
    EXPECT_EQ(seen.back(), 99);
}

TEST(Clock, FakeClockMovesOnlyWhenTold) {
    auto fake = std::make_shared<pf::FakeClock>(1000);
    pf::Clock::setCurrent(fake);
    EXPECT_EQ(pf::getTimer(), 0);
    fake->advance(250);
    // The timer counts from installation, while epoch time includes the start: 1000 + 250 = 1250.
    EXPECT_EQ(pf::getTimer(), 250);
    EXPECT_EQ(pf::Clock::current().epochMs(), 1250);
    pf::Clock::setCurrent(nullptr);
}
