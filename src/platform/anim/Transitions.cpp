/*
 * Keeps a table of easing curves by name, each mapping a tween's progress from 0 to 1 onto the
 * share of the change to apply. The built-in curves start at 0 and end at 1, though back and
 * elastic ones leave that range in between. Basic in and out shapes are joined by inOut() and
 * outIn() into two-part curves. The table is filled on the first call to any of the public
 * methods, which all go through registry().
 */
#include "platform/anim/Transitions.h"

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

namespace pf {

namespace {

constexpr double kPi = std::numbers::pi;

double easeIn(double t) { return t * t * t; }
double easeOut(double t) {
    const double inv = t - 1.0;
    return inv * inv * inv + 1.0;
}

// Combines an in-curve and an out-curve into one that accelerates over the first half and slows over
// the second.
template <class In, class Out>
double inOut(double t, In in, Out out) {
    // Each half runs its curve at double speed and half height, so the two meet at 0.5. With the
    // cubic curves, t = 0.25 gives 0.5 * 0.125 = 0.0625 and t = 0.75 gives 0.5 * 0.875 + 0.5 =
    // 0.9375.
    if (t < 0.5) return 0.5 * in(t * 2.0);
    return 0.5 * out(t * 2.0 - 1.0) + 0.5;
}
template <class Out, class In>
double outIn(double t, Out out, In in) {
    // The reverse order slows towards the middle and speeds up again: with the cubic curves, t =
    // 0.25 gives 0.4375 and t = 0.75 gives 0.5625.
    if (t < 0.5) return 0.5 * out(t * 2.0);
    return 0.5 * in(t * 2.0 - 1.0) + 0.5;
}

// The back curves overshoot (out) or pull back first (in) by an amount set by overshoot; 1.70158 is
// the classic 10 % overshoot.
double backIn(double t, double overshoot) { return t * t * ((overshoot + 1.0) * t - overshoot); }
// Mirror image of backIn: with 1.70158, backIn(0.5) is about -0.088 and backOut(0.5) about 1.088.
double backOut(double t, double overshoot) {
    const double inv = t - 1.0;
    return inv * inv * ((overshoot + 1.0) * inv + overshoot) + 1.0;
}

// The elastic curves swing around their end (out) or their start (in); period is the length of one
// swing as a fraction of the tween, amplitude at least 1.
double elasticOut(double t, double amplitude, double period) {
    // The ends are pinned because the decaying swing still has a factor of 2^-10, about 0.001, at
    // t = 1.
    if (t <= 0.0 || t >= 1.0) return t <= 0.0 ? 0.0 : 1.0;
    // The phase shift makes the sine start at -1 / amplitude, so the formula begins at 0. An
    // amplitude below 1 would put asin outside its domain and give NaN. With amplitude 1 and
    // period 0.3 the shift is 0.075, and t = 0.15 gives about 1.354.
    const double s = period / (2.0 * kPi) * std::asin(1.0 / amplitude);
    return amplitude * std::pow(2.0, -10.0 * t) * std::sin((t - s) * (2.0 * kPi) / period) + 1.0;
}
double elasticIn(double t, double amplitude, double period) { return 1.0 - elasticOut(1.0 - t, amplitude, period); }

double bounceOut(double t) {
    // s is p squared, so the first parabola reaches exactly 1 at t = 1 / p. Each later arc is the
    // same parabola moved sideways and raised so that it also meets 1 at both its ends; changing
    // one constant alone would make the curve jump. For example, t = 0.5 falls in the second arc
    // and gives 0.765625.
    constexpr double s = 7.5625;
    constexpr double p = 2.75;
    if (t < 1.0 / p) return s * t * t;
    if (t < 2.0 / p) {
        t -= 1.5 / p;
        return s * t * t + 0.75;
    }
    if (t < 2.5 / p) {
        t -= 2.25 / p;
        return s * t * t + 0.9375;
    }
    t -= 2.625 / p;
    return s * t * t + 0.984375;
}
double bounceIn(double t) { return 1.0 - bounceOut(1.0 - t); }

double sineIn(double t) { return 1.0 - std::cos(t * kPi / 2.0); }
double sineOut(double t) { return std::sin(t * kPi / 2.0); }
double sineInOut(double t) { return -(std::cos(kPi * t) - 1.0) / 2.0; }

constexpr double kBack = 1.70158;
// By the same formula the peak overshoot is about 3 % for 0.9 and 20 % for 2.6.
constexpr double kBackGentle = 0.9;
constexpr double kBackCoarse = 2.6;

std::map<std::string, Transitions::Curve>& registry() {
    // Built on first use, so curves can be looked up or added even while other static objects are
    // being initialised.
    static std::map<std::string, Transitions::Curve> curves = [] {
        std::map<std::string, Transitions::Curve> c;
        c["linear"] = [](double t) { return t; };
        c["easeIn"] = easeIn;
        c["easeOut"] = easeOut;
        c["easeInOut"] = [](double t) { return inOut(t, easeIn, easeOut); };
        c["easeOutIn"] = [](double t) { return outIn(t, easeOut, easeIn); };

        c["easeInBack"] = [](double t) { return backIn(t, kBack); };
        c["easeOutBack"] = [](double t) { return backOut(t, kBack); };
        c["easeInOutBack"] = [](double t) {
            return inOut(t, [](double u) { return backIn(u, kBack); }, [](double u) { return backOut(u, kBack); });
        };
        c["easeOutInBack"] = [](double t) {
            return outIn(t, [](double u) { return backOut(u, kBack); }, [](double u) { return backIn(u, kBack); });
        };
        // Our softer and stronger back curves: the pop-in of close buttons, falling stars.
        c["easeInBackGentle"] = [](double t) { return backIn(t, kBackGentle); };
        c["easeOutBackGentle"] = [](double t) { return backOut(t, kBackGentle); };
        c["easeInBackCoarse"] = [](double t) { return backIn(t, kBackCoarse); };
        c["easeOutBackCoarse"] = [](double t) { return backOut(t, kBackCoarse); };

        c["easeInElastic"] = [](double t) { return elasticIn(t, 1.0, 0.3); };
        c["easeOutElastic"] = [](double t) { return elasticOut(t, 1.0, 0.3); };
        c["easeInOutElastic"] = [](double t) {
            return inOut(t, [](double u) { return elasticIn(u, 1.0, 0.3); },
                         [](double u) { return elasticOut(u, 1.0, 0.3); });
        };
        c["easeOutInElastic"] = [](double t) {
            return outIn(t, [](double u) { return elasticOut(u, 1.0, 0.3); },
                         [](double u) { return elasticIn(u, 1.0, 0.3); });
        };
        // Our elastic settles: fewer and slower swings (2), and a wide, slightly larger swing (3).
        c["easeOutElastic2"] = [](double t) { return elasticOut(t, 1.0, 0.45); };
        c["easeOutElastic3"] = [](double t) { return elasticOut(t, 1.15, 0.6); };

        c["easeInBounce"] = bounceIn;
        c["easeOutBounce"] = bounceOut;
        c["easeInOutBounce"] = [](double t) { return inOut(t, bounceIn, bounceOut); };
        c["easeOutInBounce"] = [](double t) { return outIn(t, bounceOut, bounceIn); };

        c["easeInSine"] = sineIn;
        c["easeOutSine"] = sineOut;
        c["easeInOutSine"] = sineInOut;
        return c;
    }();
    return curves;
}

}  // namespace

const Transitions::Curve& Transitions::get(const std::string& name) {
    auto& curves = registry();
    auto it = curves.find(name);
    if (it == curves.end()) throw std::invalid_argument("Unknown easing curve \"" + name + "\"");
    // Map entries stay in place when others are added, so the reference stays valid; add() under
    // the same name changes the curve behind it.
    return it->second;
}

bool Transitions::has(const std::string& name) { return registry().count(name) > 0; }

// An existing name is replaced, built-in curves included.
void Transitions::add(const std::string& name, Curve curve) { registry()[name] = std::move(curve); }

std::vector<std::string> Transitions::names() {
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted by character code.
    for (auto& [name, curve] : registry()) out.push_back(name);
    return out;
}

}  // namespace pf
