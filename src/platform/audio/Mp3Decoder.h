#pragma once
// Turns the bytes of an MP3 file into the PCM the sound player mixes: 44100 Hz, interleaved stereo,
// signed 16-bit, whatever rate and channel count the file has. The player calls it when a sound is
// loaded; the asset tests call it to check the baked sounds. Safe from any one thread at a time.
#include <cstdint>
#include <string>
#include <vector>

namespace pf {

constexpr int kSoundRate = 44100;
constexpr int kSoundChannels = 2;

// Decodes the whole file into pcm (replaced). False, with the reason in error and pcm empty, when
// the bytes hold no MP3 audio or the decoder fails part way.
bool decodeMp3(const std::string& bytes, std::vector<int16_t>& pcm, std::string& error);

}  // namespace pf
