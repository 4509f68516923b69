/*
 * Counts puzzle seconds by adding one to the daily model's time on each server clock tick.
 * Starting, pausing and resuming only add or remove the tick subscription, and listening_ keeps
 * that to one at most. As the count lives in the model, a pause does not lose it; only startTimer
 * sets it back to 0.
 */
#include "game/view/puzzle/DailyTimer.h"

#include "engine/model/GameAssets.h"
#include "engine/model/ServerClock.h"
#include "engine/utils/Tools.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/data/DailyChampModel.h"
#include "game/view/common/ViewTools.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

DailyTimer::DailyTimer() : model(Model::instance) {
    bg = GameAssets::image("dailyChampTimer");
    addChild(bg);
    // Both texts are centred on the background, the running time 12 below the middle and the
    // champion's time 12 above.
    const double cx = bg->width() / 2, cy = bg->height() / 2;
    timeText = view::text(120, 40, "", "font_silver", 24);
    timeText->setPivotX(60);
    timeText->setPivotY(20);
    timeText->setPosition(cx, cy + 12);
    addChild(timeText);
    champTimeText = view::text(120, 40, "", "font_colors", 24);
    champTimeText->setPivotX(60);
    champTimeText->setPivotY(20);
    champTimeText->setPosition(cx, cy - 12);
    addChild(champTimeText);
    if (model && model->level) model->level->s_puzzle_paused.add(this, &DailyTimer::onPause);
}

DailyTimer::~DailyTimer() {
    pauseTimer();
    // The subscription is withdrawn only from a model that is still current, as an old one may no
    // longer exist.
    if (Model::instance == model && model && model->level) model->level->s_puzzle_paused.remove(this, &DailyTimer::onPause);
}

// For 3725 seconds, 3725 / 60 = 62 and 62 % 60 = 2 give the minutes, and 3725 % 60 = 5 the
// seconds.
std::string DailyTimer::minutesSeconds(long long n) {
    return Tools::numberAddZero((n / 60) % 60) + ":" + Tools::numberAddZero(n % 60);
}

void DailyTimer::init() {
    const int secs = model && model->dailyChamp ? model->dailyChamp->secs : 0;
    champTimeText->setText(secs > 0 ? minutesSeconds(secs) : "");
}

void DailyTimer::listen() {
    // One subscription however often the timer is started or resumed.
    if (listening_) return;
    ServerClock::s_out_timerTick.add(this, &DailyTimer::onUpdate);
    listening_ = true;
}

void DailyTimer::startTimer() {
    if (model && model->dailyChamp) model->dailyChamp->time = 0;
    listen();
}

// The server time passed in is ignored; the count is right only while the tick comes once a
// second.
void DailyTimer::onUpdate(double) {
    if (!model || !model->dailyChamp) return;
    model->dailyChamp->time += 1;
    timeText->setText(minutesSeconds(model->dailyChamp->time));
}

// Safe to repeat: a second pause finds listening_ false and returns, so the destructor can call it
// in either state.
void DailyTimer::pauseTimer() {
    if (!listening_) return;
    ServerClock::s_out_timerTick.remove(this, &DailyTimer::onUpdate);
    listening_ = false;
}

void DailyTimer::resumeTimer() { listen(); }

void DailyTimer::onPause(bool isPaused) {
    if (isPaused) pauseTimer();
    else resumeTimer();
}
