// The sound effects: each of the 27 decodes, is audible and lasts about as long as its moment.
#include "AssetFiles.h"

#include "platform/audio/Mp3Decoder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace assets_test;

TEST(Sounds, EachDecodesIsAudibleAndFitsItsMoment) {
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
        std::vector<int16_t> pcm;
        std::string error;
        ASSERT_TRUE(pf::decodeMp3(readAll(gameDir() + "/sound/mp3/" + c.id + ".mp3"), pcm, error)) << error;
        const size_t n = pcm.size();
        const double seconds = double(n) / pf::kSoundChannels / pf::kSoundRate;
        double sq = 0;
        int peak = 0;
        for (const int16_t s : pcm) {
            sq += double(s) * s;
            peak = std::max(peak, std::abs(int(s)));
        }
        double rms = std::sqrt(sq / std::max<size_t>(1, n)) / 32768.0;
        EXPECT_GE(seconds, c.minS);
        EXPECT_LE(seconds, c.maxS);
        EXPECT_GT(rms, 0.02) << "too quiet";
        EXPECT_GT(peak, 16000) << "not normalised";
    }
}
