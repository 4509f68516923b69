/*
 * Drops the graphics context under a running stage and checks by pixels what the next frame brings
 * back. File textures and shader programs are restored without help, whereas the contents of a
 * render texture must be painted again by a CONTEXT_CREATED listener. The second test follows when
 * programs are built: with the first frame that compiles, later for a newcomer, and again after a
 * loss. In both, the scene is checked before the loss too, so a later mismatch can be put down to
 * the loss.
 */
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

// Writes an opaque 16 by 16 picture of one colour, given as 0xrrggbb, and returns its path. A real
// file is needed so the texture has something to be reloaded from.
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
    // The render texture is filled once, outside the display list, so stepping the stage does not
    // repaint it.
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
    // The listener captures locals by reference, while the stage, owned by the earlier declared
    // hs, outlives them. It is removed again further down, before they go out of scope.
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
    // The stage is black, so the blank texture reads as black here, while the file texture next to
    // it returns without any listener.
    EXPECT_TRUE(hs.pixelNear(230, 40, 0x000000));
    EXPECT_TRUE(hs.pixelNear(30, 30, 0x20c040));
}

// The frame that compiles a program builds every other known program while the compiler is warm,
// then releases the compiler; a program first drawn after that, or after a lost context, compiles
// again and draws.
TEST(ShaderCompiler, AFrameThatCompilesBuildsEveryKnownProgramAndLaterOnesStillCompile) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    hs.stage().setColor(0x000000);
    // The rgb text is pasted into the shader source, so it must be three comma-separated GLSL
    // components. Each call uses its own name, which keeps the programs distinct.
    const auto solid = [](const std::string& name, const char* rgb) {
        return pf::Material::create(
            pf::Shader::standardVertex(),
            pf::Shader::fragment(name, std::string("precision mediump float; void main() { gl_FragColor = vec4(") + rgb + ", 1.0); }"));
    };
    auto shown = hs.stage().addChild(std::make_shared<pf::Quad>(40, 40, 0xffffff));
    shown->setMaterial(solid("settleRed", "1.0, 0.0, 0.0"));
    // No mesh ever uses this material, so its program can only be built by a frame that compiles
    // for something else.
    const auto waiting = solid("settleGreen", "0.0, 1.0, 0.0");
    hs.step();
    ASSERT_TRUE(hs.pixelNear(20, 20, 0xff0000));
    EXPECT_TRUE(waiting->program()->built());

    auto later = hs.stage().addChild(std::make_shared<pf::Quad>(40, 40, 0xffffff));
    // This material is created after the first frame, so its program could not have been built
    // along with the others then.
    later->setMaterial(solid("settleBlue", "0.0, 0.0, 1.0"));
    later->setPosition(100, 0);
    hs.step();
    EXPECT_TRUE(hs.pixelNear(120, 20, 0x0000ff));

    hs.app().loseContext();
    hs.step();
    EXPECT_TRUE(hs.pixelNear(20, 20, 0xff0000));
    EXPECT_TRUE(hs.pixelNear(120, 20, 0x0000ff));
    // The undrawn program is built again as well, because the frame after the loss has to compile
    // for the two visible quads.
    EXPECT_TRUE(waiting->program()->built());
}
