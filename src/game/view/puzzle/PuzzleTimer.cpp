/*
 * Runs a puzzle's countdown by giving the text field an end time in server milliseconds and moving
 * a sector and a hand with tweens of the same length. The field's signals come back here: updates
 * move the time bar and return stars, while the warning and the timeout drop them. Resuming starts
 * a new countdown from the field's last time. The time bonus stops everything, animates the end
 * time forward and then goes through the normal start again.
 */
#include "game/view/puzzle/PuzzleTimer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/model/ServerClock.h"
#include "engine/utils/Tools.h"
#include "engine/view/common/CircularProgressMask.h"
#include "engine/view/common/Particles.h"
#include "engine/view/common/ProgressBar.h"
#include "engine/view/common/TimerTextField.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/SummaryModel.h"
#include "game/model/data/LevelData.h"
#include "game/view/common/ViewTools.h"
#include "game/view/puzzle/Level.h"
#include "game/view/puzzle/PuzzleCompletionProgress.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDegToRad = std::numbers::pi / 180.0;

double rotationOf(pf::DisplayObject& o) { return o.rotation(); }
void setRotationOf(pf::DisplayObject& o, double v) { o.setRotation(v); }
}  // namespace

PuzzleTimer::PuzzleTimer() : model(Model::instance) {
    back = GameAssets::image("timer_mahog");
    addChild(back);
    progress = std::make_shared<CircularProgressMask>(GameAssets::texture("timer_fill"), true);
    progress->setPosition(28, 43);
    addChild(progress);
    face = GameAssets::image("timer_mahog");
    face->setPosition(12, 13);
    addChild(face);
    mahog = GameAssets::image("timer_mahog");
    // The pivot lies in the middle, 4 points above the bottom edge, so the hand swings about its
    // lower end at (45, 42).
    mahog->setPivotX(mahog->width() / 2);
    mahog->setPivotY(mahog->height() - 4);
    mahog->setPosition(45, 42);
    addChild(mahog);
    timeText = std::make_shared<TimerTextField>(120, 40, "15:00", "font_silver", 26, 0xffffff);
    timeText->setPivotX(60);
    timeText->setPivotY(20);
    timeText->setTouchable(false);
    timeText->setPosition(45, 95);
    timeText->showOnlyMinutesSeconds = true;
    timeText->timeWarning = 60;
    addChild(timeText);
    puRotator = view::centredImage("timer_pu_rotator", 45, 42);
    puRotator->setScaleX(-0.98);
    puRotator->setScaleY(0.98);
    puRotator->setBlendMode("add");
    puRotator->setAlpha(0);
    addChild(puRotator);

    timeText->s_timeout.add(this, &PuzzleTimer::onTimeout);
    timeText->s_timeWarning.add(this, &PuzzleTimer::on2StarsLeft);
    timeText->s_update.add(this, &PuzzleTimer::onTimeUpdate);
    if (model && model->level) model->level->s_puzzle_paused.add(this, &PuzzleTimer::onPause);
}

PuzzleTimer::~PuzzleTimer() {
    auto& juggler = pf::Juggler::main();
    juggler.removeTweens(mahog);
    juggler.removeTweens(progress);
    juggler.removeTweens(puRotator);
    juggler.removeTweens(timeText);
    // Compares the pointer with the current model before following it, so a model that has since
    // been replaced is not touched.
    if (Model::instance == model && model && model->level) {
        model->level->s_puzzle_paused.remove(this, &PuzzleTimer::onPause);
    }
}

int PuzzleTimer::totalSeconds() const {
    if (!model || !model->level || !model->level->current) return 0;
    // Truncated to whole seconds: 2.5 minutes give 150.
    return int(model->level->current->get_time() * 60);
}

void PuzzleTimer::init(int seconds) {
    timeText->init(ServerClock::currentServerTime + seconds * 1000.0);
    timeText->timeWarning = seconds * SummaryModel::STAR_3_TIME;
}

void PuzzleTimer::startTimer(int seconds) {
    if (seconds < 0) {
        Logger::log("A puzzle timer asked to run " + std::to_string(seconds) + " s starts from 0 s instead");
        seconds = 0;
    }
    timeText->start(ServerClock::currentServerTime + seconds * 1000.0);
    auto& juggler = pf::Juggler::main();
    juggler.removeTweens(progress);
    juggler.removeTweens(mahog);
    // A full sector stands for an hour: 900 s start it at 0.25, and the tween empties it over
    // those 900 s.
    progress->set_prog(seconds / 3600.0);
    juggler.tween(progress, seconds)->animate("prog", &CircularProgressMask::prog, &CircularProgressMask::setProg, 0.0);
    // One full turn per 60 s: 90 s give a target of 3 pi, a turn and a half from rest.
    juggler.tween(mahog, seconds)->animate("rotation", rotationOf, setRotationOf, kTwoPi * seconds / 60.0);
}

void PuzzleTimer::pauseTimer() {
    timeText->kill();
    auto& juggler = pf::Juggler::main();
    juggler.removeTweens(mahog);
    juggler.removeTweens(progress);
    // onTimeUpdate leaves a one-second tween on the bar, which would go on moving after the pause.
    if (puzzleCompletionProgress) juggler.removeTweens(puzzleCompletionProgress->progress);
}

