/*
 * Drives the one shared SoundPlayer with WAV data built in memory, both with an audio device and
 * without. The fixture collects log lines and picks a dummy driver, but each test calls init()
 * itself, since one of them needs it to fail. Because the player outlives each test, TearDown has
 * to shut it down and put the master volume back.
 */
#include "platform/audio/SoundPlayer.h"
#include "platform/support/Log.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <cstring>

namespace {

// A short mono 16-bit WAV of silence: the mixer decodes it like any sound file.
std::string tinyWav() {
    const uint32_t samples = 800, rate = 8000, dataBytes = samples * 2;
    std::string w;
    auto u32 = [&](uint32_t v) { w.append(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { w.append(reinterpret_cast<const char*>(&v), 2); };
    w += "RIFF";
    // The RIFF size leaves out its own 8 leading bytes: 4 for WAVE, 24 for the format chunk, 8 for
    // the data header and 1600 of samples give 1636.
    u32(36 + dataBytes);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: 8000 samples of 2 bytes each, one channel.
    u32(rate * 2);
    u16(2);
    u16(16);
    w += "data";
    u32(dataBytes);
    w.append(dataBytes, '\0');
    return w;
}

class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        // Machines without sound hardware still have SDL's dummy device; a driver chosen outside wins.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        pf::setLogQuiet(true);
        previous_ = pf::setLogHook([this](const std::string& l) { lines.push_back(l); });
    }
    // The hook captures this fixture, so it must be replaced before the fixture is destroyed.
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
    ASSERT_TRUE(player.loadFromMemory("sfx_click", tinyWav()));
    ASSERT_TRUE(player.loadFromMemory("music_lobby", tinyWav()));
    // Both sounds are loaded, but only the one whose name starts with the given prefix is listed.
    EXPECT_EQ(player.names("sfx"), (std::vector<std::string>{"sfx_click"}));

    const int loop = player.playLoop("music_lobby", 0.5);
    ASSERT_GE(loop, 0);
    // SDL_mixer volumes run to 128 and -1 only queries, so 0.5 reads back as 64. Halving the
    // master then reaches the loop already playing: 128 * 0.5 * 0.5 = 32.
    EXPECT_EQ(Mix_Volume(loop, -1), 64);
    player.setMasterVolume(0.5);
    EXPECT_EQ(Mix_Volume(loop, -1), 32);
    player.setMasterVolume(7.0);
    EXPECT_DOUBLE_EQ(player.masterVolume(), 1.0);

    const int effect = player.playEffect("sfx_click");
    ASSERT_GE(effect, 0);
    EXPECT_NE(effect, loop);
    player.stop("music_lobby");
    EXPECT_FALSE(Mix_Playing(loop));
    EXPECT_TRUE(lines.empty());
}

TEST_F(Sound, BadSoundsAreLoggedAndPlayNothing) {
    auto& player = pf::SoundPlayer::instance();
    if (!player.init()) GTEST_SKIP() << "no audio driver on this machine: " << (lines.empty() ? "" : lines.back());
    EXPECT_FALSE(player.loadFromMemory("sfx_broken", "ID3 not really an mp3"));
    EXPECT_FALSE(player.has("sfx_broken"));
    EXPECT_FALSE(player.load("sfx_gone", "game/sound/mp3/sfx_gone.mp3"));
    EXPECT_EQ(player.playEffect("sfx_broken"), -1);
    // An exact count, so a call that logs once too often fails here as surely as one that stays
    // quiet.
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(Sound, WithoutADeviceEveryCallWorksSilently) {
    auto& player = pf::SoundPlayer::instance();
    EXPECT_FALSE(player.init(false));
    EXPECT_TRUE(player.silent());
    EXPECT_TRUE(player.loadFromMemory("sfx_click", tinyWav()));
    EXPECT_TRUE(player.has("sfx_click"));
    // The name is known, yet with no device there is no channel to return, hence -1.
    EXPECT_EQ(player.playEffect("sfx_click"), -1);
    EXPECT_EQ(player.playLoop("sfx_click"), -1);
    player.setMasterVolume(0.3);
    player.stop("sfx_click");
    player.stopAll();
    player.unload("sfx_click");
    EXPECT_FALSE(player.has("sfx_click"));
}

}  // namespace
