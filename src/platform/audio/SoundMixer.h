#pragma once
// The channels the sound player mixes: each plays one decoded sound (44100 Hz interleaved stereo
// 16-bit) once or over and over at its own volume, under one master volume. The player owns one
// and calls mix() from the audio device's callback; every other call comes from the game thread
// with the device locked, so the mixer itself takes no locks.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace pf {

class SoundMixer {
public:
    using Pcm = std::vector<int16_t>;
    static constexpr int kChannels = 16;

    SoundMixer();

    // Starts a sound on a free channel, or on the channel of the oldest effect when all are busy.
    // Volume 0..1 (clamped). Returns the channel, or -1 when every channel holds a loop or the sound
    // is empty.
    int start(std::shared_ptr<const Pcm> sound, double volume, bool loop);
    // Stops every channel playing that sound.
    void stop(const Pcm* sound);
    void stopAll();
    // Lets go of sounds whose effects have ended, so their memory goes with their last owner on the
    // game thread rather than in the audio callback.
    void releaseFinished();

    void setMasterVolume(double volume);
    double masterVolume() const { return master_; }

    // Fills frames stereo frames of out with every playing channel, each at its volume times the
    // master volume, summed and clamped to 16 bits. Effects end at their last frame; loops wrap.
    void mix(int16_t* out, size_t frames);

    bool playing(int channel) const;
    // The volume a channel is heard at: its own times the master volume; 0 when it is idle.
    double channelVolume(int channel) const;

private:
    struct Channel {
        std::shared_ptr<const Pcm> sound;
        size_t frame = 0;
        double volume = 1.0;
        bool loop = false;
        bool active = false;
        uint64_t started = 0;  // start order, to find the oldest effect
    };
    int pickChannel() const;
    void addChannel(Channel& ch, int32_t* sum, size_t frames);

    std::vector<Channel> channels_;
    double master_ = 1.0;
    uint64_t starts_ = 0;
};

}  // namespace pf
