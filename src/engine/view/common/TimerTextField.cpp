/*
 * Counts down from validUntil to the server time passed with each tick and turns the remaining
 * milliseconds into text. The entry points that set or resume a countdown run one onUpdate at
 * once, so the text is right before the first tick arrives. The listening_ flag keeps subscribing
 * and killing idempotent, and onUpdate ends its own subscription when time runs out.
 */
#include "engine/view/common/TimerTextField.h"

#include "engine/model/ServerClock.h"
#include "engine/utils/Tools.h"

#include <cmath>

TimerTextField::TimerTextField(double width, double height, const std::string& text, const std::string& fontName,
                               double fontSize, uint32_t color)
    : pf::TextField(width, height, text, fontName, fontSize, color) {}

// The tick signal was given this object's address, so the subscription must end before the object
// does.
TimerTextField::~TimerTextField() { kill(); }

void TimerTextField::subscribe() {
    if (listening_) return;
    ServerClock::s_out_timerTick.add(this, &TimerTextField::onUpdate);
    listening_ = true;
}

void TimerTextField::start(double validUntilTimestampMS) {
    validUntil = validUntilTimestampMS;
    subscribe();
    onUpdate(ServerClock::currentServerTime);
}

void TimerTextField::resume() {
    subscribe();
    onUpdate(ServerClock::currentServerTime);
}

void TimerTextField::init(double validUntilTimestampMS) {
    validUntil = validUntilTimestampMS;
    onUpdate(ServerClock::currentServerTime);
}

void TimerTextField::kill() {
    if (!listening_) return;
    ServerClock::s_out_timerTick.remove(this, &TimerTextField::onUpdate);
    listening_ = false;
}

std::string TimerTextField::format(long long s, int showTimeDays, bool showOnlyMinutesSeconds) {
    const long long seconds = s % 60;
    const long long minutes = (s / 60) % 60;
    // The hour range grows with the days allowed on the clock face: with showTimeDays 1, 90000
    // seconds is day 1 and 90000 / 3600 % 48 = 25 hours, while with showTimeDays 0 the same value
    // reads "1 DAY".
    const long long hours = (s / 3600) % (24LL * (1 + showTimeDays));
    const long long days = s / 86400;
    if (days <= showTimeDays) {
        if (showOnlyMinutesSeconds) return Tools::numberAddZero(minutes) + ":" + Tools::numberAddZero(seconds);
        return Tools::numberAddZero(hours) + ":" + Tools::numberAddZero(minutes) + ":" + Tools::numberAddZero(seconds);
    }
    return std::to_string(days) + (days == 1 ? " DAY" : " DAYS");
}

void TimerTextField::onUpdate(double now) {
    // Truncation goes toward zero, so 999 ms past the end still counts as 0 and the time-out comes
    // only from 1000 ms past, when s is -1.
    long long s = static_cast<long long>(std::trunc((validUntil - now) / 1000));
    lastTime = static_cast<double>(s);
    if (s < 0) {
        s = 0;
        // Unsubscribing before the dispatch lets a time-out handler call start again without
        // losing its new subscription.
        kill();
        s_timeout.dispatch();
    } else if (timeWarning > 0 && static_cast<double>(s) == timeWarning) {
        s_timeWarning.dispatch();
    }
    setText(format(s, showTimeDays, showOnlyMinutesSeconds));
    s_update.dispatch();
}
