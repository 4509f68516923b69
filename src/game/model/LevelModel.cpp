/*
 * Runs one play of a puzzle from loading to completion or the return to the lobby. A load method
 * stores current and signals the load; s_puzzle_ready then leads to start, which resets the play
 * and draws its coin bonuses. For each join countJoints, scoreJoin and finishJoin fit together in
 * that order, and a change of points signals s_updatePoints, which releases due bonuses and delays
 * the autosave. Delayed work hangs on three tokens of the animation clock, one each for bonuses,
 * saving and the combo, so each kind can be cancelled alone.
 */
#include "game/model/LevelModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/model/Connect.h"
#include "game/model/LevelsModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/PuzzleConfigModel.h"
#include "game/model/SettingsModel.h"
#include "game/model/data/LevelGroupData.h"
#include "game/model/data/PuzzleConfigData.h"
#include "platform/anim/Juggler.h"
#include "platform/runtime/Clock.h"
#include "engine/Logger.h"
#include "platform/support/Random.h"

namespace {

// Starts a timer on the animation clock: a tween of the token that animates nothing and runs fn
// when it completes.
void startTimer(const std::shared_ptr<pf::Token>& token, double seconds, std::function<void()> fn) {
    pf::TweenOptions options;
    options.onComplete = std::move(fn);
    pf::Juggler::main().tween(token, seconds, std::move(options));
}

}  // namespace

LevelModel::LevelModel() {
    s_puzzle_ready.add(this, &LevelModel::onPuzzleReady);
    s_updatePoints.add(this, &LevelModel::onUpdatePoints);
    s_updatePoints_instantFromSave.add(this, &LevelModel::onUpdatePointsInstant);
    s_puzzle_complete.add(this, &LevelModel::onPuzzleCompleted);
    s_timeout.add(this, &LevelModel::onTimeout);
    if (Model::instance) Model::instance->go_to_lobby.add(this, &LevelModel::onBackToLobby);
}

LevelModel::~LevelModel() {
    // The timers' callbacks capture this, so none may remain on the clock once the object is gone.
    // The lobby signal belongs to the model and needs removing for the same reason.
    pf::Juggler::main().removeTweens(coinBonusesQueue);
    pf::Juggler::main().removeTweens(saveTimer);
    pf::Juggler::main().removeTweens(comboTimer);
    if (Model::instance) Model::instance->go_to_lobby.remove(this, &LevelModel::onBackToLobby);
}

std::shared_ptr<LevelData> LevelModel::getBriskoPuzzle() const {
    // The null result can be passed straight to loadBriskoPuzzle, which logs it and loads nothing.
    if (!Model::instance || !Model::instance->levels) return nullptr;
    return Model::instance->levels->getRandomPuzzleFromGroup();
}

void LevelModel::loadBriskoPuzzle(const std::shared_ptr<LevelData>& puzzle) {
    if (!puzzle) {
        Logger::log("loadBriskoPuzzle without a puzzle; nothing loaded");
        return;
    }
    // isBrisko and current must be set before the signals, because onPuzzleReady reads both when
    // the load is done.
    isBrisko = true;
    current = puzzle;
    s_cleanup_puzzle.dispatch();
    s_load_puzzle.dispatch(puzzle);
}

void LevelModel::loadPuzzle(const std::shared_ptr<LevelData>& puzzle, int selectedPieces) {
    if (!puzzle) {
        Logger::log("loadPuzzle without a puzzle; nothing loaded");
        return;
    }
    isBrisko = false;
    current = puzzle;
    // The first entry holds the chosen piece count. It is written into the shared puzzle data, so
    // the choice stays there after this play.
    if (puzzle->availablePieces.empty()) puzzle->availablePieces.push_back(selectedPieces);
    else puzzle->availablePieces[0] = selectedPieces;
    s_cleanup_puzzle.dispatch();
    s_load_puzzle.dispatch(puzzle);
}

void LevelModel::onPuzzleReady() {
    if (!current) {
        Logger::log("Puzzle ready with no puzzle in play; ignored");
        return;
    }
    Model* root = Model::instance;
    if (!isBrisko && root && root->settings) {
        root->settings->setItem("lastPuzzleId", std::to_string(current->id));
        // Only a group's first puzzle, one with no previous level and not a daily one, stamps the
        // time in epoch milliseconds; group 7 writes it under "st_7".
        if (!current->isDaily && !current->previousLevel && current->group) {
            root->settings->setItem("st_" + std::to_string(current->group->id),
                                    std::to_string(pf::Clock::current().epochMs()));
        }
    }
    // The reset comes before the level-start signal, so its listeners find the fresh state of the
    // new play.
    start(current->id);
    if (root) root->s_level_start.dispatch(current->id);
}

