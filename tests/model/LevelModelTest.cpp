// The running puzzle: points, joints, the combo window and the coin-bonus queue.
#include <httplib.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "ModelFixture.h"
#include "engine/model/Connect.h"
#include "platform/runtime/MainQueue.h"
#include "SignalWatcher.h"
#include "game/model/LevelModel.h"
#include "game/model/LevelsModel.h"
#include "game/model/PlayerModel.h"

namespace {

// These cases drive the puzzle model without a view. The helper starts a fresh model, overwrites
// the first puzzle's piece count, loads it and dispatches the ready signal that the board would
// otherwise send. After that a case calls the model directly or dispatches its signals, and reads
// the outcome from public fields and from watchers. Signals are handled inside the dispatch call,
// so checks can follow at once. Timed effects such as the combo window and bonus spawns move on
// only when a case advances the animation clock.
class LevelModelTest : public ModelFixture {
protected:
    // Loads puzzle 1 with the given piece count and lets the board report it ready.
    LevelModel& play(int pieces = 54) {
        // The returned level belongs to the fixture's model and dies with the next start(). The
        // piece count has to be in place before loading, because the joint total and the point cap
        // that the cases rely on go with it: 54 pieces have 93 joints, 24 have 38.
        Model& m = start();
        auto puzzle = m.levels->briskoLevels.front();
        puzzle->availablePieces[0] = pieces;
        m.level->loadBriskoPuzzle(puzzle);
        m.level->s_puzzle_ready.dispatch();
        return *m.level;
    }
};

}  // namespace

// Loading and starting are separate steps, so this case does them by hand instead of using the
// helper. Loading clears the old board and hands over the puzzle, while the start is announced
// when the board reports ready.
TEST_F(LevelModelTest, LoadingAndStartingAPuzzle) {
    Model& m = start();
    auto puzzle = m.levels->briskoLevels[16];
    SignalWatcher cleanup(m.level->s_cleanup_puzzle);
    SignalWatcher load(m.level->s_load_puzzle);
    SignalWatcher levelStart(m.s_level_start);
    m.level->loadBriskoPuzzle(puzzle);
    EXPECT_TRUE(m.level->isBrisko);
    EXPECT_EQ(cleanup.count(), 1u);
    ASSERT_EQ(load.count(), 1u);
    EXPECT_EQ(load.lastValue(), puzzle);
    EXPECT_EQ(levelStart.count(), 0u);

    // Leftover points from an earlier game must not leak into the new one; the ready signal resets
    // them. The start signal then carries the puzzle's id, which is 17 for index 16.
    m.level->points = 40;
    m.level->s_puzzle_ready.dispatch();
    EXPECT_EQ(m.level->points, 0);
    EXPECT_EQ(m.level->comboTime, 4);
    ASSERT_EQ(levelStart.count(), 1u);
    EXPECT_EQ(levelStart.lastValue(), 17);
    // The point-and-click road stores no puzzle settings.
    EXPECT_EQ(m.saves->getItem("lastPuzzleId"), "");
}

TEST_F(LevelModelTest, PointsStopAtTheCap) {
    LevelModel& level = play(54);
    SignalWatcher updated(level.s_updatePoints);
    level.points = 156;
    // 156 + 5 would be 161, so the total is cut to 158. The call still returns true because the
    // points changed. The next call finds the cap already reached, returns false and sends no
    // update, which leaves the watcher at one.
    EXPECT_TRUE(level.incrementPoints(5));
    EXPECT_EQ(level.points, 158);
    EXPECT_FALSE(level.incrementPoints(1));
    EXPECT_EQ(level.points, 158);
    EXPECT_EQ(updated.count(), 1u);
}

