#pragma once
// A tween moves properties of one target from their values at its start to given end values over a
// time, along a named easing curve. The tween holds its target by shared_ptr, so nothing it writes can
// dangle, and writes every value through the target's own setter. Tweens are created through
// TweenOf<T> (usually by Juggler::tween) and run by the juggler they were added to.
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Animatable.h"
#include "platform/anim/Transitions.h"
#include "platform/anim/TweenOptions.h"

namespace pf {

// The identity of a tween target: the address of the whole object, whichever base it is seen through.
template <class T>
const void* tweenKey(const T* object) {
    if constexpr (std::is_polymorphic_v<T>) {
        return object ? dynamic_cast<const void*>(object) : nullptr;
    } else {
        return object;
    }
}

class Tween : public Animatable {
public:
    Tween(std::shared_ptr<void> target, const void* key, double time, TweenOptions options);

    void advanceTime(double seconds) override;
    // Waiting out its delay: the rest of it; a tween that animates nothing (a timer): the rest of
    // its cycle; otherwise every frame.
    double secondsUntilDue() const override;
    Tween* asTween() override { return this; }

    // Adds a property: its name (for removal by property), how to read and write it, its end value.
    // An angle property in radians takes the shorter way round to its end.
    void animateWith(std::string name, std::function<double()> get, std::function<void(double)> set, double end,
                     bool angle = false);

    // Drops the named properties from this tween; answers whether it moved any of them.
    bool dropProperties(std::initializer_list<std::string_view> names);
    bool animates(std::string_view name) const;
    size_t numProperties() const { return properties_.size(); }
    double endValue(std::string_view name) const;

    const void* targetKey() const { return key_; }
    const std::shared_ptr<void>& target() const { return target_; }

    // The tween's own time, from -delay to totalTime, and the eased fraction of the last step.
    double currentTime() const { return currentTime_; }
    double totalTime() const { return totalTime_; }
    double delay() const { return options_.delay; }
    double progress() const { return progress_; }
    bool isComplete() const;

    const TweenOptions& options() const { return options_; }

private:
    struct Property {
        std::string name;
        std::function<double()> get;
        std::function<void(double)> set;
        double start = 0.0;
        double end = 0.0;
        bool angle = false;
        bool hasStart = false;
    };

    void step(double seconds, bool toEnd);

    std::shared_ptr<void> target_;
    const void* key_;
    TweenOptions options_;
    Transitions::Curve curve_;
    std::vector<Property> properties_;
    double totalTime_;
    double currentTime_;
    double progress_ = 0.0;
    int currentCycle_ = -1;
    int repeatsLeft_;
};

}  // namespace pf
