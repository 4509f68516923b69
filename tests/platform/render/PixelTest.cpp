#include "HeadlessStage.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/render/Texture.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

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