void LevelModel::puzzleLoadFailed() {
    Logger::log("The puzzle picture could not be loaded; the play is refunded");
    Model* root = Model::instance;
    if (paidCoins > 0 && root && root->player) root->player->incrementCoins(paidCoins);
    // Zeroing the amount keeps a second failure from refunding the same coins again.
    paidCoins = 0;
    s_puzzle_load_failed.dispatch();
    if (root) root->go_to_lobby.dispatch();
}

void LevelModel::start(int /*id*/) {
    Model* root = Model::instance;
    PlayerModel* player = root ? root->player.get() : nullptr;
    // The old bonuses must go before s_updatePoints is sent below, since its handler goes through
    // this queue.
    bonusesQueue.clear();
    if (player) player->resetUsedPowerups();
    summary.reset();
    const PuzzleConfigData* config = current ? current->get_config() : nullptr;
    comboTime = config ? config->comboTime : 0;
    isCombo = false;
    points = 0;
    set_pieceConnections(0);
    powerupEdgesActivated = false;
    powerupRotateActivated = false;
    powerupImageActivated = false;
    if (player) player->s_updatePowerups.dispatch();
    s_updatePoints.dispatch();
    // set_pieceConnections signals progress only on a change; sending it here as well covers a
    // play that starts with the count already at 0.
    s_update_puzzleProgress.dispatch();

    // Bonuses are drawn only outside the tutorial, for a puzzle that is not free and has no stars
    // yet.
    if (!current || (player && player->showTutorial) || current->isFree || current->get_stars() > 0) return;
    const int amountMin = current->get_coinBonusAmountMin();
    const int amountMax = current->get_coinBonusAmountMax();
    // Widening to 64 bits before adding 1 keeps a maximum at the top of the int range from
    // overflowing.
    const int count = int(pf::Random::intRange(amountMin, int64_t(amountMax) + 1));
    for (int i = 0; i < count; ++i) {
        const int64_t value = pf::Random::intRange(current->get_coinBonusValueMin(),
                                                   int64_t(current->get_coinBonusValueMax()) + 1) *
                              current->get_coinBonusMultiplier();
        // The activation is a fraction of maxPoints: a draw of 0.5 gives 0.45, so with a maximum
        // of 200 the bonus is due at 90 points.
        const double activation = 0.8 * pf::Random::real() + 0.05;
        Logger::log("Adding bonus " + std::to_string(activation));
        bonusesQueue.emplace_back(BonusData::COINS,
                                  int(std::clamp<int64_t>(value, 0, std::numeric_limits<int32_t>::max())),
                                  activation);
    }
}

int LevelModel::maxPoints() const {
    const PuzzleConfigData* config = current ? current->get_config() : nullptr;
    // Without a configuration the largest int stands in, which leaves the points practically
    // uncapped.
    return config ? config->maxPoints : std::numeric_limits<int32_t>::max();
}

bool LevelModel::incrementPoints(int amount) {
    const int old = points;
    const int64_t cap = maxPoints();
    // The sum is made in 64 bits and then limited: with a cap of 100, 98 points plus 5 become 100.
    // A further gain changes nothing, returns false and sends no signal.
    points = int(std::clamp<int64_t>(int64_t(old) + amount, 0, cap));
    if (points == old) return false;
    s_updatePoints.dispatch();
    return true;
}

int LevelModel::set_pieceConnections(int value) {
    const int old = pieceConnections_;
    pieceConnections_ = value;
    if (value != old) {
        const int pieces = current ? current->get_piecesCount() : 0;
        const double half = Model::instance && Model::instance->puzzleConfig
                                ? Model::instance->puzzleConfig->getTotalConnections(pieces) * 0.5
                                : 0.0;
        // Testing the old value as well makes this fire only on crossing the middle: with 24
        // connections, going from 11 to 13 fires and from 13 to 14 does not.
        if (value >= half && old < half) s_puzzle_halfDone.dispatch();
        s_update_puzzleProgress.dispatch();
    }
    return value;
}

bool LevelModel::countJoints(int newJoints, int pieceCount) {
    // The halfway and progress signals go out in here, before the caller learns whether the puzzle
    // is complete.
    set_pieceConnections(get_pieceConnections() + newJoints);
    const int total = Model::instance && Model::instance->puzzleConfig
                          ? Model::instance->puzzleConfig->getTotalConnections(pieceCount)
                          : 0;
    return get_pieceConnections() >= total;
}

