// The model root: start-up order, login and the account identifiers; the tutorial steps and the
// developer keys that hang off it.
#include "AnalyticsDecode.h"
#include "ModelFixture.h"
#include "SignalWatcher.h"
#include "engine/model/Connect.h"
#include "game/model/FPSTracker.h"
#include "game/model/KeyHacksModel.h"
#include "game/model/LevelModel.h"
#include "game/model/LevelsModel.h"
#include "game/model/PlayerModel.h"
#include "game/model/SettingsModel.h"
#include "game/model/TutorialModel.h"

using ModelTest = ModelFixture;

// The model root is exercised through start(), which replaces the previous model but keeps the
// test's save folder, so a second call behaves like the next run of the game. Start-up creates the
// parts and the guest id but leaves the connection without a player id until the login options are
// applied. Later cases follow the session from login to user data, then try the developer keys,
// the tutorial and the frame counter. Several switches are static, and the fixture's teardown puts
// those back.
TEST_F(ModelTest, StartUpBuildsEverythingAroundTheSaveFile) {
    Model& m = start();
    ASSERT_TRUE(m.saves && m.settings && m.ads && m.fpsTracker && m.analytics && m.shop && m.dailyChamp &&
                m.puzzleConfig && m.connect && m.player && m.level && m.keyHacks && m.users && m.tutorial &&
                m.loginOptions && m.levels);
    EXPECT_EQ(Model::instance, &m);
    EXPECT_EQ(BaseGameModel::instance, &m);
    EXPECT_TRUE(m.player->newPlayer);
    EXPECT_EQ(m.loginOptions->guestid, m.saves->pid);
    EXPECT_FALSE(m.connect->pid.has_value());
    EXPECT_EQ(m.dailyChamp->secs, 110);
    EXPECT_EQ(m.tutorial->puzzleBoardIndex, 2);
    EXPECT_EQ(m.tutorial->current, 0);

    // Without a merge, a second connection attempt changes nothing.
    m.connectWithLoginOptions();
    EXPECT_EQ(m.connect->pid, m.saves->pid);
    // Clearing the id makes a repeated assignment visible. The second attempt leaves it empty,
    // while a merge lets the connection take the id again.
    m.connect->pid.reset();
    m.connectWithLoginOptions();
    EXPECT_FALSE(m.connect->pid.has_value());
    m.mergeAccounts("yes");
    EXPECT_EQ(m.loginOptions->merge, "yes");
    EXPECT_EQ(m.connect->pid, m.saves->pid);
}

TEST_F(ModelTest, LoginReportsTheSessionAndTheUserDataFollowsOneSecondLater) {
    Model& m = start();
    SignalWatcher ready(m.s_userDataReady);
    // URLs captured during start-up are dropped so that the count below covers the login alone.
    sentUrls.clear();
    m.login(Model::LOGIN_TYPE_GUEST);
    ASSERT_EQ(sentUrls.size(), 1u);
    EXPECT_EQ(decodeTrackUrl(sentUrls[0])["event"], "sessionStarted");
    advance(0.95);
    EXPECT_EQ(ready.count(), 0u);
    // 0.95 + 0.1 carries the clock past the one-second delay. The two further seconds show that
    // the signal is not repeated.
    advance(0.1);
    EXPECT_EQ(ready.count(), 1u);
    EXPECT_TRUE(m.userDataReady);
    advance(2);
    EXPECT_EQ(ready.count(), 1u);
}

TEST_F(ModelTest, TheSfxSettingAndTheSavedBalanceComeBackOnTheNextRun) {
    Model& first = start();
    first.settings->setItem("sfx", "2");
    first.player->incrementCoins(55);
    // From here on the reference named first points to a destroyed model. The new one reads 200 +
    // 55 = 255 coins from the save file.
    Model& second = start();
    EXPECT_FALSE(second.player->newPlayer);
    EXPECT_EQ(second.player->coins, 255);
    EXPECT_EQ(second.settings->getItem("sfx"), "2");
}

TEST_F(ModelTest, DeveloperKeysWorkOnlyOutsideARelease) {
    Model& m = start();
    KeyHacksModel& keys = *m.keyHacks;
    SignalWatcher completed(m.level->s_puzzle_complete);
    keys.keyDownHandler('C', false, false);
    EXPECT_EQ(m.player->coins, 200);

    // The release switch is read at each key press, so the same model starts to obey the keys. It
    // is static, and teardown sets it back to true.
    Model::release = false;
    keys.keyDownHandler('C', true, true);
    EXPECT_EQ(m.player->coins, 1200);
    keys.keyDownHandler('A', false, false);
    EXPECT_EQ(completed.count(), 0u);
    // The puzzle is made current directly, without loading it. This press has a current puzzle and
    // both flags set; the silent one before it had neither.
    m.level->current = m.levels->briskoLevels[0];
    keys.keyDownHandler('A', true, true);
    EXPECT_EQ(completed.count(), 1u);

    SignalWatcher progress(m.levels->s_update_puzzles_progress);
    SignalWatcher coins(m.player->s_updateCurrencies);
    keys.keyDownHandler('2', false, false);
    EXPECT_EQ(progress.count(), 1u);
    EXPECT_EQ(coins.count(), 1u);

    pf::Juggler& clock = pf::Juggler::main();
    keys.keyDownHandler('G', false, false);
    EXPECT_EQ(clock.timeScale(), 10);
    // The slow-motion key replaces the speed of 10 with 0.2, and a second press returns to normal
    // speed.
    keys.keyDownHandler('O', false, false);
    EXPECT_EQ(clock.timeScale(), 0.2);
    keys.keyDownHandler('O', false, false);
    EXPECT_EQ(clock.timeScale(), 1);
    // The juggler is shared by the whole process and teardown does not reset it. A leftover scale
    // would distort the timing of later tests.
    clock.setTimeScale(1);
}

TEST_F(ModelTest, TutorialStepsByName) {
    TutorialModel tutorial;
    SignalWatcher shown(tutorial.s_show);
    tutorial.showByName("skip");
    ASSERT_EQ(shown.count(), 1u);
    // The signal carries the step's number, not its name. A name that matches no step is passed
    // over without a signal.
    EXPECT_EQ(shown.lastValue(), 8);
    tutorial.showByName("no such step");
    EXPECT_EQ(shown.count(), 1u);
    EXPECT_EQ(tutorial.flow.size(), 22u);
    EXPECT_EQ(tutorial.rotatePiecesIndex, 9);
    EXPECT_EQ(tutorial.sharingIndex, 15);
}

TEST_F(ModelTest, TheFrameRateIsMeasuredOverThirtySeconds) {
    FPSTracker tracker;
    for (int i = 0; i < 60 * 30; ++i) tracker.onEnterFrame(1.0 / 60.0);
    // 1800 frames add up to about 30 seconds, which is not yet enough: -1 means that nothing has
    // been measured.
    EXPECT_EQ(tracker.mFps, -1);
    tracker.onEnterFrame(0.5);
    // The half-second frame closes the period with 1801 frames in 30.5 seconds, about 59.05 per
    // second. The frame count then starts again from zero.
    EXPECT_NEAR(tracker.mFps, 1801.0 / 30.5, 1e-6);
    EXPECT_EQ(tracker.mFrameCount, 0);
}
