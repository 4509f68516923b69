// The 27 sound effects of the game, each a short score for the synthesizer.
#include "Effects.h"

#include "Synth.h"

#include <cmath>
#include <functional>
#include <map>

namespace sfx {

namespace {

// Equal temperament: twelve semitones double the frequency, so note(3) is about 523 Hz and
// note(-9) about 262 Hz.
double note(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }
// Named pitches used below (semitones from A4).
constexpr int C5 = 3, D5 = 5, E5 = 7, G5 = 10, A5 = 12, B5 = 14, C6 = 15, D6 = 17, E6 = 19, G6 = 22, C7 = 27;
constexpr int C4 = -9, E4 = -5, G4 = -2;

// Layers a very short noise tick, centred at 2.2 times the pitch, over a sine that drops to 0.7 of
// it. A pitch of 1800 gives noise around 3960 Hz and a sine falling from 1800 to 1260 Hz.
void click(Mix& m, double at, double gain, double pitch) {
    m.add(NoiseBurst{at, 0.03, gain, pitch * 2.2, 0, 0.5, 0.0005, 120, 0.005});
    m.add(Tone{at, 0.05, pitch, pitch * 0.7, Wave::Sine, gain * 0.8, 0.001, 60, 0.01});
}

// One struck note at a fixed pitch (the 0 switches the glide off). With the default decay of 6 it
// is down to about 5% half a second after the attack.
void bell(Mix& m, double at, double freq, double length, double gain, double decay = 6) {
    m.add(Tone{at, length, freq, 0, Wave::Bell, gain, 0.003, decay, 0.05});
}

// Noise that swells and fades instead of striking: the attack takes 45% of the length, the release
// the last 50%, and decay 0 keeps it flat between. The band centre glides from `from` to `to`, so
// a higher `to` sounds rising.
void whoosh(Mix& m, double at, double length, double from, double to, double gain, uint32_t seed) {
    NoiseBurst n{at, length, gain, from, to, 0.35, length * 0.45, 0, length * 0.5};
    m.add(n, seed);
}

using Score = std::function<void(Mix&)>;

// Maps each effect's name to its length in seconds and the function that plays it into a Mix. The
// length must cover the whole score, because Mix::add drops samples past the end of its buffer.
// The table is built once, on the first call, and is only read afterwards, so several threads can
// render at the same time.
const std::map<std::string, std::pair<double, Score>>& scores() {
    static const std::map<std::string, std::pair<double, Score>> all = {
        {"sfx_button_click1", {0.09, [](Mix& m) { click(m, 0, 0.8, 1800); }}},
        {"sfx_button_click2", {0.12, [](Mix& m) {
             m.add(Tone{0, 0.09, 900, 560, Wave::Sine, 0.7, 0.001, 35, 0.02});
             m.add(NoiseBurst{0, 0.02, 0.3, 1500, 0, 0.6, 0.0005, 150, 0.005});
         }}},
        {"sfx_buyPowerup", {0.7, [](Mix& m) {
             int seq[] = {C5, E5, G5, C6, E6};
             for (int i = 0; i < 5; ++i) bell(m, i * 0.07, note(seq[i]), 0.45, 0.4, 7);
             m.add(Tone{0, 0.6, note(C5), note(C6), Wave::Triangle, 0.15, 0.05, 3, 0.1});
         }}},
        {"sfx_coinCounter", {0.55, [](Mix& m) {
             // Ten double ticks, 50 ms apart and climbing in pitch. The last pair starts at 0.45 s
             // and its second tone ends at 0.515 s, inside the 0.55 s length.
             for (int i = 0; i < 10; ++i) {
                 double at = i * 0.05;
                 m.add(Tone{at, 0.05, 2600.0 + i * 40, 0, Wave::Square, 0.22, 0.001, 50, 0.005});
                 m.add(Tone{at + 0.015, 0.05, 3500.0 + i * 50, 0, Wave::Sine, 0.18, 0.001, 45, 0.005});
             }
         }}},
        {"sfx_collect_coin", {0.35, [](Mix& m) {
             // Decay 0 holds this note level until its release, and the next one starts at 0.07 s,
             // exactly where this one ends.
             m.add(Tone{0, 0.07, note(B5), 0, Wave::Square, 0.4, 0.002, 0, 0.01});
             m.add(Tone{0.07, 0.28, note(E6), 0, Wave::Square, 0.4, 0.002, 10, 0.05});
         }}},
        {"sfx_click", {0.15, [](Mix& m) {
             m.add(Tone{0, 0.12, 500, 1500, Wave::Sine, 0.8, 0.001, 30, 0.02});
             m.add(NoiseBurst{0, 0.02, 0.25, 3000, 0, 0.6, 0.0005, 150, 0.005});
         }}},
        {"sfx_fireworks", {3.2, [](Mix& m) {
             // Uneven gaps between the launches keep the five rockets from sounding like a beat.
             double launches[] = {0.0, 0.45, 0.9, 1.5, 2.0};
             for (int i = 0; i < 5; ++i) {
                 double at = launches[i];
                 m.add(Tone{at, 0.35, 700.0 + i * 60, 2400.0 + i * 100, Wave::Sine, 0.12, 0.05, 2, 0.05});
                 // The burst starts as the 0.35 s whistle ends. The last one runs to 2.0 + 0.35 +
                 // 0.9 = 3.25 s, which just fits the 3.2 s length plus the 0.05 s that render
                 // adds.
                 m.add(NoiseBurst{at + 0.35, 0.9, 0.9, 900, 200, 0.9, 0.003, 5, 0.1}, 11 + i);
                 for (int k = 0; k < 14; ++k) {
                     // The modulo term shifts each crackle by 0 to 40 ms, irregular to the ear but
                     // identical on every run: k = 1 adds 16 ms, k = 2 adds 32 ms, k = 3 adds 4
                     // ms.
                     double c = at + 0.45 + k * 0.045 + (k * 37 % 11) * 0.004;
                     // Each rocket gets its own block of 20 seeds and uses 14 of them, so no two
                     // crackles share the same noise.
                     m.add(NoiseBurst{c, 0.015, 0.35, 5000, 0, 0.5, 0.0005, 200, 0.005}, 100 + i * 20 + k);
                 }
             }
         }}},
        {"sfx_group_switch", {0.45, [](Mix& m) { whoosh(m, 0, 0.4, 600, 3000, 0.9, 3); }}},
        {"sfx_imagePreview", {0.7, [](Mix& m) {
             int seq[] = {E6, G6, C7, G6};
             for (int i = 0; i < 4; ++i)
                 m.add(Tone{i * 0.1, 0.4, note(seq[i]), 0, Wave::Sine, 0.25, 0.02, 6, 0.1, 7, 0.01});
         }}},
        {"sfx_pimboJump", {0.7, [](Mix& m) {
             m.add(Tone{0, 0.55, 300, 1000, Wave::Triangle, 0.6, 0.01, 1.5, 0.1, 9, 0.04});
             m.add(Tone{0, 0.15, 160, 90, Wave::Sine, 0.5, 0.002, 12, 0.03});
         }}},
        {"sfx_money_action", {0.7, [](Mix& m) {
             bell(m, 0, note(E6), 0.6, 0.5, 5);
             bell(m, 0.08, note(A5), 0.6, 0.4, 5);
             for (int k = 0; k < 6; ++k) m.add(NoiseBurst{k * 0.03, 0.02, 0.25, 4000, 0, 0.5, 0.0005, 150, 0.005}, 40 + k);
         }}},
        {"sfx_piece_snap", {0.14, [](Mix& m) {
             click(m, 0, 0.8, 1200);
             m.add(Tone{0, 0.1, 180, 120, Wave::Sine, 0.6, 0.001, 40, 0.02});
         }}},
        {"sfx_leave", {0.75, [](Mix& m) {
             // This note fades out from 0.25 to 0.3 s while the next fades in from 0.28 s. Both
             // are at E4 where they meet, so the two glides join into one falling line.
             m.add(Tone{0, 0.3, note(G4), note(E4), Wave::Saw, 0.4, 0.03, 1, 0.05, 5.5, 0.015});
             m.add(Tone{0.28, 0.45, note(E4), note(C4), Wave::Saw, 0.4, 0.03, 1.5, 0.15, 5.5, 0.02});
         }}},
        {"sfx_openPuzzle2", {0.6, [](Mix& m) {
             whoosh(m, 0, 0.35, 400, 2500, 0.7, 5);
             bell(m, 0.25, note(G5), 0.35, 0.3);
             bell(m, 0.3, note(D6), 0.3, 0.25);
         }}},
        {"sfx_popupComplete", {1.35, [](Mix& m) {
             int run[] = {C5, E5, G5};
             // The three run notes overlap by 10 ms and end at 0.37 s, just before the chord and
             // the high bell enter together at 0.38 s.
             for (int i = 0; i < 3; ++i)
                 m.add(Tone{i * 0.12, 0.13, note(run[i]), 0, Wave::Saw, 0.35, 0.01, 2, 0.03});
             for (int n : {C5, E5, G5, C6})
                 m.add(Tone{0.38, 0.9, note(n), 0, Wave::Saw, 0.22, 0.02, 1.2, 0.3, 5, 0.006});
             bell(m, 0.38, note(C7), 0.7, 0.15, 4);
         }}},
        {"sfx_pieceRotate2", {0.15, [](Mix& m) {
             // The click lands at 0.1 s, when the 0.11 s whoosh has almost faded, so it marks the
             // end of the turn.
             whoosh(m, 0, 0.11, 1200, 4000, 0.6, 9);
             click(m, 0.1, 0.4, 1600);
         }}},
        {"sfx_pieceConnect", {0.2, [](Mix& m) {
             click(m, 0, 0.9, 900);
             m.add(Tone{0, 0.08, 320, 200, Wave::Sine, 0.5, 0.001, 45, 0.02});
             click(m, 0.065, 0.7, 1300);
         }}},
        {"sfx_pu_time", {0.3, [](Mix& m) {
             click(m, 0, 0.7, 2200);
             click(m, 0.15, 0.7, 1700);
         }}},
        {"sfx_startPuzzle", {0.65, [](Mix& m) {
             whoosh(m, 0, 0.3, 500, 3500, 0.6, 13);
             for (int n : {G5, B5, D6}) bell(m, 0.22, note(n), 0.42, 0.28, 6);
         }}},
        {"sfx_shufflePieces", {0.75, [](Mix& m) {
             for (int k = 0; k < 28; ++k) {
                 // The modulo term breaks the even 24 ms spacing: k = 1 lands at 36 ms and k = 2
                 // at 51 ms.
                 double at = k * 0.024 + (k * 53 % 7) * 0.003;
                 // The loudness swells and sinks between 0.05 and 0.45, so it never reaches zero
                 // or turns negative.
                 double g = 0.25 + 0.2 * std::sin(k * 0.4);
                 // The band centre jumps about between 1400 and 2299 Hz: k = 9 gives 2273 Hz, k =
                 // 10 wraps round to 1470 Hz.
                 m.add(NoiseBurst{at, 0.03, g, 1400.0 + (k * 97 % 900), 0, 0.6, 0.001, 90, 0.008}, 200 + k);
             }
         }}},
        {"sfx_star1", {0.45, [](Mix& m) { bell(m, 0, note(E6), 0.42, 0.6, 7); }}},
        {"sfx_star2", {0.45, [](Mix& m) { bell(m, 0, note(G6), 0.42, 0.6, 7); }}},
        {"sfx_star3", {0.6, [](Mix& m) {
             bell(m, 0, note(C7), 0.5, 0.6, 6);
             // Four quiet sines climb in whole tones above the bell, starting seven semitones over
             // C7.
             for (int i = 0; i < 4; ++i)
                 m.add(Tone{0.05 + i * 0.06, 0.15, note(C7 + 7 + i * 2), 0, Wave::Sine, 0.12, 0.002, 18, 0.03});
         }}},
        {"sfx_swipe", {0.27, [](Mix& m) { whoosh(m, 0, 0.25, 2000, 700, 0.8, 17); }}},
        {"sfx_swoosh", {0.32, [](Mix& m) { whoosh(m, 0, 0.3, 700, 2200, 0.8, 19); }}},
        {"sfx_timeWarning", {0.6, [](Mix& m) {
             for (int i = 0; i < 3; ++i) m.add(Tone{i * 0.18, 0.1, 880, 0, Wave::Square, 0.4, 0.003, 0, 0.02});
         }}},
        {"sfx_unlockGroup", {1.1, [](Mix& m) {
             int seq[] = {C5, E5, G5, B5, D6, G6};
             for (int i = 0; i < 6; ++i)
                 m.add(Tone{i * 0.08, 0.6, note(seq[i]), 0, Wave::Bell, 0.3, 0.004, 4, 0.1, 6, 0.004});
             // A soft sustained chord under the run: the 0.2 s attack and 0.35 s release keep its
             // entry and exit from being heard as notes.
             for (int n : {C5, G5, E6}) m.add(Tone{0.1, 0.95, note(n), 0, Wave::Sine, 0.12, 0.2, 1, 0.35, 4, 0.01});
             whoosh(m, 0, 0.8, 2500, 7000, 0.15, 23);
         }}},
    };
    return all;
}

}  // namespace

// The names come out in alphabetical order, because the table is a sorted map.
std::vector<std::string> effectNames() {
    std::vector<std::string> names;
    for (auto& [name, score] : scores()) names.push_back(name);
    return names;
}

std::vector<float> render(const std::string& name) {
    auto it = scores().find(name);
    if (it == scores().end()) return {};
    // The extra 0.05 s leaves room for tails at the edge of the stated length; finish trims
    // whatever stays silent.
    Mix m(it->second.first + 0.05);
    it->second.second(m);
    return m.finish();
}

}  // namespace sfx
