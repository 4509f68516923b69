// fw_sfxbake: synthesizes the game's sound effects and encodes them as mp3.
//   fw_sfxbake <outDir>   writes <outDir>/<id>.mp3 for every effect
#include "Effects.h"
#include "Synth.h"

#include <lame/lame.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Returns a complete mp3 stream. The encoder handle is a raw resource, so every path out after
// lame_init must close it, including those that throw.
std::vector<unsigned char> encodeMp3(const std::vector<float>& pcm) {
    lame_t lame = lame_init();
    if (!lame) throw std::runtime_error("lame failed to start");
    lame_set_in_samplerate(lame, sfx::kRate);
    lame_set_out_samplerate(lame, sfx::kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    lame_set_brate(lame, 128);
    lame_set_quality(lame, 2);
    // With the tag on, LAME reserves a first frame to be filled in after encoding, a step this
    // function does not have.
    lame_set_bWriteVbrTag(lame, 0);
    if (lame_init_params(lame) < 0) {
        lame_close(lame);
        throw std::runtime_error("lame rejected its settings");
    }
    // LAME's worst-case estimate for one call is 1.25 bytes per sample plus 7200; the other 16384
    // bytes leave room for the flush.
    std::vector<unsigned char> out(pcm.size() * 5 / 4 + 7200 + 16384);
    int n = lame_encode_buffer_ieee_float(lame, pcm.data(), pcm.data(), int(pcm.size()), out.data(), int(out.size()));
    if (n < 0) {
        lame_close(lame);
        throw std::runtime_error("lame failed to encode");
    }
    int tail = lame_encode_flush(lame, out.data() + n, int(out.size()) - n);
    // Closing before the check of tail releases the encoder whether or not the flush succeeded.
    lame_close(lame);
    if (tail < 0) throw std::runtime_error("lame failed to flush");
    out.resize(size_t(n + tail));
    return out;
}

// Writes under a temporary name and renames at the end, so a failed write never leaves half a file
// under the final name.
void writeFile(const std::filesystem::path& path, const std::vector<unsigned char>& data) {
    std::filesystem::path tmp = path;
    tmp += ".part";
    {
        // The inner block closes the stream before the rename. A failed open also shows up in the
        // check after the write.
        std::ofstream f(tmp, std::ios::binary);
        f.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
        if (!f) throw std::runtime_error("cannot write " + path.string());
    }
    std::filesystem::rename(tmp, path);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fw_sfxbake <outDir>\n");
        return 2;
    }
    std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    std::vector<std::string> names = sfx::effectNames();
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
        pool.emplace_back([&] {
            // Each index goes to one worker, and names is only read while the threads run.
            for (size_t i; (i = next++) < names.size();) {
                try {
                    writeFile(dir / (names[i] + ".mp3"), encodeMp3(sfx::render(names[i])));
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "fw_sfxbake: %s: %s\n", names[i].c_str(), e.what());
                    failed = true;
                }
            }
        });
    for (auto& th : pool) th.join();
    return failed ? 1 : 0;
}
