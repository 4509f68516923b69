/*
 * Counts draw calls to pin down what lets neighbouring meshes share a batch and what splits it.
 * Each scene is built on a headless stage and stepped once before drawCount and the pixels are
 * read, since both describe the rendered frame. Texture, blend mode and materials with their own
 * uniforms split a batch; colour, alpha and rotation do not. One test looks only at atlas geometry
 * and needs no stage.
 */
#include "HeadlessStage.h"

#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Sprite.h"
#include "platform/render/GL.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"

#include <gtest/gtest.h>

namespace {

// Lays four cells of 24 by 24 pixels out in two columns: cell1 is at (24, 0), cell2 at (0, 24) and
// cell3 at (24, 24). The texture must therefore be 48 pixels wide and high, which 32 points at
// scale 1.5 give.
std::shared_ptr<pf::TextureAtlas> gridAtlas(std::shared_ptr<pf::Texture> texture) {
    std::string xml = "<TextureAtlas imagePath=\"grid.png\">";
    for (int i = 0; i < 4; ++i)
        xml += "<SubTexture name=\"cell" + std::to_string(i) + "\" x=\"" + std::to_string(i % 2 * 24) + "\" y=\"" +
               std::to_string(i / 2 * 24) + "\" width=\"24\" height=\"24\"/>";
    xml += "</TextureAtlas>";
    return std::make_shared<pf::TextureAtlas>(texture, xml);
}

}  // namespace

TEST(Batching, HundredImagesOfOneAtlasAreOneDrawCallAndAnotherTextureBetweenMakesThree) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    auto atlas = gridAtlas(pf::Texture::fromColor(32, 32, 0x3366cc, 1.0, 1.5));
    auto other = pf::Texture::fromColor(8, 8, 0xff0000);
    auto layer = hs.stage().addChild(std::make_shared<pf::Sprite>());
    std::vector<std::shared_ptr<pf::Image>> images;
    for (int i = 0; i < 100; ++i) {
        auto img = layer->addChild(std::make_shared<pf::Image>(atlas->getTexture("cell" + std::to_string(i % 4))));
        img->setPosition(i % 10 * 60, i / 10 * 60);
        // Every image gets a different angle, so the single draw has to hold across differing
        // transforms.
        img->setRotation(i * 0.1);
        images.push_back(img);
    }
    hs.step();
    EXPECT_EQ(hs.drawCount(), 1);

    // Index 50 puts the foreign texture in the middle: 50 atlas images, the other image, then 50
    // more make three draws.
    layer->addChildAt(std::make_shared<pf::Image>(other), 50);
    hs.step();
    EXPECT_EQ(hs.drawCount(), 3);

    // A tinted quad, an alpha change or a nested container keep the batch; a blend mode breaks it.
    layer->removeChildAt(50);
    images[10]->setColor(0x00ff00);
    images[11]->setAlpha(0.5);
    hs.step();
    EXPECT_EQ(hs.drawCount(), 1);
    // Image 25 now stands alone between the 25 before it and the 74 after it, which again makes
    // three draws.
    images[25]->setBlendMode(pf::BlendMode::ADD);
    hs.step();
    EXPECT_EQ(hs.drawCount(), 3);
}

TEST(Batching, AtlasRegionsAreInPointsOfTheTextureScale) {
    auto atlas = gridAtlas(pf::Texture::fromColor(32, 32, 0xffffff, 1.0, 1.5));
    auto cell = atlas->getTexture("cell3");
    ASSERT_TRUE(cell);
    // Region sizes in the description are pixels: 24 / 1.5 = 16 points, while nativeWidth keeps
    // the 24.
    EXPECT_DOUBLE_EQ(cell->width(), 16.0);
    EXPECT_DOUBLE_EQ(cell->nativeWidth(), 24.0);
    // The top left corner of cell3 lies at pixel 24 of 48 in both directions, hence 0.5 in the
    // root texture.
    pf::Point uv = cell->rootUV(0, 0);
    EXPECT_DOUBLE_EQ(uv.x, 0.5);
    EXPECT_DOUBLE_EQ(uv.y, 0.5);
    // An unknown name gives null and not the placeholder, so callers have to check.
    EXPECT_EQ(atlas->getTexture("missing"), nullptr);
    EXPECT_EQ(atlas->getNames("cell").size(), 4u);
}

namespace {

// A material with a uniform of its own: the colour the fragment shader paints.
class PaintMaterial : public pf::Material {
public:
    // The shader scales the whole colour by the vertex alpha, so its output stays premultiplied.
    explicit PaintMaterial(float red)
        : pf::Material(pf::Shader::standardVertex(),
                       pf::Shader::fragment("paint", "precision mediump float; uniform float u_red; varying vec4 v_color;"
                                                     "void main() { gl_FragColor = vec4(u_red, 0.0, 0.0, 1.0) * v_color.a; }")),
          red_(red) {}
    // Answering true keeps this material from sharing a draw with a different material object.
    bool hasUniforms() const override { return true; }
    // glUniform1f writes to the program in use, so this may only run while the given program is
    // bound.
    void applyUniforms(pf::ShaderProgram& program) override {
        glUniform1f(program.uniformLocation("u_red"), red_);
    }

private:
    float red_;
};

}  // namespace

TEST(Batching, MaterialsShareADrawUnlessTheyCarryUniformsOfTheirOwn) {
    HeadlessStage hs;
    ASSERT_TRUE(hs.hasGraphics());
    hs.stage().setColor(0x000000);
    // Two plain materials of different colours: one draw, colours folded into the vertices.
    auto green = pf::Material::vertexColor();
    green->setColor(0x00ff00);
    auto blue = pf::Material::vertexColor();
    blue->setColor(0x0000ff);
    blue->setAlpha(0.5);
    auto a = hs.stage().addChild(std::make_shared<pf::Quad>(50, 50));
    a->setMaterial(green);
    auto b = hs.stage().addChild(std::make_shared<pf::Quad>(50, 50));
    b->setMaterial(blue);
    b->setX(100);
    hs.step();
    EXPECT_EQ(hs.drawCount(), 1);
    EXPECT_TRUE(hs.pixelNear(25, 25, 0x00ff00));
    // Blue at alpha 0.5 over the black stage is 255 * 0.5, about 0x80.
    EXPECT_TRUE(hs.pixelNear(125, 25, 0x000080));

    // Uniform-carrying materials: one draw per material object, each with its own uniform.
    hs.stage().removeChildren();
    auto full = std::make_shared<PaintMaterial>(1.0f);
    auto half = std::make_shared<PaintMaterial>(0.5f);
    // Quads 0 and 1 share one material object and merge; quad 2 has the other, so three quads make
    // two draws.
    for (int i = 0; i < 3; ++i) {
        auto q = hs.stage().addChild(std::make_shared<pf::Quad>(40, 40));
        q->setMaterial(i < 2 ? std::shared_ptr<pf::Material>(full) : std::shared_ptr<pf::Material>(half));
        q->setX(i * 50);
    }
    hs.step();
    EXPECT_EQ(hs.drawCount(), 2);
    EXPECT_TRUE(hs.pixelNear(20, 20, 0xff0000));
    EXPECT_TRUE(hs.pixelNear(70, 20, 0xff0000));
    EXPECT_TRUE(hs.pixelNear(120, 20, 0x800000));
}
