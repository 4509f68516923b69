// The sound effects: each of the 27 decodes, is audible and lasts about as long as its moment.
#include "AssetFiles.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>

using namespace assets_test;

namespace {

// Opens the mixer once for the whole suite, decodes each listed effect into 16-bit samples and
// measures its length, loudness and peak. The outcome of opening is kept in opened_, which the
// test asserts before it decodes anything. Teardown closes the device before it quits the mixer
// and SDL's audio, the reverse of the setup.
class Sounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Decoding needs an open device; without a sound card the silent driver serves.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_DEFAULT);
        // The driver is chosen during this call, so the hint has to be set before it.
        SDL_Init(SDL_INIT_AUDIO);
        Mix_Init(MIX_INIT_MP3);
        // Zero means success. A failure is only recorded here, and the test reports it.
        opened_ = Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) == 0;
    }
    static void TearDownTestSuite() {
        if (opened_) Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    static bool opened_;
};
bool Sounds::opened_ = false;

}  // namespace

TEST_F(Sounds, EachDecodesIsAudibleAndFitsItsMoment) {
    ASSERT_TRUE(opened_) << Mix_GetError();
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The device may differ from the request, so the length is worked out from its real rate and
    // channel count. The format must match exactly, because the samples are read as int16_t below.
    Mix_QuerySpec(&frequency, &format, &channels);
    ASSERT_EQ(format, AUDIO_S16SYS);
    // Expected lengths in seconds (mp3 framing adds a few hundredths).
    struct Case {
        const char* id;
        double minS, maxS;
    };
    const Case cases[] = {
        {"sfx_button_click1", 0.02, 0.2}, {"sfx_button_click2", 0.03, 0.25}, {"sfx_buyPowerup", 0.3, 1.0},
        {"sfx_coinCounter", 0.3, 0.8},    {"sfx_collect_coin", 0.15, 0.5},   {"sfx_click", 0.05, 0.3},
        {"sfx_fireworks", 2.0, 5.2},      {"sfx_group_switch", 0.2, 0.8},    {"sfx_imagePreview", 0.3, 1.2},
        {"sfx_pimboJump", 0.4, 1.1},      {"sfx_money_action", 0.3, 1.2},    {"sfx_piece_snap", 0.05, 0.3},
        {"sfx_leave", 0.5, 1.0},          {"sfx_openPuzzle2", 0.3, 1.0},     {"sfx_popupComplete", 0.9, 1.7},
        {"sfx_pieceRotate2", 0.08, 0.3},  {"sfx_pieceConnect", 0.1, 0.35},   {"sfx_pu_time", 0.1, 0.5},
        {"sfx_startPuzzle", 0.35, 0.9},   {"sfx_shufflePieces", 0.45, 1.0},  {"sfx_star1", 0.2, 0.6},
        {"sfx_star2", 0.2, 0.6},          {"sfx_star3", 0.2, 0.8},           {"sfx_swipe", 0.12, 0.45},
        {"sfx_swoosh", 0.15, 0.5},        {"sfx_timeWarning", 0.3, 0.9},     {"sfx_unlockGroup", 0.6, 1.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Despite its name this call also decodes mp3, and it converts the sound to the open
        // device's format. The chunk belongs to the caller.
        Mix_Chunk* chunk = Mix_LoadWAV((gameDir() + "/sound/mp3/" + c.id + ".mp3").c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        size_t n = chunk->alen / sizeof(int16_t);
        // n counts the samples of all channels together: 22050 samples in mono at 44100 Hz are 0.5
        // seconds.
        double seconds = double(n) / channels / frequency;
        double sq = 0;
        int peak = 0;
        for (size_t i = 0; i < n; ++i) {
            // Squared as double, since the sum over a whole sound would overflow an int.
            sq += double(s[i]) * s[i];
            peak = std::max(peak, std::abs(int(s[i])));
        }
        // Scaled so that full level is 1; the limit of 0.02 is about 655 in sample units. An empty
        // chunk divides by 1 instead of 0, gives 0 and fails as too quiet.
        double rms = std::sqrt(sq / std::max<size_t>(1, n)) / 32768.0;
        EXPECT_GE(seconds, c.minS);
        EXPECT_LE(seconds, c.maxS);
        EXPECT_GT(rms, 0.02) << "too quiet";
        // Full scale is 32768, so the loudest sample must reach roughly half of it.
        EXPECT_GT(peak, 16000) << "not normalised";
        // The checks after loading do not leave the loop when they fail, so the chunk is freed in
        // either case.
        Mix_FreeChunk(chunk);
    }
}
