#pragma once
// The game's sound player over SDL2_mixer: sounds (mp3 effects and loops) are loaded under a name and
// played by that name, with one master volume over all of them. With no audio device (headless runs,
// CI) it works silently: loads still register their names and every call returns safely. One player
// lives for the run, reached through instance(); main thread only.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace pf {

class SoundPlayer {
public:
    static SoundPlayer& instance();

    // Opens the audio device; when that fails (or withDevice is false) the player stays silent.
    // Returns whether sound will be heard. Calling it again reopens.
    bool init(bool withDevice = true);
    // Stops everything, frees the sounds and closes the device.
    void shutdown();
    bool silent() const { return !open_; }

    // Loads a package file ("game/sound/mp3/sfx_click.mp3") under name. False, with a log line, when
    // the file is missing or cannot be decoded; the name then stays unknown.
    bool load(const std::string& name, const std::string& packagePath);
    // The same from bytes already read (the asset manager's loads).
    bool loadFromMemory(const std::string& name, const std::string& bytes);
    bool has(const std::string& name) const;
    // Loaded names beginning with prefix, sorted.
    std::vector<std::string> names(const std::string& prefix = "") const;
    void unload(const std::string& name);

    // Plays a sound once (an effect) or over and over (a loop) at volume 0..1 times the master
    // volume. Returns the channel, or -1 when nothing plays (unknown name, silent player).
    int playEffect(const std::string& name, double volume = 1.0);
    int playLoop(const std::string& name, double volume = 1.0);
    // Stops every channel playing that sound.
    void stop(const std::string& name);
    void stopAll();

    // Master volume 0..1 (clamped), applied to playing sounds at once.
    void setMasterVolume(double volume);
    double masterVolume() const { return master_; }

    ~SoundPlayer();

private:
    SoundPlayer() = default;
    int play(const std::string& name, double volume, int loops);
    void applyVolume(int channel);

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    // A silent player keeps names with no chunk.
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> sounds_;
    std::vector<double> channelVolume_;
    double master_ = 1.0;
    bool open_ = false;
    bool warnedMissing_ = false;
};

}  // namespace pf
