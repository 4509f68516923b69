#pragma once
// Reading PNG and JPEG pictures into premultiplied RGBA rows. Decoding is safe on any thread: it
// logs nothing and says in its result what went wrong, so the caller logs on the game thread. The
// header is checked before anything decodes: only PNG and JPEG, no side beyond kMaxTextureSide,
// and no file cut short (its last PNG chunk or the JPEG end marker missing) are decoded.
// Textures read their files through it, and the asset manager hands big pictures to
// ImageDecoder's worker threads, so that decoding a texture sheet never holds up a frame.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pf {

// Larger pictures are refused: no device we run on takes them, and a hostile file could ask for
// gigabytes.
constexpr int kMaxTextureSide = 8192;

struct DecodedImage {
    int width = 0;
    int height = 0;
    // 4: premultiplied RGBA rows of width * 4 bytes. 3: an opaque picture (a JPEG) as RGB rows, each
    // padded to a multiple of 4 bytes, handed to the driver as it is.
    int channels = 4;
    // Rows from the top, in the decoder's own buffer (freed with the last hold on it).
    std::shared_ptr<const uint8_t> pixels;
    std::string error;  // why there are no pixels; empty when there are

    bool ok() const { return error.empty() && pixels != nullptr; }
    size_t rowBytes() const { return channels == 4 ? size_t(width) * 4 : (size_t(width) * 3 + 3) / 4 * 4; }
    size_t bytes() const { return rowBytes() * size_t(height); }
    // The pixels as premultiplied RGBA rows of width * 4 bytes (a copy).
    std::vector<uint8_t> rgba() const;
};

// Premultiplies straight RGBA pixels in place.
void premultiplyAlpha(uint8_t* rgba, size_t bytes);

DecodedImage decodeImage(const uint8_t* data, size_t size);
DecodedImage decodeImageFile(const std::string& path);

// A few worker threads that decode pictures; each result is handed to the main thread through
// the main queue, in the order the decodes finish.
class ImageDecoder {
public:
    using Done = std::function<void(DecodedImage&&)>;

    static void decodeFile(std::string path, Done done);
    static void decodeBytes(std::string bytes, Done done);
    // Decodes started and not yet handed back.
    static int inFlight();
    // Waits until every decode started so far has been handed to the main queue (its result then
    // comes with the next drain). A fake-clock test stage calls it before each frame, so decoding
    // looks instant to it however fast its frames run.
    static void finishAll();

    // A PNG file decoded on a worker a band of rows at a time (see PngBands.h) while the game
    // thread takes each band as it comes, so the whole picture never sits in memory: header gets
    // its size, then band each band of premultiplied RGBA rows, both on the game thread and in
    // order; done comes last, with the reason when it stopped (then the caller falls back to
    // decodeFile; some bands may have come). A worker keeps at most a few bands waiting for the game
    // thread and waits for it to take them (finishAll hands them over too).
    struct Streamed {
        std::function<void(int width, int height)> header;
        std::function<void(int firstRow, int rows, std::vector<uint8_t>&& rgba)> band;
        std::function<void(const std::string& error)> done;
    };
    static constexpr int kBandRows = 64;
    static void streamPngFile(std::string path, Streamed streamed);

    // Runs any decode on the workers (the two above use it). A decode still running after the
    // stall limit (20 s) is given up: done gets an error at once and the late result is dropped.
    static void run(std::function<DecodedImage()> decode, Done done);
    // Changes the stall limit (tests).
    static void setStallLimit(std::chrono::milliseconds limit);
};

}  // namespace pf