void PuzzleTimer::stopTimer() {
    pauseTimer();
    mahog->setRotation(0);
}

void PuzzleTimer::onPause(bool paused) {
    if (paused) {
        pauseTimer();
        return;
    }
    // A countdown that has run out stays out; only a new start or a time bonus brings it back.
    if (timeText->lastTime < 0) return;
    // Whole seconds only: 83.7 s left resume as 83.
    startTimer(int(timeText->lastTime));
}

void PuzzleTimer::onTimeUpdate() {
    const int total = totalSeconds();
    const double left = timeText->lastTime;
    if (model && model->level) model->level->summary.puzzleTimeLeft = left;
    if (!puzzleCompletionProgress || total <= 0) return;
    // The cap keeps the bar at full when a bonus lifts the time left above the puzzle's own: 1000
    // s of 900 give 1, 450 give 0.5.
    pf::Juggler::main()
        .tween(puzzleCompletionProgress->progress, 1)
        ->animate("prog", &ProgressBar::prog, &ProgressBar::setProg, std::min(left, double(total)) / total);
    // Alpha below 1 marks a star that has fallen; with 900 s in all, the third comes back only
    // above 450 s left, the second above 0.
    if (puzzleCompletionProgress->star3->alpha() < 1 && left > total * 0.5) puzzleCompletionProgress->resetStar(3);
    if (puzzleCompletionProgress->star2->alpha() < 1 && left > 0) puzzleCompletionProgress->resetStar(2);
}

void PuzzleTimer::on2StarsLeft() {
    if (puzzleCompletionProgress) puzzleCompletionProgress->starFall(3);
}

void PuzzleTimer::onTimeout() {
    if (puzzleCompletionProgress) puzzleCompletionProgress->starFall(2);
}

void PuzzleTimer::onActivatePowerup(int id) {
    if (id != 2) return;
    const double bonus = model && model->level && model->level->current ? model->level->current->timePowerupBonus : 120;
    auto& juggler = pf::Juggler::main();
    juggler.removeTweens(puRotator);
    juggler.removeTweens(timeText);
    if (stage() && parent()) {
        Particles::pop("ps_pop", x() + 45, y() + 45, 0.03);
    }
    // Must precede the new tweens, since it removes those of the hand and sector; it also puts the
    // hand at 0, from where it spins back two turns.
    stopTimer();
    pf::TweenOptions spin;
    spin.transition = "easeOut";
    juggler.tween(puRotator, 1.8, std::move(spin))->animate("rotation", rotationOf, setRotationOf, -1440 * kDegToRad);
    juggler.tween(puRotator, 0.6)->fadeTo(0.8);
    pf::TweenOptions fade;
    fade.delay = 0.6;
    juggler.tween(puRotator, 0.6, std::move(fade))->fadeTo(0);
    pf::TweenOptions hand;
    hand.transition = "easeOut";
    juggler.tween(mahog, 1.2, std::move(hand))->animate("rotation", rotationOf, setRotationOf, -720 * kDegToRad);
    // Fixed for the whole animation: the text measures the moving end against this one moment and
    // so counts up. With 300 s left and a bonus of 120, the sector goes to 420 / 3600, about
    // 0.117.
    const double now = ServerClock::currentServerTime;
    const double oldEnd = timeText->validUntil;
    const double newEnd = oldEnd + bonus * 1000;
    juggler.tween(progress, 1.2)
        ->animate("prog", &CircularProgressMask::prog, &CircularProgressMask::setProg, (newEnd - now) / 1000 / 3600);
    pf::TweenOptions count;
    count.transition = "easeOut";
    TimerTextField* text = timeText.get();
    count.onUpdate = [text, now] { text->onUpdate(now); };
    // A weak pointer, so the waiting callback neither keeps the timer alive nor runs on a
    // destroyed one.
    std::weak_ptr<pf::DisplayObject> weak = weak_from_this();
    count.onComplete = [weak] {
        if (auto self = weak.lock()) static_cast<PuzzleTimer&>(*self).restartPowerupTimer();
    };
    juggler.tween(timeText, 1.2, std::move(count))
        ->animate("validUntil", [](TimerTextField& t) { return t.validUntil; },
                  [](TimerTextField& t, double v) { t.validUntil = v; }, newEnd);
}

// Measures against the clock as it is now, so the animation's 1.2 s count as played: 420 s become
// 418 after truncation. The floor of 0 covers an end already past.
void PuzzleTimer::restartPowerupTimer() {
    startTimer(std::max(0, int((timeText->validUntil - ServerClock::currentServerTime) / 1000)));
}

void PuzzleTimer::floatBonusTime(double seconds) {
    // The fraction is dropped: 125.9 s show as 2 minutes and 5 seconds.
    const long long s = (long long)seconds;
    const std::string text = "+" + Tools::numberAddZero((s / 60) % 60) + ":" + Tools::numberAddZero(s % 60);
    if (Level::instance) Level::instance->floatTextAnimation(640, 300, text, 0, "font_colors", 28, 45);
}
