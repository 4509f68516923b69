#pragma once
// A text field that counts down to an end time on the server clock and shows what is left as a
// clock face (hours, minutes, seconds; or minutes and seconds) or as whole days. Views own their
// countdowns; a running one listens to the server clock's tick until it is killed or runs out.
#include "platform/text/TextField.h"
#include "signals/Signal0.h"

#include <cstdint>
#include <string>

class TimerTextField : public pf::TextField {
public:
    TimerTextField(double width = 0, double height = 0, const std::string& text = "",
                   const std::string& fontName = "font_poetsen", double fontSize = 12, uint32_t color = 0);
    ~TimerTextField() override;

    // Sets the end (server milliseconds), listens to the tick and shows the time left at once. A
    // countdown that already listens keeps its one subscription and takes the new end.
    void start(double validUntilTimestampMS);
    // Listens again and updates at once, keeping the end.
    void resume();
    void pause() { kill(); }
    // Sets the end and shows the time left once, without listening.
    void init(double validUntilTimestampMS);
    // Stops listening to the tick.
    void kill();
    // One update for the server time now (milliseconds).
    void onUpdate(double currentServerTime);

    // The text for s whole seconds left.
    static std::string format(long long s, int showTimeDays, bool showOnlyMinutesSeconds);

    double validUntil = 0;
    double timeWarning = 0;
    int showTimeDays = 0;
    bool showOnlyMinutesSeconds = false;
    double lastTime = 0;
    Signal0 s_update, s_timeout, s_timeWarning;

private:
    void subscribe();
    bool listening_ = false;
};
