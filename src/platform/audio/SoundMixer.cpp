/*
 * Mixes up to 16 channels of stereo 16-bit sound with integer arithmetic. start claims a channel,
 * and mix works in blocks, letting addChannel add each active channel into a 32-bit sum before the
 * result is clamped to 16 bits. An effect that ends only turns inactive and keeps its sound until
 * releaseFinished, stop, stopAll or a new start on that channel lets go of it.
 */
#include "platform/audio/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace pf {

namespace {
// Channel gains in fixed point: 1.0 is 1 << 15, so a full-scale sample times a full gain fits an int32.
constexpr int kGainBits = 15;
constexpr int kStereo = 2;
}  // namespace

SoundMixer::SoundMixer() : channels_(kChannels) {}

// The first idle channel wins. Failing that, the effect with the lowest start number is given up;
// loops are never taken, so 16 running loops yield -1.
int SoundMixer::pickChannel() const {
    int oldestEffect = -1;
    for (int c = 0; c < kChannels; ++c) {
        const Channel& ch = channels_[size_t(c)];
        if (!ch.active) return c;
        if (!ch.loop && (oldestEffect < 0 || ch.started < channels_[size_t(oldestEffect)].started)) oldestEffect = c;
    }
    return oldestEffect;
}

int SoundMixer::start(std::shared_ptr<const Pcm> sound, double volume, bool loop) {
    // Less than one whole frame is refused, since addChannel would never advance on a loop of zero
    // frames.
    if (!sound || sound->size() < size_t(kStereo)) return -1;
    const int c = pickChannel();
    if (c < 0) return -1;
    Channel& ch = channels_[size_t(c)];
    ch.sound = std::move(sound);
    ch.frame = 0;
    ch.volume = std::clamp(volume, 0.0, 1.0);
    ch.loop = loop;
    ch.active = true;
    ch.started = ++starts_;
    return c;
}

void SoundMixer::stop(const Pcm* sound) {
    for (Channel& ch : channels_)
        if (ch.sound.get() == sound) ch = Channel{};
}

void SoundMixer::stopAll() { std::fill(channels_.begin(), channels_.end(), Channel{}); }

void SoundMixer::releaseFinished() {
    for (Channel& ch : channels_)
        if (!ch.active) ch.sound.reset();
}

void SoundMixer::setMasterVolume(double volume) { master_ = std::clamp(volume, 0.0, 1.0); }

void SoundMixer::mix(int16_t* out, size_t frames) {
    // Blocks on the stack: the audio callback must not allocate.
    constexpr size_t kBlock = 512;
    // Sixteen full-scale channels add up to at most 524288 in size, far inside 32 bits, so
    // clamping can wait until all are added.
    int32_t sum[kBlock * kStereo];
    while (frames > 0) {
        const size_t block = std::min(frames, kBlock);
        std::fill(sum, sum + block * kStereo, 0);
        for (Channel& ch : channels_)
            if (ch.active) addChannel(ch, sum, block);
        for (size_t i = 0; i < block * kStereo; ++i)
            out[i] = int16_t(std::clamp<int32_t>(sum[i], INT16_MIN, INT16_MAX));
        out += block * kStereo;
        frames -= block;
    }
}

void SoundMixer::addChannel(Channel& ch, int32_t* sum, size_t frames) {
    // Volume 0.5 under master 0.5 gives a gain of 8192, and a sample of 1000 then becomes 1000 *
    // 8192 >> 15 = 250.
    const auto gain = int32_t(std::lround(ch.volume * master_ * (1 << kGainBits)));
    const int16_t* pcm = ch.sound->data();
    const size_t length = ch.sound->size() / kStereo;
    size_t written = 0;
    while (written < frames) {
        // Copies up to the end of the block or of the sound, whichever is nearer. A loop of 300
        // frames fills a block of 512 with 300 frames, then wraps and adds 212 more.
        const size_t n = std::min(frames - written, length - ch.frame);
        const int16_t* src = pcm + ch.frame * kStereo;
        int32_t* dst = sum + written * kStereo;
        for (size_t i = 0; i < n * kStereo; ++i) dst[i] += (int32_t(src[i]) * gain) >> kGainBits;
        written += n;
        ch.frame += n;
        if (ch.frame < length) continue;
        if (!ch.loop) {
            ch.active = false;
            return;
        }
        ch.frame = 0;
    }
}

bool SoundMixer::playing(int channel) const {
    return channel >= 0 && channel < kChannels && channels_[size_t(channel)].active;
}

double SoundMixer::channelVolume(int channel) const {
    return playing(channel) ? channels_[size_t(channel)].volume * master_ : 0.0;
}

}  // namespace pf
