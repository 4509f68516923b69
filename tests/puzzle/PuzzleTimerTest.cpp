// The puzzle timer and the daily timer counted on a started server clock: countdown text, warning and
// time-out with the time bar's star falls, and the one tick listener however often they are started.
#include "LevelFixture.h"

#include <memory>

#include "engine/model/ServerClock.h"
#include "engine/view/common/TimerTextField.h"
#include "game/model/Model.h"
#include "game/model/data/DailyChampModel.h"
#include "game/view/puzzle/DailyTimer.h"
#include "game/view/puzzle/Dashboard.h"
#include "game/view/puzzle/Level.h"
#include "game/view/puzzle/PuzzleCompletionProgress.h"
#include "game/view/puzzle/PuzzleTimer.h"
#include "game/view/popups/PopupWelcomeOffer.h"
#include "game/view/popups/Popups.h"
#include "engine/view/common/TimerTextField.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace {

class TimerFixture : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        startPuzzle(54);
        ASSERT_TRUE(waitForLevel());
        // The dashboard's own timers count the puzzle too; they stand still for these tests.
        level().dashboard->pause();
        // The welcome offer's countdown, started when the registry built it, would end at this clock's
        // first tick; it is stopped first so that the tick listeners below are the timers' own.
        if (Popups::WELCOME_OFFER) Popups::WELCOME_OFFER->timer->kill();
        ServerClock::init(1'000'000'000'000.0);
        timer = std::make_shared<PuzzleTimer>();
        bar = std::make_shared<PuzzleCompletionProgress>();
        timer->puzzleCompletionProgress = bar;
    }
    void tick(int n = 1) { advance(n * 1.0); }
    int tickListeners() const { return ServerClock::s_out_timerTick.numListeners(); }

    std::shared_ptr<PuzzleTimer> timer;
    std::shared_ptr<PuzzleCompletionProgress> bar;
};

}  // namespace

TEST_F(TimerFixture, CountdownWarnsAtHalfTimeAndTimesOutAfterZero) {
    timer->init(480);
    EXPECT_EQ(timer->timeText->text(), "08:00");
    EXPECT_EQ(timer->timeText->timeWarning, 240);
    timer->startTimer(480);
    tick();
    EXPECT_EQ(timer->timeText->text(), "07:59");

    // A short countdown whose warning comes at 2 s left: star 3 falls there, star 2 after 00:00.
    timer->init(4);
    timer->startTimer(4);
    tick(2);
    EXPECT_EQ(timer->timeText->text(), "00:02");
    advance(0.6);
    EXPECT_LT(bar->star3->alpha(), 0.05);
    EXPECT_NEAR(bar->star2->alpha(), 1, 1e-6);
    tick(2);
    EXPECT_EQ(timer->timeText->text(), "00:00");
    EXPECT_NEAR(bar->star2->alpha(), 1, 1e-6);
    const int listening = tickListeners();
    tick();
    advance(0.6);
    EXPECT_LT(bar->star2->alpha(), 0.05);
    EXPECT_EQ(timer->timeText->text(), "00:00");
    EXPECT_EQ(tickListeners(), listening - 1);

    // Resuming a countdown that has run out starts nothing, and nothing ever runs below zero.
    timer->onPause(false);
    EXPECT_EQ(tickListeners(), listening - 1);
    timer->startTimer(-5);
    EXPECT_EQ(timer->timeText->text(), "00:00");
    EXPECT_GE(timer->timeText->lastTime, 0);
    EXPECT_TRUE(game->logged("starts from 0 s instead"));
}

TEST_F(TimerFixture, StartsAndResumesKeepOneTickListener) {
    const int base = tickListeners();
    timer->startTimer(60);
    timer->startTimer(60);
    timer->onPause(false);
    EXPECT_EQ(tickListeners(), base + 1);
    timer->onPause(true);
    EXPECT_EQ(tickListeners(), base);

    auto& champ = *game->model().dailyChamp;
    DailyTimer daily;
    champ.secs = 0;
    daily.init();
    EXPECT_EQ(daily.champTimeText->text(), "");
    champ.secs = 110;
    daily.init();
    EXPECT_EQ(daily.champTimeText->text(), "01:50");

    daily.startTimer();
    daily.startTimer();
    EXPECT_EQ(tickListeners(), base + 1);
    tick();
    EXPECT_EQ(champ.time, 1);
    daily.pauseTimer();
    tick();
    daily.resumeTimer();
    daily.resumeTimer();
    tick();
    EXPECT_EQ(champ.time, 2);
    EXPECT_EQ(daily.timeText->text(), "00:02");
    daily.startTimer();
    EXPECT_EQ(champ.time, 0);
    daily.pauseTimer();
    EXPECT_EQ(tickListeners(), base);
    EXPECT_EQ(DailyTimer::minutesSeconds(3725), "02:05");
}
