#pragma once
// The animation clock. The frame loop advances Juggler::main() by each frame's elapsed time; tweens,
// delayed calls and nested jugglers all take their time from it, in the order they were added, so of
// two tweens on one property the later one writes last and decides. A juggler holds its animations
// by shared_ptr; a nested juggler (a private clock) is added to its parent like any animation.
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/Animatable.h"
#include "platform/anim/DelayedCall.h"
#include "platform/anim/TweenOf.h"

namespace pf {

class Juggler : public Animatable {
public:
    Juggler() = default;
    ~Juggler() override;
    Juggler(const Juggler&) = delete;
    Juggler& operator=(const Juggler&) = delete;

    // The default clock, advanced by the frame loop.
    static Juggler& main();

    // Advances every animation by seconds times the time multiplier. Animations added during the
    // advance first move at the next one; removed ones stop at once.
    void advanceTime(double seconds) override;

    // Real seconds until the earliest of its animations is due (after the time multiplier; infinity
    // when it holds none or its clock is stopped).
    double secondsUntilDue() const override;

    // Seconds this juggler has run, after the time multiplier.
    double elapsedTime() const { return elapsed_; }

    // The time multiplier: 1 runs in real time, 0.2 in slow motion, 0 stops the clock.
    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale);

    // Adds an animation; one already on this juggler is not added twice, one on another juggler moves here.
    void add(std::shared_ptr<Animatable> animation);
    void remove(const Animatable* animation);
    bool contains(const Animatable* animation) const;

    // Creates a tween of target over time seconds and adds it; give it properties through the result.
    // A null target is logged and its tween never runs.
    template <class T>
    std::shared_ptr<TweenOf<T>> tween(std::shared_ptr<T> target, double time, TweenOptions options = {}) {
        const bool valid = target != nullptr;
        auto t = std::make_shared<TweenOf<T>>(std::move(target), time, std::move(options));
        if (valid) add(t);
        else reportMissingTarget();
        return t;
    }

    // Calls fn (with args, copied) after delay seconds.
    template <class F, class... Args>
    std::shared_ptr<DelayedCall> delayCall(double delay, F&& fn, Args&&... args) {
        auto call = std::make_shared<DelayedCall>(
            std::bind_front(std::forward<F>(fn), std::forward<Args>(args)...), delay);
        add(call);
        return call;
    }

    // Removes every tween of the target (an object or its address).
    template <class T>
    void removeTweens(const T* target) { removeTweensByKey(tweenKey(target)); }
    template <class T>
    void removeTweens(const std::shared_ptr<T>& target) { removeTweensByKey(tweenKey(target.get())); }

    // Removes only the tweens' named properties of the target ({"x", "y"} stops its moves and leaves
    // its fades running); a tween left with nothing to animate is removed without completing.
    template <class T>
    void removeTweens(const T* target, std::initializer_list<std::string_view> properties) {
        removePropertyTweens(tweenKey(target), properties);
    }
    template <class T>
    void removeTweens(const std::shared_ptr<T>& target, std::initializer_list<std::string_view> properties) {
        removePropertyTweens(tweenKey(target.get()), properties);
    }

    // Whether a tween of the target is on this juggler.
    template <class T>
    bool containsTweens(const T* target) const { return containsTweensByKey(tweenKey(target)); }
    template <class T>
    bool containsTweens(const std::shared_ptr<T>& target) const { return containsTweensByKey(tweenKey(target.get())); }

    // Removes every animation.
    void purge();

    size_t numAnimations() const;

    void removeTweensByKey(const void* key);
    void removePropertyTweens(const void* key, std::initializer_list<std::string_view> properties);
    bool containsTweensByKey(const void* key) const;

private:
    static void reportMissingTarget();

    std::vector<std::shared_ptr<Animatable>> objects_;
    double elapsed_ = 0.0;
    double timeScale_ = 1.0;
};

}  // namespace pf
