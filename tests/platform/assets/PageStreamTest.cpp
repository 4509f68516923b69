// Texture pages streamed in bands: libpng's bands are the image library's whole decode row for row,
// a page loaded in bands shows the same pixels, and a damaged page is logged and falls back to the
// whole decode, which logs it again and loads nothing.
#include "../runtime/TempFolder.h"
#include "HeadlessStage.h"

#include "platform/assets/AssetManager.h"
#include "platform/display/Image.h"
#include "platform/render/ImageFile.h"
#include "platform/render/PngBands.h"
#include "platform/render/Texture.h"
#include "platform/runtime/AppPackage.h"
#include "platform/runtime/MainQueue.h"
#include "platform/support/Log.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// A page of 300 rows (more than two bands) with every alpha from clear to opaque.
void writePage(const std::string& path, int w = 70, int h = 300) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = uint8_t(x * 3);
            p[1] = uint8_t(y);
            p[2] = uint8_t(x * y);
            p[3] = uint8_t((x + y) * 5);
        }
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

std::vector<uint8_t> bandsOf(const std::string& path, int bandRows, std::string& error, int& bands) {
    std::vector<uint8_t> out;
    bands = 0;
    error = pf::PngBands::decodeFile(
        path, bandRows, [](int, int) { return true; },
        [&](int firstRow, int rows, std::vector<uint8_t>&& rgba) {
            EXPECT_EQ(size_t(firstRow) * 70 * 4, out.size());
            out.insert(out.end(), rgba.begin(), rgba.end());
            ++bands;
            return rows > 0;
        });
    return out;
}

}  // namespace

TEST(PageStream, BandsAreTheWholeDecodeRowForRowAndADamagedPageStopsWithItsReason) {
    TempFolder dir;
    const std::string page = dir.file("page.png");
    writePage(page);
    const pf::DecodedImage whole = pf::decodeImageFile(page);
    ASSERT_TRUE(whole.ok());
    std::string error;
    int bands = 0;
    const std::vector<uint8_t> banded = bandsOf(page, 128, error, bands);
    EXPECT_EQ(error, "");
    EXPECT_EQ(bands, 3);
    ASSERT_EQ(banded.size(), whole.bytes());
    EXPECT_TRUE(std::equal(banded.begin(), banded.end(), whole.pixels.get()));

    // Cut short, not a PNG at all, missing: each stops with a reason.
    std::ifstream in(page, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    dir.put("cut.png", bytes.substr(0, bytes.size() / 2));
    dir.put("text.png", "not a png");
    for (const char* name : {"cut.png", "text.png", "missing.png"}) {
        bandsOf(dir.file(name), 128, error, bands);
        EXPECT_NE(error, "") << name;
    }

    // A text chunk after the header is skipped as it streams past: a small one leaves the page as it
    // was; one that claims 2 GB is never read into memory, and the file ends before it does.
    const size_t afterHeader = 8 + 4 + 4 + 13 + 4;
    auto withChunk = [&](uint32_t length, const std::string& data) {
        std::string chunk = "tEXt" + data;
        const uint32_t crc = crc32(0, reinterpret_cast<const Bytef*>(chunk.data()), uInt(chunk.size()));
        const auto bigEndian = [](uint32_t v) {
            return std::string{char(v >> 24), char(v >> 16 & 0xff), char(v >> 8 & 0xff), char(v & 0xff)};
        };
        return bytes.substr(0, afterHeader) + bigEndian(length) + chunk + bigEndian(crc) + bytes.substr(afterHeader);
    };
    dir.put("small_text.png", withChunk(9, std::string("Title\0Sea", 9)));
    EXPECT_EQ(bandsOf(dir.file("small_text.png"), 128, error, bands), banded);
    EXPECT_EQ(error, "");
    dir.put("huge_text.png", withChunk(0x79000003, "k"));
    bandsOf(dir.file("huge_text.png"), 128, error, bands);
    EXPECT_NE(error, "");
}

TEST(PageStream, APageLoadedInBandsShowsItsPixelsAndADamagedOneIsLoggedAndLeftOut) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    TempFolder dir;
    pf::AppPackage::setFolder(dir.path());
    std::vector<std::string> lines;
    pf::setLogQuiet(true);
    auto previous = pf::setLogHook([&lines](const std::string& l) { lines.push_back(l); });
    dir.put("game/textures/page.png", "");
    writePage(dir.file("game/textures/page.png"));
    dir.put("game/textures/cut.png", "");
    {
        std::ifstream in(dir.file("game/textures/page.png"), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        dir.put("game/textures/cut.png", bytes.substr(0, bytes.size() * 2 / 3));
    }
    {
        pf::AssetManager assets(1.0);
        assets.enqueue(std::vector<std::string>{"game/textures/page.png", "game/textures/cut.png"});
        bool done = false;
        assets.loadQueue([&done](double r) { done = r >= 1.0; });
        for (int n = 0; n < 200 && !done; ++n) hs.step();
        ASSERT_TRUE(done);
        ASSERT_TRUE(assets.hasTexture("page"));
        EXPECT_FALSE(assets.hasTexture("cut"));
        const auto logged = [&lines](const std::string& part) {
            return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
        };
        EXPECT_TRUE(logged("cut.png not decoded in bands"));
        EXPECT_TRUE(logged("Asset failed to load: cut"));
        EXPECT_FALSE(logged("page.png not decoded in bands"));

        // Drawn, the streamed page is the whole decode's texture pixel for pixel.
        auto streamed = hs.stage().addChild(std::make_shared<pf::Image>(assets.getTexture("page")));
        auto reference = hs.stage().addChild(
            std::make_shared<pf::Image>(pf::Texture::fromDecodedFile(pf::decodeImageFile(dir.file("game/textures/page.png")), "ref")));
        reference->setX(100);
        hs.step();
        for (int y = 0; y < 300; y += 7)
            for (int x = 0; x < 70; x += 5) ASSERT_EQ(hs.pixel(x, y), hs.pixel(100 + x, y)) << x << ", " << y;
        streamed->removeFromParent();
        reference->removeFromParent();
    }
    pf::MainQueue::drain();
    pf::setLogHook(previous);
    pf::setLogQuiet(false);
    pf::AppPackage::setFolder("");
}
