#pragma once
// The typed face of a tween on a target of class T: properties are named and given as getter/setter
// pairs, either member functions of T or of any of its bases (&DisplayObject::x, &DisplayObject::setX)
// or callables taking T& (a getter returning a number, a setter taking one). The presets moveTo,
// fadeTo, scaleTo and rotateTo call the target's x/setX, alpha/setAlpha, scaleX/setScaleX and
// rotation/setRotation, so a class that adds logic to those setters gets it.
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/anim/Tween.h"

namespace pf {

template <class T>
class TweenOf : public Tween {
public:
    TweenOf(std::shared_ptr<T> target, double time, TweenOptions options = {})
        : Tween(target, tweenKey(target.get()), time, std::move(options)), object_(target.get()) {}

    // Tweens a property to end through get/set (member function pointers or callables on T&).
    template <class Get, class Set>
    TweenOf& animate(std::string name, Get get, Set set, double end) {
        add(std::move(name), get, set, end, false);
        return *this;
    }

    // As animate, for an angle in radians that takes the shorter way round.
    template <class Get, class Set>
    TweenOf& animateAngle(std::string name, Get get, Set set, double end) {
        add(std::move(name), get, set, end, true);
        return *this;
    }

    TweenOf& moveTo(double x, double y) {
        animate("x", [](T& o) { return o.x(); }, [](T& o, double v) { o.setX(v); }, x);
        return animate("y", [](T& o) { return o.y(); }, [](T& o, double v) { o.setY(v); }, y);
    }
    TweenOf& moveToX(double x) { return animate("x", [](T& o) { return o.x(); }, [](T& o, double v) { o.setX(v); }, x); }
    TweenOf& moveToY(double y) { return animate("y", [](T& o) { return o.y(); }, [](T& o, double v) { o.setY(v); }, y); }
    TweenOf& fadeTo(double alpha) {
        return animate("alpha", [](T& o) { return o.alpha(); }, [](T& o, double v) { o.setAlpha(v); }, alpha);
    }
    TweenOf& scaleTo(double scale) { return scaleTo(scale, scale); }
    TweenOf& scaleTo(double sx, double sy) {
        animate("scaleX", [](T& o) { return o.scaleX(); }, [](T& o, double v) { o.setScaleX(v); }, sx);
        return animate("scaleY", [](T& o) { return o.scaleY(); }, [](T& o, double v) { o.setScaleY(v); }, sy);
    }
    TweenOf& rotateTo(double radians) {
        return animateAngle("rotation", [](T& o) { return o.rotation(); }, [](T& o, double v) { o.setRotation(v); },
                            radians);
    }

    T& object() const { return *object_; }

private:
    template <class Get, class Set>
    void add(std::string name, Get get, Set set, double end, bool angle) {
        T* o = object_;
        if (!o) return;  // a tween of no target animates nothing (the juggler logged it)
        animateWith(
            std::move(name), [o, get] { return static_cast<double>(std::invoke(get, *o)); },
            [o, set](double v) { invokeSetter(set, *o, v); }, end, angle);
    }

    // Converts the value to whatever the setter takes (float, int, double).
    template <class Set>
    static void invokeSetter(const Set& set, T& o, double v) {
        if constexpr (std::is_invocable_v<const Set&, T&, double>) {
            std::invoke(set, o, v);
        } else if constexpr (std::is_invocable_v<const Set&, T&, float>) {
            std::invoke(set, o, static_cast<float>(v));
        } else {
            std::invoke(set, o, static_cast<int>(v));
        }
    }

    T* object_;
};

}  // namespace pf
