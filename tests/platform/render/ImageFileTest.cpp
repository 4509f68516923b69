#include "../runtime/TempFolder.h"

#include "platform/render/ImageFile.h"
#include "platform/runtime/MainQueue.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Writes a picture of w by h pixels, every one of the given straight colour, as PNG or JPEG.
std::string picture(const TempFolder& dir, const std::string& name, int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    const std::string path = dir.file(name);
    if (name.ends_with(".png")) IMG_SavePNG(s, path.c_str());
    else IMG_SaveJPG(s, path.c_str(), 95);
    SDL_FreeSurface(s);
    return path;
}

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(ImageFile, PngAndJpegDecodeToPremultipliedRgba) {
    TempFolder dir;
    const pf::DecodedImage png = pf::decodeImageFile(picture(dir, "half.png", 5, 3, {200, 100, 50, 128}));
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.width, 5);
    EXPECT_EQ(png.height, 3);
    ASSERT_EQ(png.bytes(), 5u * 3 * 4);
    // Colour times alpha, rounded: 200 * 128 / 255 = 100.4.
    const uint8_t* last = png.pixels.get() + png.bytes() - 4;
    EXPECT_EQ(std::vector<int>(last, last + 4), (std::vector<int>{100, 50, 25, 128}));

    const pf::DecodedImage jpeg = pf::decodeImageFile(picture(dir, "red.jpg", 16, 8, {250, 10, 10, 255}));
    ASSERT_TRUE(jpeg.ok()) << jpeg.error;
    EXPECT_EQ(jpeg.width, 16);
    EXPECT_EQ(jpeg.height, 8);
    // Kept as the decoder's RGB rows; the RGBA copy is opaque.
    EXPECT_EQ(jpeg.channels, 3);
    EXPECT_EQ(jpeg.bytes(), 16u * 3 * 8);
    const std::vector<uint8_t> rgba = jpeg.rgba();
    ASSERT_EQ(rgba.size(), 16u * 8 * 4);
    EXPECT_NEAR(rgba[0], 250, 6);
    EXPECT_NEAR(rgba[1], 10, 6);
    EXPECT_EQ(rgba[3], 255);
    EXPECT_EQ(rgba.back(), 255);
}

TEST(ImageFile, DamagedUnknownAndOversizedPicturesGiveAReasonAndNoPixels) {
    TempFolder dir;
    const std::string png = bytesOf(picture(dir, "ok.png", 8, 8, {1, 2, 3, 255}));
    const std::string jpeg = bytesOf(picture(dir, "ok.jpg", 8, 8, {1, 2, 3, 255}));
    const std::string wide = bytesOf(picture(dir, "wide.png", pf::kMaxTextureSide + 1, 1, {1, 2, 3, 255}));
    const std::string tallJpeg = bytesOf(picture(dir, "tall.jpg", 1, pf::kMaxTextureSide + 1, {1, 2, 3, 255}));
    // The signature, the header chunk and one text chunk, then the end of the file: the system
    // decoder read past the end of it for ever.
    const std::string stalling = png.substr(0, 33) + std::string("\0\0\0\3tEXtk\0v\x11\x22\x33\x44", 15);
    // A JPEG whose frame header declares 30311 by 15475 pixels: refused before anything decodes.
    std::string hugeJpeg = jpeg;
    const size_t frame = hugeJpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    hugeJpeg.replace(frame + 5, 4, std::string("\x3C\x73\x76\x67", 4));
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;  // part of the error
    };
    const Case cases[] = {
        {"empty", "", "no data"},
        {"text", "hello, not a picture", "not a PNG or JPEG"},
        {"gif", "GIF89a\x01\0\x01\0\0\0\0;", "not a PNG or JPEG"},
        {"xcf", "gimp xcf v011\0\0\0\x76\x67", "not a PNG or JPEG"},
        {"bmp", "BM\x3a\0\0\0\0\0\0\0\x36\0\0\0", "not a PNG or JPEG"},
        {"png cut short", png.substr(0, png.size() / 2), "truncated PNG"},
        {"png without its end chunk", png.substr(0, png.size() - 12), "truncated PNG"},
        {"png header only", png.substr(0, 40), "truncated PNG"},
        {"png that stalled the decoder", stalling, "truncated PNG"},
        {"png without header chunk", png.substr(0, 8) + png.substr(33), "PNG without its header"},
        {"jpeg cut in its headers", jpeg.substr(0, 40), "JPEG without a readable frame header"},
        {"jpeg missing its second half", jpeg.substr(0, jpeg.size() / 2), "truncated JPEG"},
        {"png too wide", wide, "beyond what a texture holds"},
        {"jpeg too tall", tallJpeg, "beyond what a texture holds"},
        {"jpeg declaring 30311 by 15475", hugeJpeg, "30311x15475 pixels, beyond what a texture holds"},
    };
    for (const Case& c : cases) {
        const pf::DecodedImage image =
            pf::decodeImage(reinterpret_cast<const uint8_t*>(c.bytes.data()), c.bytes.size());
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(image.ok()) << c.what;
        EXPECT_FALSE(image.pixels) << c.what;
        EXPECT_FALSE(image.error.empty()) << c.what;
        EXPECT_NE(image.error.find(c.reason), std::string::npos) << c.what << ": " << image.error;
    }
    EXPECT_FALSE(pf::decodeImageFile(dir.file("missing.png")).ok());
}