JoinScore LevelModel::scoreJoin(int newJoints, bool coinGained, bool instant) {
    JoinScore score;
    // The combo state is read before finishJoin starts the timer, so the first join scores singly
    // and one that follows within comboTime scores double.
    score.combo = isCombo;
    score.points = dropPoints(newJoints, coinGained, score.combo);
    // An instant join still reports its points but leaves the total unchanged.
    score.scored = instant ? false : incrementPoints(score.points);
    return score;
}

void LevelModel::finishJoin(bool complete, bool instant) {
    if (complete) {
        s_puzzle_complete.dispatch();
    } else if (!instant) {
        startComboTimer();
    }
}

int LevelModel::dropPoints(int newJoints, bool coinGained, bool combo) {
    // Two joints with a coin give 2 + 3 = 5 points, or 10 in a combo.
    const int p = newJoints + (coinGained ? 3 : 0);
    return combo ? p * 2 : p;
}

void LevelModel::startComboTimer() {
    isCombo = true;
    // Each join restarts the full comboTime; an older timer left running would end the combo too
    // soon.
    pf::Juggler::main().removeTweens(comboTimer);
    startTimer(comboTimer, comboTime, [this] { comboTimeout(); });
    s_startComboTimer.dispatch();
}

void LevelModel::comboTimeout() { isCombo = false; }

void LevelModel::checkAndActivateBonusesInQueue(bool activate) {
    const int cap = maxPoints();
    const double fraction = cap > 0 ? double(points) / double(cap) : 0.0;
    // At full points nothing more is released, and bonuses still queued stay there until the next
    // start clears them.
    if (points == cap) return;
    if (bonusesQueue.empty()) return;
    double delay = 4;
    // Going backwards keeps the remaining indexes valid after an erase. With 50 of 100 points a
    // bonus at 0.3 is due and one at 0.6 stays queued.
    for (size_t i = bonusesQueue.size(); i-- > 0;) {
        if (bonusesQueue[i].activationTime > fraction) continue;
        const BonusData bonus = bonusesQueue[i];
        bonusesQueue.erase(bonusesQueue.begin() + std::ptrdiff_t(i));
        // Points restored from a save only remove the bonuses already passed, so they do not spawn
        // again.
        if (!activate) continue;
        startTimer(coinBonusesQueue, delay, [this, bonus] { s_spawnBonus.dispatch(bonus); });
        // Bonuses released together appear one after another, at 4, 8, 12 seconds and so on.
        delay += 4;
    }
}

void LevelModel::onUpdatePoints() {
    checkAndActivateBonusesInQueue(true);
    if (points > 1) {
        // Each change of points puts the save off again, so it comes 10 seconds after the last
        // change.
        pf::Juggler::main().removeTweens(saveTimer);
        startTimer(saveTimer, 10, [this] { s_autoSave.dispatch(); });
    }
}

void LevelModel::onUpdatePointsInstant() { checkAndActivateBonusesInQueue(false); }

// start draws no bonuses during the tutorial; this adds a single one worth 2 coins.
void LevelModel::queueTutorialBonus() { bonusesQueue.emplace_back(BonusData::COINS, 2, pf::Random::real(0.0, 0.5)); }

void LevelModel::cancelSpawns() { pf::Juggler::main().removeTweens(coinBonusesQueue); }

void LevelModel::onTimeout() { cancelSpawns(); }

void LevelModel::onPuzzleCompleted() {
    cancelSpawns();
    // A save still pending from the last points must not fire after completion.
    pf::Juggler::main().removeTweens(saveTimer);
    summary.calculateSummery();
}

void LevelModel::onBackToLobby() {
    // Pending spawns are cancelled before the early return, so this also happens when no powerups
    // were used.
    cancelSpawns();
    Model* root = Model::instance;
    if (!root || !root->player || !root->player->get_hasUsedPowerups()) return;
    PlayerModel& player = *root->player;
    if (root->connect) {
        nlohmann::json params = {
            {"magnetDelta", player.usedCount(PlayerModel::PU_ID_MAGNET)},
            {"timeDelta", player.usedCount(PlayerModel::PU_ID_EDGES)},
            {"rotateDelta", player.usedCount(PlayerModel::PU_ID_ROTATE)},
        };
        root->connect->send("update_helpers", params, [this](const nlohmann::json& reply) { callbackUpdatePowerups(reply); });
    }
    // The counts are cleared without waiting for the reply and after they were copied into params;
    // clearing them earlier would send zeros. Without a connection they are cleared unsent.
    player.resetUsedPowerups();
}

void LevelModel::callbackUpdatePowerups(const nlohmann::json& /*reply*/) {}
