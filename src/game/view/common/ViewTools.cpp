#include "game/view/common/ViewTools.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/view/common/Particles.h"
#include "platform/anim/Juggler.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

#include <cmath>
#include <numbers>

namespace view {

std::shared_ptr<pf::TextField> text(double w, double h, const std::string& content, const std::string& font,
                                    double size, uint32_t color, bool shrinkToFit) {
    auto field = std::make_shared<pf::TextField>(w, h, content, font, size, color);
    field->setAutoScale(shrinkToFit);
    field->setTouchable(false);
    return field;
}

std::shared_ptr<pf::Image> centredImage(const std::string& texture, double x, double y, double scale) {
    auto image = GameAssets::image(texture);
    image->alignPivot();
    image->setPosition(x, y);
    image->setScale(scale);
    return image;
}

void retexture(pf::Image& image, const std::string& texture) {
    const double sx = image.scaleX(), sy = image.scaleY();
    image.setScale(1);
    image.setTexture(GameAssets::texture(texture));
    image.readjustSize();
    image.alignPivot();
    image.setScaleX(sx);
    image.setScaleY(sy);
}

void playSound(const std::string& id) { pf::SoundPlayer::instance().playEffect(id); }

std::shared_ptr<pf::ParticleSystem> particleSystem(const std::string& name) {
    try {
        return Particles::createParticleSystem(name);
    } catch (const std::exception& e) {
        Logger::log(e.what());
        return nullptr;
    }
}

namespace {
// The angle a spin has reached, kept beyond one turn so that the tween never takes a short way round.
struct SpinState {
    double angle = 0;
};
}  // namespace

void spin(const std::shared_ptr<pf::DisplayObject>& o, double turns, double seconds) {
    if (!o) return;
    stopSpin(o);
    auto state = std::make_shared<SpinState>();
    state->angle = o->rotation();
    std::weak_ptr<pf::DisplayObject> weak = o;
    pf::TweenOptions options;
    options.transition = "linear";
    options.repeatCount = 0;
    const double start = state->angle;
    auto tween = pf::Juggler::main().tween(o, seconds, std::move(options));
    tween->animate(
        "spin", [state](pf::DisplayObject&) { return state->angle; },
        [state](pf::DisplayObject& d, double v) {
            state->angle = v;
            d.setRotation(std::fmod(v, 2 * std::numbers::pi));
        },
        start + turns * 2 * std::numbers::pi);
}

void stopSpin(const std::shared_ptr<pf::DisplayObject>& o) {
    if (o) pf::Juggler::main().removeTweens(o, {"spin"});
}

}  // namespace view
