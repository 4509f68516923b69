/*
 * Gathers the helpers views use to build texts and images, to spin objects and to keep effects on
 * screen. The spin runs as a named tween on the main clock, so it can be replaced or stopped
 * without touching the object's other tweens. The two visible-area functions work in stage
 * coordinates and share one margin, and both fall back to a neutral answer when the object is not
 * on a stage.
 */
#include "game/view/common/ViewTools.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/view/common/Particles.h"
#include "platform/anim/Juggler.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

#include <algorithm>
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

void setSelfSizedText(pf::TextField& field, const std::string& content) {
    // A box larger than any text of the game, so nothing wraps or shrinks while it is measured.
    constexpr double kUnbounded = 4096;
    field.setHAlign("left");
    field.setVAlign("top");
    field.setAutoScale(false);
    field.setWidth(kUnbounded);
    field.setHeight(kUnbounded);
    field.setText(content);
    const pf::Rectangle drawn = field.textBounds();
    // The box starts at 0 while the drawn text may start further in, so the offset counts too:
    // text drawn from x 2 with width 57.3 gives a box of 60. Empty content gets a box of 0 by 0.
    field.setWidth(content.empty() ? 0 : std::ceil(drawn.x + drawn.width));
    field.setHeight(content.empty() ? 0 : std::ceil(drawn.y + drawn.height));
}

void retexture(pf::Image& image, const std::string& texture) {
    // The scales are set aside and put back last, so the image takes the new texture's own size at
    // scale 1 and then shows it at the same scale as before.
    const double sx = image.scaleX(), sy = image.scaleY();
    image.setScale(1);
    image.setTexture(GameAssets::texture(texture));
    image.readjustSize();
    image.alignPivot();
    image.setScaleX(sx);
    image.setScaleY(sy);
}

void playSound(const std::string& id) { pf::SoundPlayer::instance().playEffect(id); }

// Callers must check for null: a failed creation is logged here and not passed on.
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
    // Getter and setter share this state, which lives as long as the tween holds them. The
    // object's own rotation is wrapped below one turn and could not serve as the running value.
    auto state = std::make_shared<SpinState>();
    state->angle = o->rotation();
    std::weak_ptr<pf::DisplayObject> weak = o;
    pf::TweenOptions options;
    options.transition = "linear";
    // 0 repeats without end. Each round runs from the same start angle again, so only a whole
    // number of turns joins up without a jump; a negative number turns the other way.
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
    // Only the tween named "spin" goes; moves or fades of the same object keep running.
    if (o) pf::Juggler::main().removeTweens(o, {"spin"});
}

namespace {
// How far inside the visible part of the screen an effect or a text box keeps.
constexpr double kMargin = 8;
}  // namespace

// The point is moved in stage coordinates and turned back into the space's own at the end.
// halfWidth, halfHeight and rise are applied to stage coordinates as they are.
pf::Point insideVisibleArea(const pf::DisplayObject& space, double x, double y, double halfWidth, double halfHeight,
                            double rise) {
    const pf::Stage* stage = space.stage();
    if (!stage) return {x, y};
    const pf::Rectangle area = stage->visibleArea();
    pf::Point at = space.localToGlobal(pf::Point(x, y));
    // For an area from 0 to 720 and a halfWidth of 100, x is held within 108 and 612. An effect
    // wider than the area makes left exceed right, and x then stays as it was.
    const double left = area.x + kMargin + halfWidth, right = area.right() - kMargin - halfWidth;
    if (left <= right) at.x = std::clamp(at.x, left, right);
    // Room for the rise is kept at the top only; a negative rise counts as 0.
    const double top = area.y + kMargin + halfHeight + std::max(0.0, rise);
    const double bottom = area.bottom() - kMargin - halfHeight;
    if (at.y < top && top <= bottom) at.y = top;
    if (at.y > bottom && top <= bottom) at.y = bottom;
    return space.globalToLocal(at);
}

double scaleToFitVisibleArea(const pf::DisplayObject& space, double width, double height) {
    const pf::Stage* stage = space.stage();
    if (!stage || width <= 0 || height <= 0) return 1;
    const pf::Rectangle area = stage->visibleArea();
    // The box's size on the stage, as the space draws it.
    const pf::Point origin = space.localToGlobal(pf::Point(0, 0));
    const pf::Point corner = space.localToGlobal(pf::Point(width, height));
    // The distance between the two converted corners includes the scale of the space and its
    // parents; abs covers a mirrored space.
    const double w = std::abs(corner.x - origin.x), h = std::abs(corner.y - origin.y);
    // In a visible area of 720 by 1280, a box of 880 by 600 gives 704 / 880 = 0.8 for the width
    // and more than 1 for the height, so the result is 0.8.
    return std::min({1.0, (area.width - 2 * kMargin) / w, (area.height - 2 * kMargin) / h});
}

}  // namespace view
