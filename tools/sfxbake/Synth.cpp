/*
 * Sums tones and filtered noise into one mono float buffer whose length is fixed when the Mix is
 * built. Each add computes its sound sample by sample, shapes it with the shared envelope and adds
 * it to what is already there, so sounds may overlap and the sum may pass 1.0. Call finish after
 * the last add: it returns a trimmed, scaled copy and leaves the buffer as it was.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sfx {

Mix::Mix(double seconds) : buf_(size_t(seconds * kRate) + 1, 0.0f) {}

namespace {

// Multiplies three independent stages, with the release measured back from the end. A zero attack,
// decay or release switches that stage off, which also avoids dividing by zero.
double envelope(double t, double length, double attack, double decay, double release) {
    if (t < 0 || t > length) return 0;
    double a = attack > 0 ? std::min(1.0, t / attack) : 1.0;
    double d = decay > 0 ? std::exp(-decay * std::max(0.0, t - attack)) : 1.0;
    double r = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
    return a * d * r;
}

// The phase counts cycles, not radians; only its fraction matters here.
double wave(Wave w, double phase) {
    double p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(2 * M_PI * p);
        case Wave::Triangle: return 1 - 4 * std::abs(p - 0.5);
        // Soft square and saw: a few harmonics only, so they stay round.
        case Wave::Square: {
            double s = 0;
            for (int k = 1; k <= 7; k += 2) s += std::sin(2 * M_PI * p * k) / k;
            return s * 0.9;
        }
        case Wave::Saw: {
            double s = 0;
            for (int k = 1; k <= 6; ++k) s += std::sin(2 * M_PI * p * k) / k;
            return s * 0.6;
        }
        case Wave::Bell:
            return std::sin(2 * M_PI * p) + 0.35 * std::sin(2 * M_PI * p * 2.76) + 0.18 * std::sin(2 * M_PI * p * 5.4);
    }
    return 0;
}

}  // namespace

void Mix::add(const Tone& t) {
    size_t first = size_t(std::max(0.0, t.start) * kRate);
    size_t count = size_t(t.length * kRate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < buf_.size(); ++i) {
        double time = double(i) / kRate;
        double u = time / t.length;
        // The glide is exponential, so equal times cover equal musical intervals: 900 to 560 Hz
        // passes about 710 Hz halfway.
        double f = t.freqEnd > 0 ? t.freq * std::pow(t.freqEnd / t.freq, u) : t.freq;
        if (t.vibratoHz > 0) f *= 1 + t.vibratoDepth * std::sin(2 * M_PI * t.vibratoHz * time);
        // Summing the frequency step by step keeps the wave continuous while glide and vibrato
        // change it.
        phase += f / kRate;
        buf_[first + i] += float(t.gain * envelope(time, t.length, t.attack, t.decay, t.release) * wave(t.wave, phase));
    }
}

void Mix::add(const NoiseBurst& n, uint32_t seed) {
    size_t first = size_t(std::max(0.0, n.start) * kRate);
    size_t count = size_t(n.length * kRate);
    // The added constant keeps seed 0 from producing state 0, which the xorshift below could never
    // leave.
    uint32_t state = seed * 2654435761u + 12345u;
    double low = 0, band = 0;
    for (size_t i = 0; i < count && first + i < buf_.size(); ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        double x = double(state) / 2147483648.0 - 1.0;
        double time = double(i) / kRate;
        double u = time / n.length;
        double fc = n.cutoffEnd > 0 ? n.cutoff * std::pow(n.cutoffEnd / n.cutoff, u) : n.cutoff;
        // Capping the centre at a sixth of the sample rate (7350 Hz) limits f to 1, which keeps
        // the feedback filter stable.
        double f = 2 * std::sin(M_PI * std::min(fc, kRate / 6.0) / kRate);
        low += f * band;
        double high = x - low - n.q * band;
        band += f * high;
        buf_[first + i] += float(n.gain * envelope(time, n.length, n.attack, n.decay, n.release) * band * 1.5);
    }
}

std::vector<float> Mix::finish(double peak) {
    float maxAbs = 0;
    for (float v : buf_) maxAbs = std::max(maxAbs, std::abs(v));
    // A silent buffer has no peak to divide by, so it is returned untrimmed.
    if (maxAbs <= 0) return buf_;
    const float threshold = maxAbs * 0.003f;
    size_t begin = 0, end = buf_.size();
    while (begin < end && std::abs(buf_[begin]) < threshold) ++begin;
    while (end > begin && std::abs(buf_[end - 1]) < threshold) --end;
    std::vector<float> out(buf_.begin() + long(begin), buf_.begin() + long(end));
    float g = float(peak / maxAbs);
    for (float& v : out) v *= g;
    return out;
}

}  // namespace sfx
