#pragma once
// Turning a real read from data into a whole number. Converting a real outside an integer's range
// (1e300, -3e9) or not-a-number is undefined behaviour in C++, so every parser that reads a number
// as a real and keeps an integer goes through here: the real is cut toward zero and clamped to the
// integer's range, and not-a-number gives the fallback.
#include <cmath>
#include <limits>
#include <type_traits>

namespace pf {

template <class T>
T wholeNumber(double value, T fallback = T(0)) {
    static_assert(std::is_integral_v<T>, "wholeNumber gives an integer type");
    if (std::isnan(value)) return fallback;
    // The bounds as reals: the upper one rounds up to a power of two for 64-bit types, so the
    // comparison keeps values strictly below it.
    constexpr double lowest = double(std::numeric_limits<T>::lowest());
    constexpr double above = double(std::numeric_limits<T>::max()) + 1.0;
    if (value <= lowest) return std::numeric_limits<T>::lowest();
    if (value >= above) return std::numeric_limits<T>::max();
    return T(std::trunc(value));
}

}  // namespace pf
