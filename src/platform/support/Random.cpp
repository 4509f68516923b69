#include "platform/support/Random.h"

namespace pf {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(0x5eedF00Dull);
    return e;
}

void Random::seed(uint64_t s) { engine().seed(s); }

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
