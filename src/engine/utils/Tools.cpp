/*
 * Holds the shared layout numbers and the arithmetic that derives them from the screen size,
 * together with random numbers and number texts. The constructor sets the design space and
 * subscribes onResize, which turns each new stage size into liquidPad and moves the docked objects
 * by it. calculateScreenRatio must run before the ratio-based clamps, since they read the shape it
 * leaves in howWideIsScreen. Layout results pass through cut wherever a whole number is needed.
 */
#include "engine/utils/Tools.h"

#include "engine/utils/LiquidObject.h"
#include "platform/support/Random.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

int Tools::SCREEN_WIDTH = 1280;
int Tools::SCREEN_HEIGHT = 720;
bool Tools::IS_PORTRAIT = false;
// 960, which leaves a default LIQUID_MAX_OFFSET of 320.
double Tools::SQUARE_RATIO_WIDTH = 720.0 * 4.0 / 3.0;
double Tools::LIQUID_MAX_OFFSET = 1280.0 - 720.0 * 4.0 / 3.0;
double Tools::howWideIsScreen = 0.0;
double Tools::howSquareIsScreen = 0.0;
int Tools::liquidPad = 0;
std::vector<LiquidObject> Tools::liquidObjects;
Signal2<int, int> Tools::s_resize;
Signal0 Tools::s_afterResize;
bool Tools::release = false;

namespace {
constexpr double kSquare = 4.0 / 3.0;
constexpr double kWide = 16.0 / 9.0;
}  // namespace

