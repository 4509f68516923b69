#include "platform/audio/Mp3Decoder.h"
#include "platform/audio/SoundMixer.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/support/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

using Pcm = pf::SoundMixer::Pcm;

// Mono MPEG audio layer III frames of silence: a bare header with zeroed side info and no main data.
// MPEG-1 at 44.1 kHz carries 1152 samples a frame, MPEG-2 at 22.05 kHz 576.
std::string silentMp3(int frames, bool halfRate = false) {
    const std::string header = halfRate ? "\xFF\xF3\x80\xC0" : "\xFF\xFB\x90\xC0";
    const size_t frameBytes = halfRate ? 208 : 417;  // 64 kbit/s and 128 kbit/s, no padding
    std::string out;
    for (int i = 0; i < frames; ++i) {
        out += header;
        out.append(frameBytes - header.size(), '\0');
    }
    return out;
}

// A stereo sound whose every frame is (value, -value).
std::shared_ptr<const Pcm> steady(int16_t value, size_t frames) {
    auto pcm = std::make_shared<Pcm>();
    for (size_t i = 0; i < frames; ++i) {
        pcm->push_back(value);
        pcm->push_back(int16_t(-value));
    }
    return pcm;
}

std::vector<int16_t> mixFrames(pf::SoundMixer& mixer, size_t frames) {
    std::vector<int16_t> out(frames * 2, 12345);
    mixer.mix(out.data(), frames);
    return out;
}

TEST(Mp3Decoder, DecodesAnyRateToStereoAt44100) {
    struct Case {
        bool halfRate;
        const char* what;
    };
    for (const Case c : {Case{false, "44.1 kHz"}, Case{true, "22.05 kHz"}}) {
        SCOPED_TRACE(c.what);
        std::vector<int16_t> pcm;
        std::string error;
        ASSERT_TRUE(pf::decodeMp3(silentMp3(20, c.halfRate), pcm, error)) << error;
        // 20 frames last 20 * 1152 / 44100 s either way; the decoder may hold back up to a frame.
        const double frames = double(pcm.size()) / pf::kSoundChannels;
        EXPECT_GE(frames, 19 * 1152.0);
        EXPECT_LE(frames, 20 * 1152.0 + 8);
        EXPECT_EQ(pcm.size() % 2, 0u);
        EXPECT_TRUE(std::all_of(pcm.begin(), pcm.end(), [](int16_t s) { return s == 0; }));
    }
}

TEST(Mp3Decoder, RefusesBytesWithoutAudio) {
    const std::string cases[] = {"ID3 not really an mp3", std::string(2000, 'x'), "\xFF\xFB\x90", ""};
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 20));
        std::vector<int16_t> pcm{1, 2};
        std::string error;
        EXPECT_FALSE(pf::decodeMp3(bytes, pcm, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(pcm.empty());
    }
}

TEST(SoundMixer, AnEffectEndsAtItsLastFrameAndALoopWraps) {
    pf::SoundMixer mixer;
    auto effect = std::make_shared<const Pcm>(Pcm{100, -100, 200, -200, 300, -300});
    const int c = mixer.start(effect, 1.0, false);
    ASSERT_GE(c, 0);
    EXPECT_EQ(mixFrames(mixer, 5), (std::vector<int16_t>{100, -100, 200, -200, 300, -300, 0, 0, 0, 0}));
    EXPECT_FALSE(mixer.playing(c));
    EXPECT_EQ(mixFrames(mixer, 2), (std::vector<int16_t>{0, 0, 0, 0}));

    // Long enough to cross the mixer's internal blocks.
    auto loop = std::make_shared<const Pcm>(Pcm{1, 2, 3, 4, 5, 6});
    const int l = mixer.start(loop, 1.0, true);
    const auto out = mixFrames(mixer, 1300);
    for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], (*loop)[i % loop->size()]) << "at " << i;
    EXPECT_TRUE(mixer.playing(l));
    mixer.stop(loop.get());
    EXPECT_FALSE(mixer.playing(l));
}

TEST(SoundMixer, VolumesMultiplyAndTheSumClamps) {
    pf::SoundMixer mixer;
    const int c = mixer.start(steady(16000, 4), 0.5, true);
    mixer.setMasterVolume(0.5);
    EXPECT_DOUBLE_EQ(mixer.channelVolume(c), 0.25);
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<int16_t>{4000, -4000}));
    mixer.setMasterVolume(1.0);
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<int16_t>{8000, -8000}));
    mixer.stopAll();

    for (int i = 0; i < 3; ++i) mixer.start(steady(30000, 4), 1.0, false);
    EXPECT_EQ(mixFrames(mixer, 2), (std::vector<int16_t>{32767, -32768, 32767, -32768}));
    mixer.stopAll();

    // Out-of-range volumes are clamped rather than amplifying.
    const int loud = mixer.start(steady(1000, 4), 3.0, false);
    EXPECT_DOUBLE_EQ(mixer.channelVolume(loud), 1.0);
    EXPECT_EQ(mixFrames(mixer, 1), (std::vector<int16_t>{1000, -1000}));
}

