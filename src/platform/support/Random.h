#pragma once
// The one seedable source of random numbers. Game code and views draw from pf::Random so a test can
// seed it and replay a run exactly. The entry seeds it once per launch with freshSeed() (or the seed
// a player asked to replay) and logs the seed, so any launch can be replayed.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace pf {

class Random {
public:
    // Re-seeds the shared source.
    static void seed(uint64_t seed);
    // A seed that differs from launch to launch: from the system's entropy source, mixed with the
    // clock so it still differs where that source is deterministic.
    static uint64_t freshSeed();
    // A uniform whole number in the half-open range [lo, hi); lo when the range is empty.
    static int64_t intRange(int64_t lo, int64_t hi);
    // A uniform real in [lo, hi).
    static double real(double lo = 0.0, double hi = 1.0);
    // Shuffles a vector in place (Fisher-Yates).
    template <class T>
    static void shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) {
            const size_t j = size_t(intRange(0, int64_t(i)));
            std::swap(v[i - 1], v[j]);
        }
    }

private:
    static std::mt19937_64& engine();
};

}  // namespace pf