int Tools::cut(double v) {
    if (!std::isfinite(v)) return 0;
    const double t = std::trunc(v);
    if (t >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (t <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

Tools::Tools(int stageWidth, int stageHeight, bool isPortrait) {
    SCREEN_WIDTH = stageWidth;
    SCREEN_HEIGHT = stageHeight;
    IS_PORTRAIT = isPortrait;
    LIQUID_MAX_OFFSET = cut(SCREEN_WIDTH - SQUARE_RATIO_WIDTH);
    s_resize.add(this, &Tools::onResize);
}

Tools::~Tools() { s_resize.remove(this, &Tools::onResize); }

// A 3:2 screen has r = 1.5, so howWideIsScreen is (1.5 - 1.333) / 0.444 = 0.375 and
// howSquareIsScreen 0.625. A height of zero counts as 4:3.
void Tools::calculateScreenRatio(double screenWidth, double screenHeight) {
    double r = screenHeight != 0.0 ? screenWidth / screenHeight : kSquare;
    if (!std::isfinite(r)) r = kWide;
    r = std::clamp(r, kSquare, kWide);
    howWideIsScreen = (r - kSquare) / (kWide - kSquare);
    howSquareIsScreen = 1.0 - howWideIsScreen;
}

// With 100 for wide, 60 for square and howWideIsScreen at 0.375 the result is 60 + 40 * 0.375 =
// 75. Until the ratio is calculated, the square value comes back.
double Tools::clampValueByScreenRatio(double valueForWideScreen, double valueForSquareScreen) {
    return valueForSquareScreen + (valueForWideScreen - valueForSquareScreen) * howWideIsScreen;
}

int Tools::clampValueByScreenRatioInt(double valueForWideScreen, double valueForSquareScreen) {
    return cut(clampValueByScreenRatio(valueForWideScreen, valueForSquareScreen));
}

pf::Rectangle Tools::calculateViewportRectangle(int screenWidth, int screenHeight) {
    const double w = screenWidth, h = screenHeight;
    // The floor of 300 applies to the scale only and keeps the ratio below from dividing by zero;
    // the offsets still use the real size.
    const double ws = std::max(w, 300.0), hs = std::max(h, 300.0);
    // Portrait fills the width and centres vertically: a 720 by 1280 space on 1080 by 2400 pixels
    // has scale 1.5, height 1920 and y 240.
    if (IS_PORTRAIT) {
        const double s = ws / SCREEN_WIDTH;
        const int height = cut(SCREEN_HEIGHT * s);
        const int y = cut((h - height) / 2.0);
        return {0.0, double(y), w, double(height)};
    }
    // Squarer than 4:3: the middle 960 units fill the width and the sides run off screen. For a
    // 1280 by 720 space on 960 by 960 pixels the result is x -160, y 120, 1280 by 720.
    if (hs / ws > 0.75) {
        const double s = ws / SQUARE_RATIO_WIDTH;
        const int height = cut(SCREEN_HEIGHT * s);
        const int y = cut((h - height) / 2.0);
        const double s2 = double(height) / SCREEN_HEIGHT;
        const int width = cut(SCREEN_WIDTH * s2);
        const int x = cut((w - width) / 2.0);
        return {double(x), double(y), double(width), double(height)};
    }
    // Otherwise the height is filled: 1920 by 900 pixels give scale 1.25, width 1600 and x 160.
    const double s = hs / SCREEN_HEIGHT;
    const int width = cut(SCREEN_WIDTH * s);
    const int x = cut((w - width) / 2.0);
    return {double(x), 0.0, double(width), h};
}

double Tools::random(double from, double to, bool round) {
    const double v = pf::Random::real(0.0, 1.0) * (to - from) + from;
    return round ? std::floor(v + 0.5) : v;
}

int Tools::randomInt(int from, int to) {
    // The difference is taken in double, so a range wider than int does not overflow.
    return cut(std::floor(pf::Random::real(0.0, 1.0) * (double(to) - from) + from + 0.5));
}

std::string Tools::upper(std::string text) {
    // toupper is undefined for negative char values, hence the step through unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Shortens exact multiples only, so no digits are lost: 2000000 gives 2M, 1500000 gives 1500K,
// 25000 gives 25K, while 5000 and 25500 stay in full.
std::string Tools::numberToK(long long val) {
    if (val % 1000000 == 0) return std::to_string(val / 1000000) + "M";
    if (val % 1000 == 0 && val >= 10000) return std::to_string(val / 1000) + "K";
    return std::to_string(val);
}

std::string Tools::numberAddZero(long long val) {
    // Only the single digits get their leading zero; negative values stand as they are.
    std::string text = std::to_string(val);
    if (val >= 0 && val < 10) text.insert(text.begin(), '0');
    return text;
}

// Halves go up, also below zero: -2.5 at precision 0 gives -2. With the default precision the
// 32-bit limit caps the result at 21474836.47.
double Tools::roundFloat(double number, int precision) {
    const double scale = std::pow(10.0, precision);
    const double scaled = std::floor(number * scale + 0.5);
    // The rounded value is held as a 32-bit whole number, as the price texts expect.
    const auto whole = static_cast<int32_t>(std::clamp(scaled, double(INT32_MIN), double(INT32_MAX)));
    return whole / scale;
}

// Trailing zeros of the fraction are dropped: 1250 cents give 12.5 and 1200 give 12, with the
// prefix put in front.
std::string Tools::formatCurrency(long long cents, bool removeZeros, const std::string& currencyPrefix) {
    const double amount = roundFloat(double(cents) / 100.0);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", amount);
    std::string text = buf;
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    if (text == "-0") text = "0";
    if (removeZeros) {
        const auto at = text.find(".00");
        if (at != std::string::npos) text.erase(at, 3);
    }
    return currencyPrefix + text;
}

void Tools::populateArray(std::vector<int>& a, int valMin, int valMax, bool clear) {
    if (clear) a.clear();
    // The wider counter lets the loop end when valMax is the largest int; a valMin above valMax
    // adds nothing.
    for (long long v = valMin; v <= valMax; ++v) a.push_back(int(v));
}

void Tools::onResize(int w, int h) {
    const double R = double(SCREEN_WIDTH) / SCREEN_HEIGHT;
    double r = h != 0 ? double(w) / h : kSquare;
    if (r < kSquare) r = kSquare;
    if (r > R) r = R;
    const double half = LIQUID_MAX_OFFSET * 0.5;
    // In a 1280 by 720 space half is 160: a 4:3 stage gets a pad of 160 and a 16:9 stage 0, linear
    // in between.
    liquidPad = cut(half - half * (r - kSquare) / (R - kSquare));
    if (liquidPad > half) liquidPad = cut(half);
    // A negative pad leaves the objects where they are. A 720 by 1280 space has a maximum offset
    // of -240, so its pad ends at -120 and nothing moves.
    if (liquidPad >= 0) moveLiquidObjects();
}
