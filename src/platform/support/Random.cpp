#include "platform/support/Random.h"

#include <chrono>

namespace pf {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(0x5eedF00Dull);
    return e;
}

void Random::seed(uint64_t s) { engine().seed(s); }

uint64_t Random::freshSeed() {
    uint64_t s = 0;
    try {
        std::random_device device;
        s = (uint64_t(device()) << 32) ^ uint64_t(device());
    } catch (const std::exception&) {
        // No entropy source: the clock alone still differs between launches.
    }
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    // splitmix64's finaliser spreads the clock's low bits over the whole seed.
    uint64_t z = s ^ (uint64_t(now) + 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

int64_t Random::intRange(int64_t lo, int64_t hi) {
    if (hi <= lo) return lo;
    const uint64_t span = uint64_t(hi - lo);
    // Rejection sampling keeps every value equally likely whatever the span.
    const uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    uint64_t r;
    do {
        r = engine()();
    } while (r >= limit);
    return lo + int64_t(r % span);
}

double Random::real(double lo, double hi) {
    // 53 random bits give a uniform double in [0, 1).
    const double unit = double(engine()() >> 11) * (1.0 / 9007199254740992.0);
    return lo + (hi - lo) * unit;
}

}  // namespace pf
