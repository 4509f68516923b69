/*
 * Checks easing curves by sampling the functions that pf::Transitions::get returns for a name. It
 * pins the ends of each curve, exact values along the way, how far the back and elastic curves
 * leave the range 0 to 1, and the error for an unknown name. The helpers peak and trough reduce a
 * curve to one number, so related curves can be compared without fixing their exact shape.
 */
#include "platform/anim/Transitions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

const char* kGameCurves[] = {"linear",           "easeIn",          "easeOut",          "easeInOut",
                             "easeInBack",       "easeOutBack",     "easeInOutBack",    "easeOutElastic",
                             "easeInElastic",    "easeOutBounce",   "easeOutSine",      "easeInSine",
                             "easeInOutSine",    "easeOutElastic2", "easeOutElastic3",  "easeInBackGentle",
                             "easeOutBackGentle", "easeInBackCoarse", "easeOutBackCoarse"};

TEST(Transitions, EveryCurveTheGameNamesStartsAtZeroAndEndsAtOne) {
    for (const char* name : kGameCurves) {
        SCOPED_TRACE(name);
        const auto& curve = pf::Transitions::get(name);
        EXPECT_NEAR(curve(0.0), 0.0, 1e-9);
        EXPECT_NEAR(curve(1.0), 1.0, 1e-9);
    }
}

// The cubic curves show where the numbers come from: easeIn at 0.5 is 0.5 cubed, 0.125, and
// easeOut mirrors it as 1 - 0.125 = 0.875. easeInOut at 0.25 is half of easeIn at 0.5, so 0.0625.
TEST(Transitions, MidValuesFollowTheirFamily) {
    struct Case {
        const char* name;
        double t;
        double expected;
    };
    const Case cases[] = {
        {"linear", 0.25, 0.25},        {"easeIn", 0.5, 0.125},          {"easeOut", 0.5, 0.875},
        {"easeInOut", 0.25, 0.0625},   {"easeInOut", 0.5, 0.5},         {"easeOutSine", 0.5, std::sqrt(0.5)},
        {"easeInSine", 0.5, 1.0 - std::sqrt(0.5)}, {"easeInOutSine", 0.5, 0.5}, {"easeOutBounce", 0.5, 0.765625},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.t));
        EXPECT_NEAR(pf::Transitions::get(c.name)(c.t), c.expected, 1e-6);
    }
}

// Peak of a curve over [0, 1], sampled finely.
double peak(const char* name) {
    const auto& f = pf::Transitions::get(name);
    double m = -1e9;
    // Both ends are sampled, 1001 points in all. The start value of -1e9 lies far below the
    // curves, so the first sample replaces it.
    for (int i = 0; i <= 1000; ++i) m = std::max(m, f(i / 1000.0));
    return m;
}
double trough(const char* name) {
    const auto& f = pf::Transitions::get(name);
    double m = 1e9;
    for (int i = 0; i <= 1000; ++i) m = std::min(m, f(i / 1000.0));
    return m;
}

TEST(Transitions, BackAndElasticVariantsOvershootWithinTheirFamily) {
    // Out-back curves overshoot past 1; gentle less, coarse more than the standard one.
    EXPECT_GT(peak("easeOutBackGentle"), 1.0);
    EXPECT_LT(peak("easeOutBackGentle"), peak("easeOutBack"));
    EXPECT_GT(peak("easeOutBackCoarse"), peak("easeOutBack"));
    // In-back curves pull back below 0 first.
    EXPECT_LT(trough("easeInBackGentle"), 0.0);
    // A gentler curve dips less, so its lowest value is the larger one and the comparison runs
    // opposite to the one for peaks.
    EXPECT_GT(trough("easeInBackGentle"), trough("easeInBack"));
    EXPECT_LT(trough("easeInBackCoarse"), trough("easeInBack"));
    // The elastic settles swing past their end.
    for (const char* name : {"easeOutElastic", "easeOutElastic2", "easeOutElastic3"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(peak(name), 1.0);
        EXPECT_LT(peak(name), 1.6);
    }
}

TEST(Transitions, AnUnknownNameIsAnErrorNamingIt) {
    try {
        pf::Transitions::get("easeSideways");
        // Reached only if get returns instead of throwing, since FAIL leaves the test.
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("easeSideways"), std::string::npos);
    }
    EXPECT_FALSE(pf::Transitions::has("easeSideways"));
}

}  // namespace
