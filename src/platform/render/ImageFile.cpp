#include "platform/render/ImageFile.h"

#include "platform/render/BandChannel.h"
#include "platform/render/PictureHeader.h"
#include "platform/render/PngBands.h"
#include "platform/runtime/MainQueue.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace pf {

namespace {

// Package pictures and downloads are read whole before decoding; none of ours comes near this.
constexpr size_t kMaxPictureFileBytes = 64u << 20;

// Takes a decoded surface (and frees it): RGBA byte order, rows of exactly width * 4 bytes,
// premultiplied in place. The surface itself then holds the pixels, so a big picture is never
// copied once more on its way to the driver.
DecodedImage fromSurface(SDL_Surface* surface) {
    DecodedImage out;
    if (!surface) {
        out.error = IMG_GetError();
        if (out.error.empty()) out.error = "unreadable picture";
        return out;
    }
    if (surface->w <= 0 || surface->h <= 0 || surface->w > kMaxTextureSide || surface->h > kMaxTextureSide) {
        out.error = PictureHeader::sizeRefusal(surface->w, surface->h);
        SDL_FreeSurface(surface);
        return out;
    }
    if (surface->format->format == SDL_PIXELFORMAT_RGB24 && size_t(surface->pitch) == (size_t(surface->w) * 3 + 3) / 4 * 4) {
        // Opaque rows go to the driver as they are: no wider copy, nothing to premultiply.
        out.width = surface->w;
        out.height = surface->h;
        out.channels = 3;
        out.pixels = std::shared_ptr<const uint8_t>(static_cast<const uint8_t*>(surface->pixels),
                                                    [surface](const uint8_t*) { SDL_FreeSurface(surface); });
        return out;
    }
    if (surface->format->format != SDL_PIXELFORMAT_ABGR8888 || surface->pitch != surface->w * 4) {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(surface);
        if (!rgba || rgba->pitch != rgba->w * 4) {
            out.error = std::string("cannot convert it to RGBA (") + SDL_GetError() + ")";
            if (rgba) SDL_FreeSurface(rgba);
            return out;
        }
        surface = rgba;
    }
    out.width = surface->w;
    out.height = surface->h;
    auto* px = static_cast<uint8_t*>(surface->pixels);
    premultiplyAlpha(px, size_t(out.width) * size_t(out.height) * 4);
    out.pixels = std::shared_ptr<const uint8_t>(px, [surface](const uint8_t*) { SDL_FreeSurface(surface); });
    return out;
}

// The decoders' set-up is shared state of the image library; it is done once, on the game thread,
// before any worker decodes.
void prepareDecoders() {
    static const bool ready = [] {
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        return true;
    }();
    (void)ready;
}

// The decoding threads. Like the HTTP workers, the pool touches the main queue first, so the
// queue outlives it at exit. A decode that runs past the stall limit is given up: its caller is
// told so at once, its result is dropped should it ever come, and a fresh thread takes its place.
// At exit the pool stops its idle threads and lets a stalled one go, so the program still ends.
class Workers {
public:
    static Workers& instance() {
        // Never freed: a stalled thread may still hold it while the program ends. The guard stops
        // the threads at exit, before the main queue goes.
        static Workers* pool = new Workers;
        static const struct Guard {
            ~Guard() { pool->stop(); }
        } guard;
        return *pool;
    }

    Workers() {
        MainQueue::pending();
        prepareDecoders();
        watchdog_ = std::thread([this] { watch(); });
    }

    void start(std::function<DecodedImage()> job, ImageDecoder::Done done) {
        std::lock_guard<std::mutex> g(lock_);
        if (stopping_) return;
        jobs_.push_back(std::make_shared<Job>(Job{.decode = std::move(job), .done = std::move(done)}));
        ++inFlight_;
        if (threads_.size() - stalled_ < threadLimit() && idle_ == 0) threads_.emplace_back([this] { work(); });
        wake_.notify_one();
    }

    int inFlight() {
        std::lock_guard<std::mutex> g(lock_);
        return inFlight_;
    }

    void finishAll() {
        std::unique_lock<std::mutex> g(lock_);
        const auto settled = [this] { return stopping_ || (jobs_.empty() && running_.empty()); };
        while (!settled()) {
            // A streaming worker may wait for its bands to be taken: the game thread takes them here.
            g.unlock();
            BandChannel::instance().take();
            g.lock();
            settled_.wait_for(g, std::chrono::milliseconds(2), settled);
        }
    }

