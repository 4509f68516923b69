#include "HeadlessStage.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string writePng(const std::string& name, uint32_t rgb) {
    std::string dir = (std::filesystem::temp_directory_path() / "fw-core-tests").string();
    std::filesystem::create_directories(dir);
    std::string path = dir + "/" + name;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, 255));
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

}  // namespace

TEST(ContextLoss, FileTexturesComeBackAndRenderTexturesAreRepaintedOnNotice) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    hs.stage().setColor(0x000000);
    auto fromFile = hs.stage().addChild(std::make_shared<pf::Image>(pf::Texture::fromFile(writePng("lost.png", 0x20c040))));
    fromFile->setPosition(10, 10);
    fromFile->setScale(4);
    auto rt = std::make_shared<pf::RenderTexture>(64, 64);
    pf::Quad paint(64, 64, 0xff8000);
    rt->draw(paint);
    auto shown = hs.stage().addChild(std::make_shared<pf::Image>(rt));
    shown->setPosition(200, 10);
    // A mesh with a material of its own shaders.
    auto custom = hs.stage().addChild(std::make_shared<pf::Quad>(40, 40, 0xffffff));
    custom->setMaterial(pf::Material::create(
        pf::Shader::standardVertex(),
        pf::Shader::fragment("halfBlue", "precision mediump float; varying vec4 v_color;"
                                         "void main() { gl_FragColor = vec4(0.0, 0.0, 0.5, 1.0) * v_color.a; }")));
    custom->setPosition(400, 10);
    hs.step();
    ASSERT_TRUE(hs.pixelNear(30, 30, 0x20c040));
    ASSERT_TRUE(hs.pixelNear(230, 40, 0xff8000));
    ASSERT_TRUE(hs.pixelNear(420, 30, 0x000080));

    int notices = 0;
    hs.stage().addEventListener(pf::Event::CONTEXT_CREATED, [&](pf::Event&) {
        ++notices;
        rt->draw(paint);
    });
    hs.app().loseContext();
    hs.step();
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(hs.pixelNear(30, 30, 0x20c040));
    EXPECT_TRUE(hs.pixelNear(230, 40, 0xff8000));
    EXPECT_TRUE(hs.pixelNear(420, 30, 0x000080));

    // Without a repaint, a render texture comes back blank.
    hs.stage().removeEventListeners(pf::Event::CONTEXT_CREATED);
    hs.app().loseContext();
    hs.step();
    EXPECT_TRUE(hs.pixelNear(230, 40, 0x000000));
    EXPECT_TRUE(hs.pixelNear(30, 30, 0x20c040));
}
