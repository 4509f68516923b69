/*
 * Turns the level's points into a fraction of the configuration's maxPoints and shows it as a bar
 * with stars at three thresholds: minPoints, the middle between minPoints and maxPoints, and
 * maxPoints itself. The level's two notices drive it, one animated and one instant, and both read
 * the configuration afresh before they compute. A star's visibility is the only record that its
 * threshold was handled, so reset has to hide the stars before another puzzle's points come in.
 */
#include "game/view/puzzle/PointProgress.h"

#include <cmath>
#include <string>

#include "engine/model/GameAssets.h"
#include "engine/view/common/Particles.h"
#include "engine/view/common/ProgressBar.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/data/LevelData.h"
#include "game/model/data/PuzzleConfigData.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/render/BlendMode.h"

namespace {
// Shared by the bar's own position and the star positions in reset, which must shift together.
constexpr double kBarX = 3;
}

PointProgress::PointProgress() : model(Model::instance) {
    barBG = GameAssets::image("puzzle_progress_bg");
    addChild(barBG);
    progress = std::make_shared<ProgressBar>(GameAssets::texture("puzzle_progress_bar"));
    progress->setPosition(kBarX, 1);
    progress->set_prog(1);
    progress->setBarTip("timer_stopper", 0.06);
    progress->createBarHighlight();
    addChild(progress);
    stopper = view::centredImage("timer_stopper", 0, 14);
    stopper2 = view::centredImage("timer_stopper", 0, 14);
    for (auto& s : {stopper, stopper2}) {
        s->setBlendMode("add");
        s->setAlpha(0.8);
        addChild(s);
    }
    star1 = view::centredImage("timer_star_1", 0, 16, 1.1);
    star2 = view::centredImage("timer_star_2", 0, 16, 1.1);
    star3 = view::centredImage("timer_star_3", 0, 16, 1.1);
    for (auto& s : {star1, star2, star3}) addChild(s);
    if (model && model->level) {
        model->level->s_updatePoints.add(this, &PointProgress::onUpdatePoints);
        model->level->s_updatePoints_instantFromSave.add(this, &PointProgress::onUpdatePointsInstant);
    }
}

PointProgress::~PointProgress() {
    // The stored pointer is compared with the current model before it is followed, since the model
    // may have been replaced or cleared by now.
    if (Model::instance == model && model && model->level) {
        model->level->s_updatePoints.remove(this, &PointProgress::onUpdatePoints);
        model->level->s_updatePoints_instantFromSave.remove(this, &PointProgress::onUpdatePointsInstant);
    }
}

// A configuration with maxPoints of 0 or less counts as none. The callers return on null, which
// keeps their divisions by maxPoints sound.
void PointProgress::takeConfig() {
    currentConfig = nullptr;
    if (model && model->level && model->level->current) currentConfig = model->level->current->get_config();
    if (currentConfig && currentConfig->maxPoints <= 0) currentConfig = nullptr;
}

std::shared_ptr<pf::Image> PointProgress::star(int index) const {
    return index == 1 ? star1 : index == 2 ? star2 : index == 3 ? star3 : nullptr;
}

void PointProgress::reset() {
    takeConfig();
    for (auto& s : {star1, star2, star3}) s->setVisible(false);
    stopper->setVisible(true);
    stopper2->setVisible(true);
    // Without a configuration the stars are hidden and the markers shown, but they keep their old
    // places.
    if (!currentConfig) return;
    const double width = progress->maxWidth;
    const double minP = currentConfig->minPoints, maxP = currentConfig->maxPoints;
    // With a bar 200 wide, minPoints 30 and maxPoints 120, star 1 lands at 3 + 200 * 0.25 = 53,
    // star 2 at 3 + 200 * 0.625 = 128 and star 3 at 203.
    const double first = std::ceil(kBarX + width * minP / maxP);
    const double second = std::ceil(kBarX + width * ((minP + maxP) * 0.5) / maxP);
    star1->setX(first);
    stopper->setX(first);
    star2->setX(second);
    stopper2->setX(second);
    star3->setX(kBarX + width);
}

