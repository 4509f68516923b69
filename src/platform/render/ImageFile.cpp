#include "platform/render/ImageFile.h"

#include "platform/runtime/MainQueue.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace pf {

namespace {

std::string sizeRefusal(long w, long h) {
    return std::to_string(w) + "x" + std::to_string(h) + " pixels, beyond what a texture holds";
}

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
        out.error = sizeRefusal(surface->w, surface->h);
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
// queue outlives it at exit; the pool stops its threads when the program ends.
class Workers {
public:
    static Workers& instance() {
        static Workers pool;
        return pool;
    }

    Workers() {
        MainQueue::pending();
        prepareDecoders();
    }
    ~Workers() {
        std::vector<std::thread> threads;
        {
            std::lock_guard<std::mutex> g(lock_);
            stopping_ = true;
            jobs_.clear();
            threads.swap(threads_);
        }
        wake_.notify_all();
        settled_.notify_all();
        for (auto& t : threads) t.join();
    }

    void start(std::function<DecodedImage()> job, ImageDecoder::Done done) {
        std::lock_guard<std::mutex> g(lock_);
        jobs_.push_back({std::move(job), std::move(done)});
        ++inFlight_;
        if (threads_.size() < threadLimit() && idle_ == 0) threads_.emplace_back([this] { work(); });
        wake_.notify_one();
    }

    int inFlight() {
        std::lock_guard<std::mutex> g(lock_);
        return inFlight_;
    }

    void finishAll() {
        std::unique_lock<std::mutex> g(lock_);
        settled_.wait(g, [this] { return stopping_ || (jobs_.empty() && busy_ == 0); });
    }

private:
    struct Job {
        std::function<DecodedImage()> decode;
        ImageDecoder::Done done;
    };

    // Enough to decode the few big sheets of a load side by side while the game thread and the
    // graphics driver keep their cores.
    static size_t threadLimit() {
        const unsigned cores = std::thread::hardware_concurrency();
        return std::clamp<size_t>(cores / 2, 1, 4);
    }

    void work() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> g(lock_);
                ++idle_;
                wake_.wait(g, [this] { return stopping_ || !jobs_.empty(); });
                --idle_;
                if (stopping_) return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
                ++busy_;
            }
            auto image = std::make_shared<DecodedImage>(job.decode());
            MainQueue::post([this, image, done = std::move(job.done)] {
                {
                    std::lock_guard<std::mutex> g(lock_);
                    --inFlight_;
                }
                if (done) done(std::move(*image));
            });
            {
                std::lock_guard<std::mutex> g(lock_);
                --busy_;
            }
            settled_.notify_all();
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;
    std::condition_variable settled_;
    std::deque<Job> jobs_;
    std::vector<std::thread> threads_;
    size_t idle_ = 0;
    size_t busy_ = 0;  // decoding now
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
    if (!data || size == 0) {
        DecodedImage out;
        out.error = "no data";
        return out;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(std::min<size_t>(size, INT32_MAX)));
    return fromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr);
}

DecodedImage decodeImageFile(const std::string& path) {
    prepareDecoders();
    return fromSurface(IMG_Load(path.c_str()));
}

void ImageDecoder::decodeFile(std::string path, Done done) {
    Workers::instance().start([path = std::move(path)] { return decodeImageFile(path); }, std::move(done));
}

void ImageDecoder::decodeBytes(std::string bytes, Done done) {
    Workers::instance().start(
        [bytes = std::move(bytes)] { return decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()); },
        std::move(done));
}

int ImageDecoder::inFlight() { return Workers::instance().inFlight(); }

void ImageDecoder::finishAll() { Workers::instance().finishAll(); }

}  // namespace pf
