/*
 * Strokes a rectangle through the shape's graphics, in a plain vertex-colour material until a
 * texture is supplied. setTo reads the material at the moment it draws, so initAnimatedUV must
 * come before the setTo that is to show the texture.
 */
#include "game/view/puzzle/BorderFrame.h"

#include "engine/Logger.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "platform/vector/AnimatedUVMaterial.h"

BorderFrame::BorderFrame() : material(pf::Material::vertexColor()) {}

void BorderFrame::setTo(double thickness, int frameWidth, int frameHeight, double radius) {
    pf::Graphics& g = graphics();
    g.clear();
    g.moveTo(0, 0);
    g.lineStyle(thickness, material);
    if (radius == 0) g.drawRect(0, 0, frameWidth, frameHeight);
    else g.drawRoundRect(0, 0, frameWidth, frameHeight, radius);
    g.endStroke();
}

void BorderFrame::initAnimatedUV(std::shared_ptr<pf::Texture> texture, double uSpeed) {
    // Returns before any field changes, so the material set earlier stays in use.
    if (!texture) {
        Logger::log("A border frame was given no stroke texture; it stays plain");
        return;
    }
    strokeTexture = std::move(texture);
    animatingVertices = std::make_shared<pf::AnimatedUVMaterial>(strokeTexture, uSpeed, 0.0);
    animatingVertices->setTexture(0, strokeTexture);
    animatingVertices->setPremultipliedAlpha(true);
    material = animatingVertices;
}
