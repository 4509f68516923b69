/*
 * Shows the running puzzle's points as a filling ring with three marks and three stars. The
 * constructor builds the parts and subscribes to the level's points signal. A reset is needed
 * before each round, because it hides the stars and turns the marks to the current thresholds.
 * Each points notice then compares the filled share with those thresholds, starts a delayed fill
 * and passes the chosen star to popStar. A star's visibility doubles as the record that it was
 * earned, so the reset and the notices depend on the same flags.
 */
#include "game/view/puzzle/GameScore.h"

#include <numbers>
#include <string>

#include "engine/model/GameAssets.h"
#include "engine/view/common/CircularProgressMask.h"
#include "engine/view/common/Particles.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/data/LevelData.h"
#include "game/model/data/PuzzleConfigData.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/render/Texture.h"

namespace {
constexpr double kMarkRadius = 32;
constexpr double kStarRadius = 31;
constexpr double kDegToRad = std::numbers::pi / 180.0;

// Gives null while there is no model, level or current puzzle. Callers must test for that, and for
// a maximum above zero, before they divide by it.
const PuzzleConfigData* runningConfig(Model* model) {
    if (!model || !model->level || !model->level->current) return nullptr;
    return model->level->current->get_config();
}
}  // namespace

GameScore::GameScore() : model(Model::instance) {
    setTouchable(false);
    addChild(view::centredImage("scoreBarBG", 0, 0));
    for (auto& stopper : stoppers) {
        stopper = GameAssets::image("timer_stopper");
        stopper->setScaleX(0.8);
        stopper->setScaleY(0.24);
        // The pivot is the gauge's centre, so a turn of the mark walks it round the ring.
        stopper->setPivotX(stopper->width() / 0.8 / 2);
        stopper->setPivotY(stopper->height() / 0.24 / 2 + kMarkRadius / 0.24);
        addChild(stopper);
    }
    auto texture = GameAssets::texture("scoreBarNew");
    progress = std::make_shared<CircularProgressMask>(texture, true);
    if (texture) progress->setPivotX(texture->width() / 4);
    addChild(progress);
    for (int i = 0; i < 3; ++i) {
        auto holder = std::make_shared<pf::Sprite>();
        // The star sits at the holder's origin and the pivot lies 31 below it, so turning the
        // holder carries the star round the ring.
        holder->setPivotY(kStarRadius);
        auto star = view::centredImage("timer_star_" + std::to_string(i + 1), 0, 0, 0.5);
        holder->addChild(star);
        addChild(holder);
        starContainers[size_t(i)] = holder;
        stars[size_t(i)] = star;
    }
    if (model && model->level) model->level->s_updatePoints.add(this, &GameScore::onUpdatePoints);
}

GameScore::~GameScore() {
    // The stored pointer is followed only while it is still the current model; one that has been
    // replaced may already be gone.
    if (Model::instance == model && model && model->level) model->level->s_updatePoints.remove(this, &GameScore::onUpdatePoints);
}

void GameScore::reset() {
    for (auto& star : stars) star->setVisible(false);
    const PuzzleConfigData* config = runningConfig(model);
    if (!config || config->maxPoints <= 0) return;
    const double maxPoints = config->maxPoints;
    // With a minimum of 40 and a maximum of 100 the marks stand at 144 and 252 degrees. The third
    // mark and star are not turned, which leaves them at the top, where the ring closes.
    const double angles[2] = {360.0 * config->minPoints / maxPoints,
                              360.0 * ((config->minPoints + config->maxPoints) / 2.0) / maxPoints};
    for (size_t i = 0; i < 2; ++i) {
        stoppers[i]->setRotation(angles[i] * kDegToRad);
        starContainers[i]->setRotation(angles[i] * kDegToRad);
        // Turning the star back by its holder's angle keeps it upright wherever it stands on the
        // ring.
        stars[i]->setRotation(-angles[i] * kDegToRad);
    }
}

void GameScore::onUpdatePoints() {
    const PuzzleConfigData* config = runningConfig(model);
    if (!config || config->maxPoints <= 0) return;
    const double maxPoints = config->maxPoints;
    const double ratio = model->level->points / maxPoints;
    auto& juggler = pf::Juggler::main();
    // An empty score clears the ring at once, without the delayed tween.
    if (ratio == 0) {
        progress->set_prog(0);
        return;
    }
    // Later tests overwrite earlier ones, so one notice pops at most one star. With marks at 40
    // and 70 of 100, a first jump to 75 gives star 2. The first two marks must be exceeded, while
    // the last counts when it is just reached.
    int star = 0;
    if (ratio > config->minPoints / maxPoints && !stars[0]->visible()) star = 1;
    if (ratio > ((config->minPoints + config->maxPoints) / 2.0) / maxPoints && !stars[1]->visible()) star = 2;
    if (ratio >= 1 && !stars[2]->visible()) star = 3;
    pf::TweenOptions options;
    options.delay = 1;
    options.transition = "easeOutSine";
    // The start callback runs a second later, when the gauge may be gone, so it holds a weak
    // reference and does nothing if that has expired.
    std::weak_ptr<pf::DisplayObject> weak = weak_from_this();
    options.onStart = [weak, star] {
        if (auto self = weak.lock()) static_cast<GameScore&>(*self).popStar(star);
    };
    juggler.tween(progress, 1, std::move(options))
        ->animate("prog", &CircularProgressMask::prog, &CircularProgressMask::setProg, ratio);
}

void GameScore::popStar(int starIndex) {
    if (starIndex < 1 || starIndex > 3) return;
    auto& star = stars[size_t(starIndex - 1)];
    star->setVisible(true);
    star->setScaleX(0.1);
    star->setScaleY(0.1);
    pf::TweenOptions options;
    options.transition = "easeOutElastic2";
    pf::Juggler::main().tween(star, 1.2, std::move(options))->scaleTo(0.5);
    // The shared burst belongs to the visible gauge; a gauge off the display leaves it alone.
    if (star->stage()) Particles::popAtTarget("ps_firework", *star, 0, 0, 0.005);
}