TEST_F(LevelModelTest, TheHalfWayNoticeComesAtEachRiseThroughHalfTheJoints) {
    LevelModel& level = play(54);  // 93 joints: half is 46.5
    SignalWatcher half(level.s_puzzle_halfDone);
    SignalWatcher progress(level.s_update_puzzleProgress);
    level.set_pieceConnections(46);
    EXPECT_EQ(half.count(), 0u);
    // The notice depends on crossing the half: 46 lies below 46.5 and 47 above it. Going from 47
    // to 60 stays on the upper side and is silent.
    level.set_pieceConnections(47);
    EXPECT_EQ(half.count(), 1u);
    level.set_pieceConnections(60);
    level.set_pieceConnections(60);
    EXPECT_EQ(half.count(), 1u);
    // Four calls give three progress signals, because setting 60 a second time changes nothing and
    // is not announced.
    EXPECT_EQ(progress.count(), 3u);
    // Falling back below the half arms the notice again, so the step from 10 to 50 raises it a
    // second time.
    level.set_pieceConnections(10);
    level.set_pieceConnections(50);
    EXPECT_EQ(half.count(), 2u);
}

// The rule is static and needs no model. A combo doubles the whole score including the coin's
// share: two joints with a coin give 5, and 10 in a combo. Doubling the joints before adding the
// coin's share would give another total.
TEST(LevelModelRules, DropPoints) {
    struct Case {
        int joints;
        bool coin, combo;
        int points;
    } cases[] = {{1, false, false, 1}, {1, false, true, 2}, {2, true, false, 5}, {2, true, true, 10}, {5, false, false, 5}};
    for (const auto& c : cases) EXPECT_EQ(LevelModel::dropPoints(c.joints, c.coin, c.combo), c.points);
}

// The order matters because scoring reads the combo flag that finishing sets. If finishing came
// first, a join would open the window and then double its own score.
TEST_F(LevelModelTest, AJoinIsCountedScoredAndFinishedInThatOrder) {
    LevelModel& level = play(24);  // 38 joints
    SignalWatcher complete(level.s_puzzle_complete);
    SignalWatcher ring(level.s_startComboTimer);

    // A spread's instant joins count toward the whole but score nothing and open no combo window.
    EXPECT_FALSE(level.countJoints(10, 24));
    const JoinScore spread = level.scoreJoin(10, false, true);
    EXPECT_FALSE(spread.scored);
    level.finishJoin(false, true);
    EXPECT_EQ(level.points, 0);
    EXPECT_EQ(ring.count(), 0u);

    // A played join scores outside the window, then opens it; the next one reads it open and doubles.
    EXPECT_FALSE(level.countJoints(2, 24));
    const JoinScore first = level.scoreJoin(2, true, false);
    EXPECT_EQ(first.points, 5);
    EXPECT_FALSE(first.combo);
    EXPECT_TRUE(first.scored);
    level.finishJoin(false, false);
    EXPECT_TRUE(level.isCombo);
    // This join is scored without being counted, so its joint is missing from the total. That is
    // why 26 more are needed below: 10 + 2 + 26 = 38.
    const JoinScore second = level.scoreJoin(1, false, false);
    EXPECT_EQ(second.points, 2);
    EXPECT_TRUE(second.combo);

    // The last joint completes the puzzle and opens no window.
    EXPECT_TRUE(level.countJoints(26, 24));
    level.finishJoin(true, false);
    EXPECT_EQ(complete.count(), 1u);
    EXPECT_EQ(ring.count(), 1u);
    EXPECT_EQ(level.get_pieceConnections(), 38);
}

TEST_F(LevelModelTest, TheComboWindowOpensAndClosesOnTheAnimationClock) {
    LevelModel& level = play(54);
    SignalWatcher ring(level.s_startComboTimer);
    level.startComboTimer();
    EXPECT_TRUE(level.isCombo);
    advance(3.5);
    EXPECT_TRUE(level.isCombo);
    // A joining drop inside the window restarts it at its full length.
    level.startComboTimer();
    // The clock now stands 7 seconds after the first start, well past that window's 4 seconds. The
    // flag can still be set only if the restart dropped the earlier timer.
    advance(3.5);
    EXPECT_TRUE(level.isCombo);
    // 3.5 + 0.6 puts the clock 4.1 seconds after the restart, just beyond the window.
    advance(0.6);
    EXPECT_FALSE(level.isCombo);
    EXPECT_EQ(ring.count(), 2u);
}

