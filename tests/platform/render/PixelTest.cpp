#include "HeadlessStage.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

TEST(Pixels, TintedQuadAndStageColour) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    hs.stage().setColor(0x102030);
    auto quad = hs.stage().addChild(std::make_shared<pf::Quad>(100, 100, 0xff8000));
    quad->setPosition(50, 60);
    auto half = hs.stage().addChild(std::make_shared<pf::Quad>(100, 100, 0xffffff));
    half->setPosition(300, 60);
    half->setAlpha(0.5);
    // A white texture tinted blue through an image's colour.
    auto img = hs.stage().addChild(std::make_shared<pf::Image>(pf::Texture::fromColor(40, 40, 0xffffff)));
    img->setPosition(500, 500);
    img->setColor(0x0000ff);
    hs.step();
    EXPECT_TRUE(hs.pixelNear(10, 10, 0x102030));
    EXPECT_TRUE(hs.pixelNear(100, 110, 0xff8000));
    EXPECT_TRUE(hs.pixelNear(350, 110, 0x889098));
    EXPECT_TRUE(hs.pixelNear(520, 520, 0x0000ff));
    EXPECT_TRUE(hs.pixelNear(560, 560, 0x102030));
}

// A JPEG goes to the driver as the decoder's RGB rows (odd widths included, whose rows are padded)
// and a PNG with transparency as premultiplied RGBA; both show their colours.
TEST(Pixels, JpegAndPngPicturesShowTheirColours) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    const std::string dir = (std::filesystem::temp_directory_path() / "fw-pixel-pictures").string();
    std::filesystem::create_directories(dir);
    auto save = [&dir](const std::string& name, int w, int h, SDL_Color c) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        const std::string path = dir + "/" + name;
        if (name.ends_with(".png")) IMG_SavePNG(s, path.c_str());
        else IMG_SaveJPG(s, path.c_str(), 100);
        SDL_FreeSurface(s);
        return path;
    };
    hs.stage().setColor(0x000000);
    auto jpeg = hs.stage().addChild(std::make_shared<pf::Image>(pf::Texture::fromFile(save("odd.jpg", 37, 21, {20, 200, 60, 255}))));
    jpeg->setPosition(40, 40);
    auto png = hs.stage().addChild(std::make_shared<pf::Image>(pf::Texture::fromFile(save("half.png", 30, 30, {255, 255, 255, 128}))));
    png->setPosition(200, 40);
    hs.step();
    EXPECT_TRUE(hs.pixelNear(40 + 18, 40 + 10, 0x14c83c, 10));
    EXPECT_TRUE(hs.pixelNear(40 + 36, 40 + 20, 0x14c83c, 10));
    EXPECT_TRUE(hs.pixelNear(215, 55, 0x808080, 4));
    std::filesystem::remove_all(dir);
}

// Art stored trimmed (only its painted part on the page, with the whole canvas as its frame) draws
// pixel for pixel as the untrimmed canvas does, turned, scaled and pivoted, and keeps the canvas's
// size for layout.
TEST(Pixels, TrimmedArtDrawsAsItsWholeCanvas) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    // A page 120 by 64: the whole 48 by 64 canvas at the left, its painted part (a soft-edged
    // orange disc at 10..34 by 20..44, grown by one clear pixel) at x 60.
    constexpr int kPageW = 120, kPageH = 64, kCanvasW = 48, kCanvasH = 64;
    constexpr int kLeft = 9, kTop = 19, kW = 27, kH = 27;
    std::vector<uint8_t> page(size_t(kPageW) * kPageH * 4, 0);
    auto paint = [&page](int x, int y, int ox, int oy) {
        const double d = std::hypot(x - 22.0, y - 32.0);
        const double a = std::clamp(12.5 - d, 0.0, 1.0);
        uint8_t* p = &page[(size_t(y - oy) * kPageW + x - ox) * 4];
        p[0] = uint8_t(255 * a), p[1] = uint8_t(128 * a), p[2] = 0, p[3] = uint8_t(255 * a);
    };
    for (int y = 0; y < kCanvasH; ++y)
        for (int x = 0; x < kCanvasW; ++x) {
            paint(x, y, 0, 0);
            if (x >= kLeft && x < kLeft + kW && y >= kTop && y < kTop + kH) paint(x, y, kLeft - 60, kTop);
        }
    auto texture = pf::Texture::fromPixels(kPageW, kPageH, page.data());
    auto whole = pf::Texture::fromTexture(texture, pf::Rectangle(0, 0, kCanvasW, kCanvasH), std::nullopt, false);
    auto trimmed = pf::Texture::fromTexture(texture, pf::Rectangle(60, 0, kW, kH),
                                            pf::Rectangle(-kLeft, -kTop, kCanvasW, kCanvasH), false);
    hs.stage().setColor(0x203040);
    std::shared_ptr<pf::Image> images[2];
    for (int i = 0; i < 2; ++i) {
        images[i] = hs.stage().addChild(std::make_shared<pf::Image>(i == 0 ? whole : trimmed));
        images[i]->alignPivot();
        images[i]->setPosition(150 + 300 * i, 400);
        images[i]->setScale(2.5);
        images[i]->setRotation(0.4);
    }
    hs.step();
    for (int i = 0; i < 2; ++i) {
        const pf::Rectangle own = images[i]->bounds(images[i].get());
        EXPECT_EQ(own.width, kCanvasW);
        EXPECT_EQ(own.height, kCanvasH);
    }
    int differing = 0, painted = 0;
    for (int dy = -90; dy <= 90; dy += 2)
        for (int dx = -90; dx <= 90; dx += 2) {
            const uint32_t a = hs.pixel(150 + dx, 400 + dy), b = hs.pixel(450 + dx, 400 + dy);
            if (a != 0x203040) ++painted;
            for (int shift : {0, 8, 16})
                if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > 1) {
                    ++differing;
                    break;
                }
        }
    EXPECT_GT(painted, 100);
    EXPECT_EQ(differing, 0);
}
