#include "platform/render/ImageFile.h"

#include "platform/runtime/MainQueue.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

namespace pf {

namespace {

std::string sizeRefusal(long w, long h) {
    return std::to_string(w) + "x" + std::to_string(h) + " pixels, beyond what a texture holds";
}

bool isPng(const uint8_t* data, size_t size) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return size >= 8 && std::memcmp(data, signature, 8) == 0;
}

bool isJpeg(const uint8_t* data, size_t size) { return size >= 3 && data[0] == 0xff && data[1] == 0xd8 && data[2] == 0xff; }

void decodePng(const uint8_t* data, size_t size, DecodedImage& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        out.error = image.message;
        return;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxTextureSide || image.height > kMaxTextureSide) {
        out.error = sizeRefusal(long(image.width), long(image.height));
        png_image_free(&image);
        return;
    }
    image.format = PNG_FORMAT_RGBA;
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        out.error = image.message;
        out.pixels.clear();
        png_image_free(&image);
        return;
    }
    out.width = int(image.width);
    out.height = int(image.height);
}

struct JpegFailure {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// Warnings (a file cut short in its picture data, which shows grey below the cut) are not
// printed from a worker thread; the picture is still used.
void jpegQuiet(j_common_ptr) {}

void jpegFailed(j_common_ptr info) {
    auto* failure = reinterpret_cast<JpegFailure*>(info->err);
    info->err->format_message(info, failure->message);
    std::longjmp(failure->jump, 1);
}

// Only plain C data lives in this frame, so the jump out of the decoder on a damaged file skips
// no destructor; the pixels belong to the caller.
bool decodeJpegInto(const uint8_t* data, size_t size, DecodedImage& out, char* message) {
    jpeg_decompress_struct info;
    JpegFailure failure;
    info.err = jpeg_std_error(&failure.manager);
    failure.manager.error_exit = jpegFailed;
    failure.manager.output_message = jpegQuiet;
    failure.message[0] = '\0';
    if (setjmp(failure.jump)) {
        jpeg_destroy_decompress(&info);
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", failure.message);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxTextureSide ||
        info.image_height > kMaxTextureSide) {
        std::snprintf(message, JMSG_LENGTH_MAX, "%s", sizeRefusal(long(info.image_width), long(info.image_height)).c_str());
        jpeg_destroy_decompress(&info);
        return false;
    }
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    const size_t stride = size_t(info.output_width) * 4;
    out.pixels.resize(stride * info.output_height);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out.pixels.data() + stride * info.output_scanline;
        jpeg_read_scanlines(&info, &row, 1);
    }
    out.width = int(info.output_width);
    out.height = int(info.output_height);
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

void decodeJpeg(const uint8_t* data, size_t size, DecodedImage& out) {
    char message[JMSG_LENGTH_MAX] = {0};
    if (!decodeJpegInto(data, size, out, message)) {
        out.pixels.clear();
        out.width = out.height = 0;
        out.error = message[0] ? message : "damaged JPEG data";
    }
}

// The decoding threads. Like the HTTP workers, the pool touches the main queue first, so the
// queue outlives it at exit; the pool stops its threads when the program ends.
class Workers {
public:
    static Workers& instance() {
        static Workers pool;
        return pool;
    }

    Workers() { MainQueue::pending(); }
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

DecodedImage decodeImage(const uint8_t* data, size_t size) {
    DecodedImage out;
    if (!data || size == 0) {
        out.error = "no data";
    } else if (isPng(data, size)) {
        decodePng(data, size, out);
    } else if (isJpeg(data, size)) {
        decodeJpeg(data, size, out);
    } else {
        out.error = "neither a PNG nor a JPEG picture";
    }
    if (out.ok()) premultiplyAlpha(out.pixels.data(), out.pixels.size());
    return out;
}

DecodedImage decodeImageFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
    std::vector<uint8_t> bytes(size > 0 ? size_t(size) : 0);
    if (size < 0 || !in.seekg(0) || !in.read(reinterpret_cast<char*>(bytes.data()), size)) {
        DecodedImage out;
        out.error = "the file cannot be read";
        return out;
    }
    return decodeImage(bytes.data(), bytes.size());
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