// The queue is filled when the puzzle reports ready. Its size and thresholds are random within
// limits, so ranges are checked instead of exact values. A threshold is a fraction of the puzzle's
// highest possible points.
TEST_F(LevelModelTest, CoinBonusesAreQueuedForAFreshPuzzleOnly) {
    LevelModel& level = play(54);
    ASSERT_GE(level.bonusesQueue.size(), 1u);
    ASSERT_LE(level.bonusesQueue.size(), 8u);
    for (const BonusData& bonus : level.bonusesQueue) {
        EXPECT_EQ(bonus.type, BonusData::COINS);
        EXPECT_EQ(bonus.value, 1);
        EXPECT_GE(bonus.activationTime, 0.05);
        EXPECT_LT(bonus.activationTime, 0.85);
    }
    EXPECT_TRUE(logged("Adding bonus "));

    // Stars already earned, a free puzzle and a running tutorial each rule bonuses out. Every
    // condition is undone before the next is set, so a single one is active at each ready signal.
    level.current->set_stars(2);
    level.s_puzzle_ready.dispatch();
    EXPECT_TRUE(level.bonusesQueue.empty());
    level.current->set_stars(0);
    level.current->isFree = true;
    level.s_puzzle_ready.dispatch();
    EXPECT_TRUE(level.bonusesQueue.empty());
    level.current->isFree = false;
    model->player->showTutorial = true;
    level.s_puzzle_ready.dispatch();
    EXPECT_TRUE(level.bonusesQueue.empty());
}

TEST_F(LevelModelTest, BonusesAreReleasedAtTheirThresholdsAndSpawnFourSecondsApart) {
    LevelModel& level = play(54);  // 158 points at most
    // The values 1, 2 and 3 act as labels that show which bonus was spawned.
    level.bonusesQueue = {BonusData(1, 1, 0.10), BonusData(1, 2, 0.20), BonusData(1, 3, 0.50)};
    SignalWatcher spawned(level.s_spawnBonus);

    level.incrementPoints(15);  // 0.095: nothing passed
    // Thirteen seconds would be enough for three spawns at 4, 8 and 12 seconds, so silence here
    // means that nothing was released.
    advance(13);
    EXPECT_EQ(spawned.count(), 0u);
    EXPECT_EQ(level.bonusesQueue.size(), 3u);

    // Points add up to 40, and 40 / 158 = 0.253 passes 0.10 and 0.20 but not 0.50. Released
    // bonuses leave the queue at once, although they appear 4 and 8 seconds later.
    level.incrementPoints(25);  // 0.253: the first two leave the queue, the later-queued first
    EXPECT_EQ(level.bonusesQueue.size(), 1u);
    advance(3.9);
    EXPECT_EQ(spawned.count(), 0u);
    advance(0.2);
    ASSERT_EQ(spawned.count(), 1u);
    EXPECT_EQ(spawned.lastValue().value, 2);
    advance(4);
    ASSERT_EQ(spawned.count(), 2u);
    EXPECT_EQ(spawned.lastValue().value, 1);

    // Reaching the cap releases nothing more.
    level.incrementPoints(500);
    advance(13);
    EXPECT_EQ(spawned.count(), 2u);
    // The bonus at 0.50 stays queued even though the points now stand at the full 158.
    EXPECT_EQ(level.bonusesQueue.size(), 1u);
}

