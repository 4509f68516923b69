#pragma once
// The running puzzle: which puzzle is in play and in which mode, its points and joints, the combo
// window, the queue of coin bonuses that the board shows on pieces, the helpers used, and the
// signals by which the board, the level screen, the HUD and the popups learn of each other's
// steps. Built once by the model's start-up and reached as the model's `level`; it owns the
// end-of-puzzle summary. Its own listeners are subscribed first, so they run before any view's.
#include <memory>
#include <vector>

#include "game/model/SummaryModel.h"
#include "game/model/data/BonusData.h"
#include "game/model/data/LevelData.h"
#include "platform/anim/Animatable.h"
#include "signals/Signal0.h"
#include "signals/Signal1.h"

#include <nlohmann/json.hpp>

// What the running puzzle made of a joining drop: its points (by dropPoints), whether the combo window
// was open when it was read (before this join opens it again), and whether the points changed.
struct JoinScore {
    int points = 0;
    bool combo = false;
    bool scored = false;
};

class LevelModel {
public:
    LevelModel();
    ~LevelModel();
    LevelModel(const LevelModel&) = delete;
    LevelModel& operator=(const LevelModel&) = delete;

    std::shared_ptr<LevelData> current;
    bool isBrisko = false;
    int points = 0;
    bool isCombo = false;
    double comboTime = 0;
    std::vector<BonusData> bonusesQueue;
    // Targets of the timers on the animation clock; removing a token's tweens cancels its timer.
    std::shared_ptr<pf::Token> coinBonusesQueue = std::make_shared<pf::Token>();
    std::shared_ptr<pf::Token> saveTimer = std::make_shared<pf::Token>();
    std::shared_ptr<pf::Token> comboTimer = std::make_shared<pf::Token>();
    SummaryModel summary;
    bool powerupEdgesActivated = false;
    bool powerupRotateActivated = false;
    bool powerupImageActivated = false;
    int puzzlePieceShape = 0;
    bool scalePuzzle = false;
    int currnetPiecesAmount = 0;
    bool inTutorial = false;
    bool puzzleComplete = false;
    bool loadNextOnExitToLobby = false;
    // Coins the player paid to start the puzzle in play (the start card sets it); a failed load gives
    // them back.
    int paidCoins = 0;

    Signal0 s_cleanup_puzzle;
    Signal1<std::shared_ptr<LevelData>> s_load_puzzle;
    Signal0 s_puzzle_ready;
    Signal0 s_puzzle_started;
    Signal1<bool> s_puzzle_paused;
    Signal0 s_updatePoints;
    Signal0 s_updatePoints_instantFromSave;
    Signal1<BonusData> s_spawnBonus;
    Signal0 s_startComboTimer;
    Signal0 s_puzzle_complete;
    Signal0 s_puzzle_halfDone;
    Signal0 s_update_puzzleProgress;
    Signal0 s_autoSave;
    Signal0 s_find_pieces;
    Signal0 s_timeout;
    Signal0 s_timeWarning;
    // Raised when the board could not load the picture of the puzzle in play and built nothing.
    Signal0 s_puzzle_load_failed;

    std::shared_ptr<LevelData> getBriskoPuzzle() const;
    void loadBriskoPuzzle(const std::shared_ptr<LevelData>& puzzle);
    void loadPuzzle(const std::shared_ptr<LevelData>& puzzle, int selectedPieces);
    void onPuzzleReady();
    // The board could not load the picture: the play is refunded and the game stays in (or returns
    // to) the lobby.
    void puzzleLoadFailed();
    void start(int id);
    // Adds points up to the configuration's cap; answers whether the points changed.
    bool incrementPoints(int amount);
    int get_pieceConnections() const { return pieceConnections_; }
    int set_pieceConnections(int value);
    void startComboTimer();
    void comboTimeout();
    void checkAndActivateBonusesInQueue(bool activate);
    void onUpdatePoints();
    void onUpdatePointsInstant();
    void queueTutorialBonus();
    void onTimeout();
    void onPuzzleCompleted();
    void onBackToLobby();
    void callbackUpdatePowerups(const nlohmann::json& reply);

    // The points cap of the puzzle in play.
    int maxPoints() const;

    // A drop's joints, in the order the board applies them. countJoints adds the new joints and answers
    // whether the puzzle of that many pieces is now whole. scoreJoin applies the points rule to a drop
    // that joined; an instant drop (a spread's) scores nothing. finishJoin then raises the completion on
    // the last joint, or else opens (restarts) the combo window unless the drop was instant.
    bool countJoints(int newJoints, int pieceCount);
    JoinScore scoreJoin(int newJoints, bool coinGained, bool instant);
    void finishJoin(bool complete, bool instant);
    // The points of a drop: its new joints, 3 more when it paid a coin, all doubled in the combo window.
    static int dropPoints(int newJoints, bool coinGained, bool combo);

private:
    void cancelSpawns();

    int pieceConnections_ = 0;
};