    void setStallLimit(std::chrono::milliseconds limit) {
        std::lock_guard<std::mutex> g(lock_);
        stallLimit_ = limit;
        watch_.notify_all();
    }

private:
    struct Job {
        std::function<DecodedImage()> decode;
        ImageDecoder::Done done;
        std::chrono::steady_clock::time_point began{};
        bool answered = false;  // the caller was told (result or stall); guarded by lock_
    };

    // Enough to decode the few big sheets of a load side by side while the game thread and the
    // graphics driver keep their cores.
    static size_t threadLimit() {
        const unsigned cores = std::thread::hardware_concurrency();
        return std::clamp<size_t>(cores / 2, 1, 4);
    }

    // Hands the caller its answer on the main thread; the first answer of a job is the only one.
    // Called with lock_ held.
    void answer(const std::shared_ptr<Job>& job, DecodedImage&& image) {
        if (job->answered || stopping_) return;
        job->answered = true;
        auto result = std::make_shared<DecodedImage>(std::move(image));
        MainQueue::post([this, result, done = std::move(job->done)] {
            {
                std::lock_guard<std::mutex> g(lock_);
                --inFlight_;
            }
            if (done) done(std::move(*result));
        });
    }

    void work() {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock<std::mutex> g(lock_);
                ++idle_;
                wake_.wait(g, [this] { return stopping_ || !jobs_.empty(); });
                --idle_;
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                job->began = std::chrono::steady_clock::now();
                running_.push_back(job);
            }
            watch_.notify_all();
            DecodedImage image = job->decode();
            {
                std::lock_guard<std::mutex> g(lock_);
                const auto it = std::find(running_.begin(), running_.end(), job);
                if (it != running_.end()) {
                    running_.erase(it);
                } else {
                    // Given up by the watchdog while it ran; this thread was replaced, so it ends.
                    --stalled_;
                    return;
                }
                answer(job, std::move(image));
            }
            settled_.notify_all();
        }
    }

    void watch() {
        std::unique_lock<std::mutex> g(lock_);
        while (!stopping_) {
            // Asleep while nothing decodes; then looks ten times a second.
            if (running_.empty()) watch_.wait(g, [this] { return stopping_ || !running_.empty(); });
            else watch_.wait_for(g, std::chrono::milliseconds(100));
            const auto now = std::chrono::steady_clock::now();
            bool gaveUp = false;
            for (auto it = running_.begin(); it != running_.end();) {
                if (now - (*it)->began < stallLimit_) {
                    ++it;
                    continue;
                }
                DecodedImage failed;
                failed.error = "the decoder stalled; given up after " +
                               std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(stallLimit_).count()) +
                               " ms";
                answer(*it, std::move(failed));
                it = running_.erase(it);
                ++stalled_;
                gaveUp = true;
            }
            if (gaveUp) {
                if (!jobs_.empty() && idle_ == 0 && threads_.size() - stalled_ < threadLimit())
                    threads_.emplace_back([this] { work(); });
                settled_.notify_all();
            }
        }
    }

    // Stops the threads at exit: idle ones end and are joined; one still decoding is let go (it
    // drops its result), so a decode that never ends cannot hold up the exit.
    void stop() {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> g(lock_);
            stopping_ = true;
            jobs_.clear();
            threads.swap(threads_);
        }
        BandChannel::instance().close();
        wake_.notify_all();
        watch_.notify_all();
        settled_.notify_all();
        if (watchdog_.joinable()) watchdog_.join();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        {
            std::unique_lock<std::mutex> g(lock_);
            settled_.wait_until(g, deadline, [this] { return running_.empty(); });
        }
        bool stuck = false;
        {
            std::lock_guard<std::mutex> g(lock_);
            stuck = !running_.empty() || stalled_ > 0;
        }
        // Joined without the lock: an idle thread needs it to wake and end.
        for (auto& t : threads) {
            if (stuck) t.detach();
            else t.join();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::condition_variable watch_;
    std::deque<std::shared_ptr<Job>> jobs_;
    std::vector<std::shared_ptr<Job>> running_;  // decoding now
    std::vector<std::thread> threads_;
    std::thread watchdog_;
    std::chrono::milliseconds stallLimit_{std::chrono::seconds(20)};
    size_t idle_ = 0;
    size_t stalled_ = 0;  // threads still inside a decode that was given up
    int inFlight_ = 0;
    bool stopping_ = false;
};

}  // namespace