// Needs currentConfig to be set. Later tests overwrite earlier ones, so the highest star wins:
// with 30 and 120 points as limits, a jump from 20 to 80 gives r = 0.67 and picks star 2. The
// first two thresholds must be exceeded, the third only reached; 0 means no star.
int PointProgress::starFor(double r) const {
    const double minP = currentConfig->minPoints, maxP = currentConfig->maxPoints;
    int chosen = 0;
    if (r > minP / maxP && !star1->visible()) chosen = 1;
    if (r > ((minP + maxP) * 0.5) / maxP && !star2->visible()) chosen = 2;
    if (r >= 1 && !star3->visible()) chosen = 3;
    return chosen;
}

void PointProgress::onUpdatePoints() {
    takeConfig();
    if (!currentConfig) return;
    const double r = model->level->points / double(currentConfig->maxPoints);
    auto& juggler = pf::Juggler::main();
    // Zero points empties the bar at once, without the delay, the glow or a star.
    if (r == 0) {
        progress->set_prog(0);
        return;
    }
    const int chosen = starFor(r);
    // The glow rises from 1 to 1.2 s and fades by 1.4 s, starting together with the bar's
    // movement.
    if (progress->barHighlight) {
        pf::TweenOptions up;
        up.delay = 1;
        up.transition = "easeInSine";
        juggler.tween(progress->barHighlight, 0.2, std::move(up))->fadeTo(0.4);
        pf::TweenOptions down;
        down.delay = 1.2;
        down.transition = "easeOutSine";
        juggler.tween(progress->barHighlight, 0.2, std::move(down))->fadeTo(0);
    }
    pf::TweenOptions fill;
    fill.delay = 1;
    std::weak_ptr<pf::DisplayObject> weak = weak_from_this();
    // The star is picked at the notice but pops only when the bar starts to move, by which time
    // this object may be gone.
    fill.onStart = [weak, chosen] {
        if (auto self = weak.lock()) static_cast<PointProgress&>(*self).popStar(chosen, false);
    };
    // A quarter of a second for each tenth of the bar: from 0.2 to 0.6 takes 1 s.
    const double time = (r - progress->get_prog()) / 0.1 * 0.25;
    juggler.tween(progress, time, std::move(fill))->animate("prog", &ProgressBar::prog, &ProgressBar::setProg, r);
}

void PointProgress::onUpdatePointsInstant() {
    takeConfig();
    if (!currentConfig) return;
    const double r = model->level->points / double(currentConfig->maxPoints);
    progress->set_prog(r);
    const double minP = currentConfig->minPoints, maxP = currentConfig->maxPoints;
    // Three separate tests instead of starFor, which would give only the highest star; a restored
    // score has to show each one it has passed.
    if (r > minP / maxP && !star1->visible()) popStar(1, true);
    if (r > ((minP + maxP) * 0.5) / maxP && !star2->visible()) popStar(2, true);
    if (r >= 1 && !star3->visible()) popStar(3, true);
}

void PointProgress::popStar(int index, bool instant) {
    auto s = star(index);
    if (!s) return;
    view::retexture(*s, "timer_star_" + std::to_string(index));
    // The star takes the place of the marker at its threshold. Star 3 stands at the bar's end and
    // has none.
    if (index == 1) stopper->setVisible(false);
    if (index == 2) stopper2->setVisible(false);
    s->setVisible(true);
    if (instant) {
        s->setScaleX(1);
        s->setScaleY(1);
        return;
    }
    s->setScaleX(0.1);
    s->setScaleY(0.1);
    pf::TweenOptions grow;
    grow.transition = "easeOutElastic2";
    pf::Juggler::main().tween(s, 1.2, std::move(grow))->scaleTo(1);
    // The burst uses the one shared firework system; a bar off the display must not take it away
    // from the visible gauge that pops in the same frame.
    if (s->stage()) Particles::popAtTarget("ps_firework", *s, 0, 0, 0.02);
}
