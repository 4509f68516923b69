#pragma once
// How a tween runs: its delay, easing curve, repetition and callbacks. Callbacks that need arguments
// capture them (a lambda or std::bind_front); they run on the main thread from the juggler's advance.
#include <functional>
#include <string>

namespace pf {

struct TweenOptions {
    // Seconds before the tween starts; its start values are read when the delay has passed.
    double delay = 0.0;
    // Name of a curve registered with Transitions ("linear", "easeOutBack", ...).
    std::string transition = "linear";
    // How many times the tween runs; 0 repeats forever.
    int repeatCount = 1;
    // Pause between two runs of a repeating tween, in seconds.
    double repeatDelay = 0.0;
    // A repeating tween runs every second cycle backwards.
    bool reverse = false;
    // Every value written is rounded to the nearest whole number, halves upward.
    bool roundToInt = false;

    // Once, when the delay has passed and the tween takes its start values.
    std::function<void()> onStart = nullptr;
    // After every step that wrote values.
    std::function<void()> onUpdate = nullptr;
    // At the end of every cycle but the last of a repeating tween.
    std::function<void()> onRepeat = nullptr;
    // Once at the end, after the tween has left its juggler.
    std::function<void()> onComplete = nullptr;
};

}  // namespace pf