// Several pictures decode side by side; every result, failures included, is handed over on the
// thread that drains the main queue.
TEST(ImageFile, DecoderHandsEveryResultToTheMainThread) {
    TempFolder dir;
    std::vector<std::string> done;
    int wrongThread = 0;
    const auto main = std::this_thread::get_id();
    for (int i = 0; i < 6; ++i) {
        const std::string name = "p" + std::to_string(i) + ".png";
        pf::ImageDecoder::decodeFile(picture(dir, name, 64 + i, 32, {9, 9, 9, 255}), [&, name](pf::DecodedImage&& image) {
            if (std::this_thread::get_id() != main) ++wrongThread;
            if (image.ok()) done.push_back(name);
        });
    }
    std::string error;
    pf::ImageDecoder::decodeFile(dir.file("missing.png"), [&](pf::DecodedImage&& image) { error = image.error; });
    pf::ImageDecoder::decodeBytes(bytesOf(dir.file("p0.png")), [&](pf::DecodedImage&& image) {
        if (image.ok()) done.push_back("bytes");
    });
    EXPECT_TRUE(done.empty());
    pf::ImageDecoder::finishAll();
    EXPECT_TRUE(done.empty());  // nothing runs until the main queue is drained
    pf::MainQueue::drain();
    EXPECT_EQ(done.size(), 7u);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(wrongThread, 0);
    EXPECT_EQ(pf::ImageDecoder::inFlight(), 0);
}

// A decode that never ends is given up at the stall limit: its caller hears so at once, the late
// result is dropped, later decodes still run and waiting for the decoder does not hang.
TEST(ImageFile, StalledDecodeIsGivenUpAndItsLateResultDropped) {
    TempFolder dir;
    pf::ImageDecoder::setStallLimit(std::chrono::milliseconds(200));
    std::promise<void> release;
    const std::shared_future<void> gate = release.get_future().share();
    auto ended = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::string> heard;
    pf::ImageDecoder::run(
        [gate, ended] {
            gate.wait();
            *ended = true;
            pf::DecodedImage late;
            late.error = "late";
            return late;
        },
        [&](pf::DecodedImage&& image) { heard.push_back(image.error); });
    pf::ImageDecoder::finishAll();  // returns once the stalled decode was given up
    pf::MainQueue::drain();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("stalled"), std::string::npos) << heard[0];

    bool decoded = false;
    pf::ImageDecoder::decodeFile(picture(dir, "after.png", 4, 4, {1, 2, 3, 255}),
                                 [&](pf::DecodedImage&& image) { decoded = image.ok(); });
    pf::ImageDecoder::finishAll();
    pf::MainQueue::drain();
    EXPECT_TRUE(decoded);

    release.set_value();  // the stalled decode ends; nobody hears of it
    for (int i = 0; i < 200 && !*ended; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    pf::MainQueue::drain();
    EXPECT_TRUE(*ended);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(pf::ImageDecoder::inFlight(), 0);
    pf::ImageDecoder::setStallLimit(std::chrono::seconds(20));
}
