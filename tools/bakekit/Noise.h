#pragma once
// Seeded value noise and fractal sums for the procedural textures and pictures; deterministic for a
// given seed so every bake produces the same files.
#include <cmath>
#include <cstdint>

namespace bake {

class Noise {
public:
    explicit Noise(uint32_t seed = 1) : seed_(seed) {}

    // Smooth noise in [0, 1] with features about one unit apart.
    double at(double x, double y) const {
        double xf = std::floor(x), yf = std::floor(y);
        int xi = int(xf), yi = int(yf);
        double tx = x - xf, ty = y - yf;
        double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
        double a = cell(xi, yi), b = cell(xi + 1, yi), c = cell(xi, yi + 1), d = cell(xi + 1, yi + 1);
        return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
    }

    // Fractal sum of `octaves` layers, in [0, 1].
    double fbm(double x, double y, int octaves = 4) const {
        double sum = 0, amp = 0.5, norm = 0, f = 1;
        for (int i = 0; i < octaves; ++i) {
            sum += amp * at(x * f + i * 17.3, y * f - i * 9.1);
            norm += amp;
            amp *= 0.5;
            f *= 2.03;
        }
        return sum / norm;
    }

    // A hash of integer coordinates in [0, 1].
    double cell(int x, int y) const {
        uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed_ * 2246822519u;
        h = (h ^ (h >> 13)) * 1274126177u;
        h ^= h >> 16;
        return double(h & 0xFFFFFF) / double(0xFFFFFF);
    }

private:
    uint32_t seed_;
};

// A small seeded generator (xorshift) for layout choices.
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) { next(); next(); }
    uint64_t next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 7;
        s_ ^= s_ << 17;
        return s_;
    }
    double real(double lo = 0, double hi = 1) { return lo + (hi - lo) * double(next() >> 11) / double(1ull << 53); }
    int range(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo)); }  // half-open
    bool chance(double p) { return real() < p; }

private:
    uint64_t s_;
};

}  // namespace bake
