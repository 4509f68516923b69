#include "platform/audio/SoundPlayer.h"

#include "platform/audio/Mp3Decoder.h"
#include "platform/runtime/AppPackage.h"
#include "platform/support/Log.h"

#include <SDL.h>

#include <algorithm>

namespace pf {

namespace {

constexpr int kBufferFrames = 1024;

// Holds the audio callback off while the game thread changes the mixer; nothing to hold without a device.
class DeviceLock {
public:
    explicit DeviceLock(uint32_t device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    uint32_t device_;
};

}  // namespace

SoundPlayer& SoundPlayer::instance() {
    static SoundPlayer player;
    return player;
}

SoundPlayer::~SoundPlayer() { shutdown(); }

void SoundPlayer::fillDevice(void* player, uint8_t* stream, int bytes) {
    auto* self = static_cast<SoundPlayer*>(player);
    self->mixer_.mix(reinterpret_cast<int16_t*>(stream), size_t(bytes) / (sizeof(int16_t) * kSoundChannels));
}

bool SoundPlayer::init(bool withDevice) {
    shutdown();
    if (!withDevice) {
        log("Sound: playing silently");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(std::string("Sound: no audio device, playing silently (") + SDL_GetError() + ")");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kSoundRate;
    want.format = AUDIO_S16SYS;
    want.channels = Uint8(kSoundChannels);
    want.samples = kBufferFrames;
    want.callback = &SoundPlayer::fillDevice;
    want.userdata = this;
    // No format changes allowed: SDL converts for devices that want another one, so the mixer
    // always writes 44100 Hz stereo 16-bit.
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        log(std::string("Sound: the audio device could not be opened, playing silently (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer_.stopAll();
    mixer_.setMasterVolume(master_);
    device_ = device;
    open_ = true;
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SoundPlayer::shutdown() {
    if (device_) {
        // Closing waits for a callback under way, so the mixer is ours alone afterwards.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    mixer_.stopAll();
    sounds_.clear();
    if (open_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }
}

bool SoundPlayer::load(const std::string& name, const std::string& packagePath) {
    const auto bytes = AppPackage::read(packagePath);
    if (!bytes) {
        log("Sound " + name + " not loaded: file missing");
        return false;
    }
    return loadFromMemory(name, *bytes);
}

bool SoundPlayer::loadFromMemory(const std::string& name, const std::string& bytes) {
    if (name.empty() || bytes.empty()) {
        log("Sound " + name + " not loaded: no data");
        return false;
    }
    if (!open_) {
        sounds_[name] = nullptr;
        return true;
    }
    auto pcm = std::make_shared<SoundMixer::Pcm>();
    std::string error;
    if (!decodeMp3(bytes, *pcm, error)) {
        log("Sound " + name + " could not be decoded: " + error);
        return false;
    }
    pcm->shrink_to_fit();
    auto& slot = sounds_[name];
    // Replacing a sound stops the channels still playing the old one.
    if (slot) {
        DeviceLock lock(device_);
        mixer_.stop(slot.get());
    }
    slot = std::move(pcm);
    return true;
}

bool SoundPlayer::has(const std::string& name) const { return sounds_.count(name) != 0; }

std::vector<std::string> SoundPlayer::names(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& [name, pcm] : sounds_)
        if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

void SoundPlayer::unload(const std::string& name) {
    const auto it = sounds_.find(name);
    if (it == sounds_.end()) return;
    // A loop whose name is gone could never be stopped by name again.
    if (it->second) {
        DeviceLock lock(device_);
        mixer_.stop(it->second.get());
    }
    sounds_.erase(it);
}

int SoundPlayer::playEffect(const std::string& name, double volume) { return play(name, volume, false); }
int SoundPlayer::playLoop(const std::string& name, double volume) { return play(name, volume, true); }

int SoundPlayer::play(const std::string& name, double volume, bool loop) {
    const auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        log("Sound " + name + " is not loaded");
        return -1;
    }
    if (!open_ || !it->second) return -1;
    DeviceLock lock(device_);
    mixer_.releaseFinished();
    // -1 when all sixteen channels hold loops: the effect is dropped.
    return mixer_.start(it->second, volume, loop);
}

void SoundPlayer::stop(const std::string& name) {
    const auto it = sounds_.find(name);
    if (!open_ || it == sounds_.end() || !it->second) return;
    DeviceLock lock(device_);
    mixer_.stop(it->second.get());
}

void SoundPlayer::stopAll() {
    DeviceLock lock(device_);
    mixer_.stopAll();
}

void SoundPlayer::setMasterVolume(double volume) {
    master_ = std::clamp(volume, 0.0, 1.0);
    DeviceLock lock(device_);
    mixer_.setMasterVolume(master_);
}

bool SoundPlayer::playing(int channel) const {
    DeviceLock lock(device_);
    return mixer_.playing(channel);
}

double SoundPlayer::channelVolume(int channel) const {
    DeviceLock lock(device_);
    return mixer_.channelVolume(channel);
}

}  // namespace pf
