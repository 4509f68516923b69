#pragma once
// A tiny additive synthesizer for the game's sound effects: tones with pitch glides, vibrato and
// harmonics, filtered noise bursts, envelopes, all mixed into one mono buffer at 44.1 kHz.
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kRate = 44100;

enum class Wave { Sine, Triangle, Square, Saw, Bell };

struct Tone {
    double start = 0;       // seconds
    double length = 0.2;    // seconds
    double freq = 440;      // Hz at the start
    double freqEnd = 0;     // Hz at the end (0: no glide)
    Wave wave = Wave::Sine;
    double gain = 0.5;
    double attack = 0.005;  // seconds
    double decay = 8;       // exponential decay rate per second after the attack (0: flat)
    double release = 0.02;  // fade at the end, seconds
    double vibratoHz = 0;
    double vibratoDepth = 0;  // fraction of the frequency
};

struct NoiseBurst {
    double start = 0;
    double length = 0.1;
    double gain = 0.5;
    double cutoff = 3000;     // band centre, Hz
    double cutoffEnd = 0;     // glide of the band centre (0: fixed)
    double q = 0.7;           // damping of the band filter (lower is narrower)
    double attack = 0.002;
    double decay = 20;
    double release = 0.01;
};

class Mix {
public:
    explicit Mix(double seconds);
    void add(const Tone& t);
    void add(const NoiseBurst& n, uint32_t seed = 1);
    // Peak-normalises to `peak`, trims silence at the start and end.
    std::vector<float> finish(double peak = 0.9);
    std::vector<float>& samples() { return buf_; }

private:
    std::vector<float> buf_;
};

}  // namespace sfx
