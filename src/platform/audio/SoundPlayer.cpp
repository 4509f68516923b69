#include "platform/audio/SoundPlayer.h"

#include "platform/runtime/AppPackage.h"
#include "platform/support/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace pf {

namespace {
constexpr int kChannels = 16;
}

void SoundPlayer::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    if (chunk) Mix_FreeChunk(chunk);
}

SoundPlayer& SoundPlayer::instance() {
    static SoundPlayer player;
    return player;
}

SoundPlayer::~SoundPlayer() { shutdown(); }

bool SoundPlayer::init(bool withDevice) {
    // Starting again first closes the device and forgets the sounds loaded so far, so they must be
    // loaded anew after init.
    shutdown();
    if (!withDevice) {
        log("Sound: playing silently");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log(std::string("Sound: no audio device, playing silently (") + SDL_GetError() + ")");
        return false;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log(std::string("Sound: the audio device could not be opened, playing silently (") + Mix_GetError() + ")");
        // What was started before the failure is undone in reverse order, and open_ stays false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    channelVolume_.assign(kChannels, 1.0);
    open_ = true;
    return true;
}

void SoundPlayer::shutdown() {
    // Order matters: playback halts, then the chunks are freed while the mixer is still open, and
    // only then is the device closed.
    if (open_) Mix_HaltChannel(-1);
    sounds_.clear();
    if (open_) {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open_ = false;
    }
    channelVolume_.clear();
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
        // Without a device the name is stored with no chunk and the bytes are not decoded, so has
        // and names answer as they would with sound.
        sounds_[name] = nullptr;
        return true;
    }
    // The stream reads the caller's bytes in place, which is enough because decoding finishes
    // before this function returns. The 1 makes Mix_LoadWAV_RW close the stream, even when it
    // fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        log("Sound " + name + " could not be decoded: " + Mix_GetError());
        return false;
    }
    // Replacing a sound stops the channels still playing the old one.
    sounds_[name].reset(chunk);
    return true;
}

bool SoundPlayer::has(const std::string& name) const { return sounds_.count(name) != 0; }

std::vector<std::string> SoundPlayer::names(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& [name, chunk] : sounds_)
        if (name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
    std::sort(out.begin(), out.end());
    return out;
}

// Freeing the chunk also halts the channels playing it, as Mix_FreeChunk does.
void SoundPlayer::unload(const std::string& name) { sounds_.erase(name); }

// The last argument counts repeats after the first playing: 0 plays once, -1 repeats until
// stopped.
int SoundPlayer::playEffect(const std::string& name, double volume) { return play(name, volume, 0); }
int SoundPlayer::playLoop(const std::string& name, double volume) { return play(name, volume, -1); }

int SoundPlayer::play(const std::string& name, double volume, int loops) {
    const auto it = sounds_.find(name);
    if (it == sounds_.end()) {
        log("Sound " + name + " is not loaded");
        return -1;
    }
    if (!open_ || !it->second) return -1;
    const int channel = Mix_PlayChannel(-1, it->second.get(), loops);
    if (channel < 0) return -1;  // every channel busy: the effect is dropped
    if (size_t(channel) >= channelVolume_.size()) channelVolume_.resize(size_t(channel) + 1, 1.0);
    // Stored without the master volume, so that raising the master again later brings the full
    // level back.
    channelVolume_[size_t(channel)] = std::clamp(volume, 0.0, 1.0);
    applyVolume(channel);
    return channel;
}

void SoundPlayer::stop(const std::string& name) {
    const auto it = sounds_.find(name);
    if (!open_ || it == sounds_.end() || !it->second) return;
    // A channel can still report its last chunk after it has ended, so it must be both playing and
    // holding this one.
    for (int c = 0; c < int(channelVolume_.size()); ++c)
        if (Mix_Playing(c) && Mix_GetChunk(c) == it->second.get()) Mix_HaltChannel(c);
}

void SoundPlayer::stopAll() {
    if (open_) Mix_HaltChannel(-1);
}

void SoundPlayer::setMasterVolume(double volume) {
    // Kept even while silent; applyVolume uses it once sounds are played on an open device.
    master_ = std::clamp(volume, 0.0, 1.0);
    if (!open_) return;
    for (int c = 0; c < int(channelVolume_.size()); ++c) applyVolume(c);
}

void SoundPlayer::applyVolume(int channel) {
    // Adding 0.5 rounds to the nearest step of the 0 to 128 scale: 0.9 under master 0.5 is 57.6
    // and becomes 58.
    Mix_Volume(channel, int(channelVolume_[size_t(channel)] * master_ * MIX_MAX_VOLUME + 0.5));
}

}  // namespace pf