TEST_F(LevelModelTest, CompletionCancelsPendingSpawnsAndTheAutosave) {
    LevelModel& level = play(54);
    level.bonusesQueue = {BonusData(1, 1, 0.05)};
    SignalWatcher spawned(level.s_spawnBonus);
    SignalWatcher autosaved(level.s_autoSave);
    // 30 / 158 = 0.19 passes 0.05, so a spawn is due after 4 seconds. Completion arrives at 2
    // seconds and has to cancel it; the 12 seconds that follow run well past the due time.
    level.incrementPoints(30);
    advance(2);
    level.s_puzzle_complete.dispatch();
    advance(12);
    EXPECT_EQ(spawned.count(), 0u);
    EXPECT_EQ(autosaved.count(), 0u);
    EXPECT_TRUE(level.bonusesQueue.empty());
}

TEST_F(LevelModelTest, PointsRestoredFromASaveDropPassedBonusesUnseen) {
    LevelModel& level = play(54);
    level.bonusesQueue = {BonusData(1, 1, 0.10), BonusData(1, 1, 0.60)};
    SignalWatcher spawned(level.s_spawnBonus);
    // The points are written before the signal because the handler compares the thresholds with
    // the current total. 80 / 158 = 0.506 drops the bonus at 0.10 and keeps the one at 0.60.
    level.points = 80;
    level.s_updatePoints_instantFromSave.dispatch();
    advance(10);
    EXPECT_EQ(spawned.count(), 0u);
    ASSERT_EQ(level.bonusesQueue.size(), 1u);
    EXPECT_DOUBLE_EQ(level.bonusesQueue[0].activationTime, 0.60);
}

TEST_F(LevelModelTest, HelpersUsedInAPuzzleAreReportedOnTheWayToTheLobby) {
    httplib::Server server;
    std::mutex mutex;
    std::vector<std::string> commands;
    // The handler runs on the server's thread, so the mutex guards the list against the polling
    // below.
    server.Get("/cmd/", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(mutex);
        commands.push_back(req.get_param_value("data"));
        res.set_content("{}", "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    // Use nothing but EXPECT checks until the join. A failing ASSERT would return with the thread
    // still joinable, and its destructor would then end the whole test run.
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto received = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return commands.size();
    };

    LevelModel& level = play(54);
    // The connection is replaced after the helper has run, since start() builds a new model with
    // its own connection.
    model->connect = std::make_unique<Connect>(ConnectConfig("http://127.0.0.1:" + std::to_string(port) + "/cmd/"));
    PlayerModel& player = *model->player;

    // Nothing used: nothing is sent.
    model->go_to_lobby.dispatch();
    player.grantPowerup(PlayerModel::PU_ID_EDGES, 2);
    player.activatePowerup(PlayerModel::PU_ID_EDGES);
    player.activatePowerup(PlayerModel::PU_ID_EDGES);
    EXPECT_TRUE(level.powerupEdgesActivated);
    model->go_to_lobby.dispatch();
    // The counts are cleared during the dispatch, without waiting for the server's reply, so a
    // second trip to the lobby would not report the same helpers again.
    EXPECT_FALSE(player.get_hasUsedPowerups());
    // The loop waits for the request to arrive and for the main queue to empty, and gives up after
    // 5000 rounds so that a lost request fails the test instead of hanging it.
    for (int i = 0; i < 5000 && (received() < 1 || pf::MainQueue::pending() > 0); ++i) {
        pf::MainQueue::drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server.stop();
    // After the join no other thread touches the list, so it can be read without the lock. The
    // last drain runs callbacks queued late while the model still exists.
    thread.join();
    pf::MainQueue::drain();

    ASSERT_EQ(commands.size(), 1u);
    const nlohmann::json sent = nlohmann::json::parse(commands[0], nullptr, false);
    EXPECT_EQ(sent["event"], "update_helpers");
    // The new connection was never given a player id, so the field is sent as null.
    EXPECT_TRUE(sent["pid"].is_null());
    EXPECT_EQ(sent["magnetDelta"], 0);
    // The edges filter's count travels under "timeDelta".
    EXPECT_EQ(sent["timeDelta"], -2);
    EXPECT_EQ(sent["rotateDelta"], 0);
}
