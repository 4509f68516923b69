#include "platform/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/anim/Juggler.h"

namespace pf {

namespace {
// A tween of no length still runs one step, so its values land and its callbacks fire.
constexpr double kMinTime = 0.0001;
}  // namespace

Tween::Tween(std::shared_ptr<void> target, const void* key, double time, TweenOptions options)
    : target_(std::move(target)),
      key_(key),
      options_(std::move(options)),
      curve_(Transitions::get(options_.transition)),
      totalTime_(std::max(kMinTime, std::isfinite(time) ? time : 0.0)),
      currentTime_(0.0),
      repeatsLeft_(options_.repeatCount) {
    if (!std::isfinite(options_.delay) || options_.delay < 0.0) options_.delay = 0.0;
    currentTime_ = -options_.delay;
}

void Tween::animateWith(std::string name, std::function<double()> get, std::function<void(double)> set, double end,
                        bool angle) {
    Property p;
    p.name = std::move(name);
    p.get = std::move(get);
    p.set = std::move(set);
    p.end = end;
    p.angle = angle;
    properties_.push_back(std::move(p));
}

bool Tween::dropProperties(std::initializer_list<std::string_view> names) {
    const size_t before = properties_.size();
    std::erase_if(properties_, [&](const Property& p) {
        return std::find(names.begin(), names.end(), std::string_view(p.name)) != names.end();
    });
    return properties_.size() != before;
}

bool Tween::animates(std::string_view name) const {
    return std::any_of(properties_.begin(), properties_.end(), [&](const Property& p) { return p.name == name; });
}

double Tween::endValue(std::string_view name) const {
    for (auto& p : properties_)
        if (p.name == name) return p.end;
    return 0.0;
}

bool Tween::isComplete() const { return timeHasCome(currentTime_, totalTime_) && repeatsLeft_ == 1; }

void Tween::advanceTime(double seconds) {
    // A long step that finishes one cycle carries its rest into the next one. A tween taken off its
    // juggler by one of its callbacks stops there.
    Juggler* const owner = juggler();
    while (seconds > 0.0 && !isComplete()) {
        const double rest = totalTime_ - currentTime_;
        const bool toEnd = timeHasCome(currentTime_ + seconds, totalTime_);
        step(toEnd ? rest : seconds, toEnd);
        seconds = toEnd ? std::max(0.0, seconds - rest) : 0.0;
        if (owner && juggler() != owner) break;
    }
}

void Tween::step(double seconds, bool toEnd) {
    // The cycle ends exactly when advanceTime found its time come (toEnd), never on a sum of its own.
    const double previous = currentTime_;
    currentTime_ = toEnd ? totalTime_ : currentTime_ + seconds;
    if (currentTime_ <= 0.0) return;

    if (currentCycle_ < 0 && previous <= 0.0) {
        currentCycle_ = 0;
        if (options_.onStart) {
            auto onStart = options_.onStart;
            onStart();
        }
    }

    const double ratio = currentTime_ / totalTime_;
    const bool reversed = options_.reverse && (currentCycle_ % 2 == 1);
    progress_ = curve_(reversed ? 1.0 - ratio : ratio);

    for (size_t i = 0; i < properties_.size(); ++i) {
        Property& p = properties_[i];
        if (!p.hasStart) {
            p.start = p.get();
            p.hasStart = true;
            if (p.angle) {
                // The shorter way round: bring the end within half a turn of the start.
                constexpr double pi = std::numbers::pi;
                double delta = std::remainder(p.end - p.start, 2.0 * pi);
                if (delta == -pi && p.end - p.start > 0.0) delta = pi;
                p.end = p.start + delta;
            }
        }
        double value = p.start + (p.end - p.start) * progress_;
        if (options_.roundToInt) value = std::floor(value + 0.5);
        p.set(value);
    }

    if (options_.onUpdate) options_.onUpdate();

    if (toEnd) {
        if (repeatsLeft_ == 0 || repeatsLeft_ > 1) {
            currentTime_ = -std::max(0.0, options_.repeatDelay);
            ++currentCycle_;
            if (repeatsLeft_ > 1) --repeatsLeft_;
            if (options_.onRepeat) {
                auto onRepeat = options_.onRepeat;
                onRepeat();
            }
        } else {
            // Off the clock first, so the callback may cancel or restart tweens of this target.
            auto onComplete = options_.onComplete;
            removeFromJuggler();
            if (onComplete) onComplete();
        }
    }
}

}  // namespace pf