TEST(SoundMixer, WhenAllChannelsAreBusyTheOldestEffectMakesWay) {
    pf::SoundMixer mixer;
    auto music = steady(10, 100);
    auto click = steady(20, 100);
    EXPECT_EQ(mixer.start(music, 1.0, true), 0);
    for (int c = 1; c < pf::SoundMixer::kChannels; ++c) EXPECT_EQ(mixer.start(click, 1.0, false), c);
    // Channel 0 holds a loop, so the oldest effect is on channel 1, then channel 2.
    EXPECT_EQ(mixer.start(click, 1.0, false), 1);
    EXPECT_EQ(mixer.start(click, 1.0, false), 2);
    EXPECT_TRUE(mixer.playing(0));

    mixer.stopAll();
    for (int c = 0; c < pf::SoundMixer::kChannels; ++c) mixer.start(music, 1.0, true);
    EXPECT_EQ(mixer.start(click, 1.0, false), -1);

    mixer.stop(music.get());
    for (int c = 0; c < pf::SoundMixer::kChannels; ++c) EXPECT_FALSE(mixer.playing(c));
    EXPECT_EQ(mixer.start(std::make_shared<const Pcm>(), 1.0, false), -1);
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        // Machines without sound hardware still have SDL's dummy device; a driver chosen outside wins.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        pf::setLogQuiet(true);
        previous_ = pf::setLogHook([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        pf::SoundPlayer::instance().shutdown();
        pf::SoundPlayer::instance().setMasterVolume(1.0);
        pf::setLogHook(previous_);
        pf::setLogQuiet(false);
    }
    std::vector<std::string> lines;

private:
    std::function<void(const std::string&)> previous_;
};

TEST_F(Sound, PlaysEffectsAndLoopsByNameUnderTheMasterVolume) {
    auto& player = pf::SoundPlayer::instance();
    if (!player.init()) GTEST_SKIP() << "no audio driver on this machine: " << (lines.empty() ? "" : lines.back());
    ASSERT_TRUE(player.loadFromMemory("sfx_click", silentMp3(40)));
    ASSERT_TRUE(player.loadFromMemory("music_lobby", silentMp3(4)));
    EXPECT_EQ(player.names("sfx"), (std::vector<std::string>{"sfx_click"}));

    const int loop = player.playLoop("music_lobby", 0.5);
    ASSERT_GE(loop, 0);
    EXPECT_TRUE(player.playing(loop));
    EXPECT_DOUBLE_EQ(player.channelVolume(loop), 0.5);
    player.setMasterVolume(0.5);
    EXPECT_DOUBLE_EQ(player.channelVolume(loop), 0.25);
    player.setMasterVolume(7.0);
    EXPECT_DOUBLE_EQ(player.masterVolume(), 1.0);

    const int effect = player.playEffect("sfx_click");
    ASSERT_GE(effect, 0);
    EXPECT_NE(effect, loop);
    player.stop("music_lobby");
    EXPECT_FALSE(player.playing(loop));
    EXPECT_TRUE(lines.empty());
}

TEST_F(Sound, UnloadingOrReplacingASoundStopsItsChannels) {
    auto& player = pf::SoundPlayer::instance();
    if (!player.init()) GTEST_SKIP() << "no audio driver on this machine: " << (lines.empty() ? "" : lines.back());
    ASSERT_TRUE(player.loadFromMemory("music_lobby", silentMp3(4)));
    ASSERT_TRUE(player.loadFromMemory("music_game", silentMp3(4)));
    const int lobby = player.playLoop("music_lobby");
    const int game = player.playLoop("music_game");
    ASSERT_GE(lobby, 0);
    ASSERT_GE(game, 0);

    player.unload("music_lobby");
    EXPECT_FALSE(player.has("music_lobby"));
    EXPECT_FALSE(player.playing(lobby));
    EXPECT_TRUE(player.playing(game));

    ASSERT_TRUE(player.loadFromMemory("music_game", silentMp3(8)));
    EXPECT_FALSE(player.playing(game));
    EXPECT_GE(player.playLoop("music_game"), 0);
}

TEST_F(Sound, BadSoundsAreLoggedAndPlayNothing) {
    auto& player = pf::SoundPlayer::instance();
    if (!player.init()) GTEST_SKIP() << "no audio driver on this machine: " << (lines.empty() ? "" : lines.back());
    EXPECT_FALSE(player.loadFromMemory("sfx_broken", "ID3 not really an mp3"));
    EXPECT_FALSE(player.has("sfx_broken"));
    EXPECT_FALSE(player.load("sfx_gone", "game/sound/mp3/sfx_gone.mp3"));
    EXPECT_EQ(player.playEffect("sfx_broken"), -1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("Sound sfx_broken could not be decoded: ", 0), 0u) << lines[0];
    EXPECT_EQ(lines.back(), "Sound sfx_broken is not loaded");
}

TEST_F(Sound, WithoutADeviceEveryCallWorksSilently) {
    auto& player = pf::SoundPlayer::instance();
    EXPECT_FALSE(player.init(false));
    EXPECT_TRUE(player.silent());
    EXPECT_TRUE(player.loadFromMemory("sfx_click", silentMp3(4)));
    EXPECT_TRUE(player.has("sfx_click"));
    EXPECT_EQ(player.playEffect("sfx_click"), -1);
    EXPECT_EQ(player.playLoop("sfx_click"), -1);
    EXPECT_FALSE(player.playing(0));
    player.setMasterVolume(0.3);
    player.stop("sfx_click");
    player.stopAll();
    player.unload("sfx_click");
    EXPECT_FALSE(player.has("sfx_click"));
}

}  // namespace