void premultiplyAlpha(uint8_t* px, size_t bytes) {
    for (size_t i = 0; i + 3 < bytes; i += 4) {
        const unsigned a = px[i + 3];
        if (a == 255) continue;
        px[i] = static_cast<uint8_t>((px[i] * a + 127) / 255);
        px[i + 1] = static_cast<uint8_t>((px[i + 1] * a + 127) / 255);
        px[i + 2] = static_cast<uint8_t>((px[i + 2] * a + 127) / 255);
    }
}

std::vector<uint8_t> DecodedImage::rgba() const {
    if (!pixels) return {};
    if (channels == 4) return std::vector<uint8_t>(pixels.get(), pixels.get() + bytes());
    std::vector<uint8_t> out(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = pixels.get() + rowBytes() * size_t(y);
        uint8_t* o = out.data() + size_t(y) * size_t(width) * 4;
        for (int x = 0; x < width; ++x, row += 3, o += 4) {
            o[0] = row[0];
            o[1] = row[1];
            o[2] = row[2];
            o[3] = 255;
        }
    }
    return out;
}

DecodedImage decodeImage(const uint8_t* data, size_t size) {
    prepareDecoders();
    DecodedImage out;
    if (!data || size == 0) {
        out.error = "no data";
        return out;
    }
    if (size > kMaxPictureFileBytes) {
        out.error = "a file of " + std::to_string(size) + " bytes, too large for a picture";
        return out;
    }
    const PictureHeader header = PictureHeader::read(data, size);
    if (!header.error.empty()) {
        out.error = header.error;
        return out;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return fromSurface(nullptr);
    // The format's own decoder: nothing else of the image library ever sees the bytes.
    SDL_Surface* surface = header.format == PictureHeader::Format::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    return fromSurface(surface);
}

DecodedImage decodeImageFile(const std::string& path) {
    DecodedImage out;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out.error = "cannot open " + path;
        return out;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0 || uint64_t(length) > kMaxPictureFileBytes) {
        out.error = length < 0 ? "cannot read " + path : "a file of " + std::to_string(length) + " bytes, too large for a picture";
        return out;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), length)) {
        out.error = "cannot read " + path;
        return out;
    }
    return decodeImage(bytes.data(), bytes.size());
}

void ImageDecoder::decodeFile(std::string path, Done done) {
    run([path = std::move(path)] { return decodeImageFile(path); }, std::move(done));
}

void ImageDecoder::decodeBytes(std::string bytes, Done done) {
    run(
        [bytes = std::move(bytes)] { return decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); },
        std::move(done));
}

int ImageDecoder::inFlight() { return Workers::instance().inFlight(); }

void ImageDecoder::finishAll() { Workers::instance().finishAll(); }

void ImageDecoder::streamPngFile(std::string path, Streamed streamed) {
    auto callbacks = std::make_shared<Streamed>(std::move(streamed));
    run(
        [path = std::move(path), callbacks] {
            BandChannel& channel = BandChannel::instance();
            channel.streaming(true);
            DecodedImage out;
            out.error = PngBands::decodeFile(
                path, kBandRows,
                [&](int width, int height) {
                    out.width = width;
                    out.height = height;
                    return channel.push([callbacks, width, height] {
                        if (callbacks->header) callbacks->header(width, height);
                    });
                },
                [&](int firstRow, int rows, std::vector<uint8_t>&& rgba) {
                    auto band = std::make_shared<std::vector<uint8_t>>(std::move(rgba));
                    return channel.push([callbacks, firstRow, rows, band] {
                        if (callbacks->band) callbacks->band(firstRow, rows, std::move(*band));
                    });
                });
            channel.streaming(false);
            return out;
        },
        [callbacks](DecodedImage&& result) {
            // Every band of this picture is in the channel by now; they all come before its end.
            BandChannel::instance().take();
            if (callbacks->done) callbacks->done(result.error);
        });
}

void ImageDecoder::run(std::function<DecodedImage()> decode, Done done) {
    Workers::instance().start(std::move(decode), std::move(done));
}

void ImageDecoder::setStallLimit(std::chrono::milliseconds limit) { Workers::instance().setStallLimit(limit); }

}  // namespace pf
