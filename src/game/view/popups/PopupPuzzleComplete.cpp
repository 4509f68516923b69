/*
 * Plays the reward sequence of a finished puzzle and then decides where the player goes next.
 * initPopup resets the parts, locks closing and books steps with at: stars one by one, coins, an
 * optional bonus, then finish, which unlocks closing. The figures come from the level model's
 * summary and are read again by later steps, so the summary must stay unchanged until finish.
 * onNextClick marks the next puzzle to be loaded and closes; onClose either queues the level-up
 * popup or asks for the lobby.
 */
#include "game/view/popups/PopupPuzzleComplete.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/PopupConfig.h"
#include "engine/view/common/PopupManager.h"
#include "engine/view/common/ProgressBar.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/LevelData.h"
#include "game/model/data/LevelGroupData.h"
#include "engine/view/common/Particles.h"
#include "game/view/common/ViewTools.h"
#include "game/view/common/LevelBar.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/PopupLevelUp.h"
#include "game/view/popups/Popups.h"
#include "game/view/popups/RateBox.h"
#include "game/view/popups/RewardCounter.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/TextField.h"

#include <numbers>

namespace {
constexpr double kDegree = std::numbers::pi / 180;
}

PopupPuzzleComplete::PopupPuzzleComplete()
    : Popup({.title = "DONE!", .width = 314, .height = 388, .backgroundTexture = "announce_bg", .scale3FirstRegion = 77,
             .scale3SecondRegion = 30}) {
    btn_x->setPosition(288, 25);
    setPivotX(pivotX() - 2);
    setPivotY(pivotY() - 8);
    popScaleAmount = 2.3;
    openSound = "sfx_popupComplete";
    closeSound = "sfx_button_click2";
    if (titleBG) titleBG->setVisible(false);
    if (titleText) titleText->setVisible(false);

    rays = view::centredImage("complete_rays", 154, 95, 1.2);
    rays->setColor(0xFFEAD2);
    rays->setAlpha(0.9);
    // Kept just above the background, behind the stars and counters.
    addChildAt(rays, background ? 1 : 0);
    sparkleParticles = Particles::getParticleSystem("ps_starsSparkle");
    // Falls back to a new system when Particles has none to give; that may fail too, hence the
    // null checks wherever it is used.
    if (!sparkleParticles) sparkleParticles = view::particleSystem("ps_starsSparkle");
    if (sparkleParticles) {
        sparkleParticles->setEmitterPosition(157, 100);
        addChild(sparkleParticles);
    }
    starBG = GameAssets::image("popup_complete_starBG");
    starBG->setPosition(9, 21);
    addChild(starBG);
    levelBar = std::make_shared<LevelBar>();
    levelBar->setPosition(87, 162);
    levelBar->bg->setTexture(GameAssets::texture("levelBarBg_game"));
    // Takes on the new texture's size, and would undo the width change below if it came after it.
    levelBar->bg->readjustSize();
    levelBar->bg->setWidth(levelBar->bg->width() - 3);
    levelBar->bar->setPosition(levelBar->bar->x() - 0.5, levelBar->bar->y() - 2);
    addChild(levelBar);

    coinCounter = std::make_shared<RewardCounter>("popup_complete_coinCounter", 86, 46, 16, 7);
    coinCounter->setPosition(154, 252);
    coinsIcon = view::centredImage("coin_bonus", -28, 6);
    // As children of the counter, the icon and the claimed text move and fade with it.
    coinCounter->addChild(coinsIcon);
    onlyOnceReward_text = view::text(100, 80, "ALREADY\nCLAIMED!", "font_flat", 16, 0xFED384);
    onlyOnceReward_text->setLeading(-8);
    onlyOnceReward_text->alignPivot();
    onlyOnceReward_text->setPosition(0, 6);
    coinCounter->addChild(onlyOnceReward_text);
    addChild(coinCounter);
    bonusCounter = std::make_shared<RewardCounter>("popup_complete_bonus", 44, 38, 1, 8);
    bonusCounter->setPosition(227, 252);
    addChild(bonusCounter);

    const double starX[3] = {72, 155, 238}, starY[3] = {107, 72, 108};
    // The pictures are numbered from 1, so stars[0] is popup_complete_star1.
    for (int i = 0; i < 3; ++i) {
        stars[i] = view::centredImage("popup_complete_star" + std::to_string(i + 1), starX[i], starY[i]);
        addChild(stars[i]);
    }
    nextBtn = std::make_shared<PopupButton>(154, 331, "Next", 130, 66, 38, nullptr, PopupButton::PINK);
    nextBtn->setScale(1.05);
    nextBtn->enableOverScale = false;
    nextBtn->s_click->add(this, &PopupPuzzleComplete::onNextClick);
    addChild(nextBtn);
    shareBtn = std::make_shared<PopupButton>(92, 331, "SHARE", 130, 66, 34, nullptr, PopupButton::BLUE);
    shareBG = GameAssets::image("announce_bg");
    shareBG->readjustSize(170, 76);
    rateBox = std::make_shared<RateBox>();
    rateBox->setPosition(76, 397);
    // The close button stays above the rest.
    addChild(btn_x);

    timeline_ = std::make_shared<pf::Token>();
    if (Model::instance && Model::instance->level) {
        Model::instance->level->s_puzzle_started.add(this, &PopupPuzzleComplete::onPuzzleStarted);
    }
}

PopupPuzzleComplete::~PopupPuzzleComplete() {
    pf::Juggler::main().removeTweens(timeline_);
    // The model may be gone already; then there is nothing to unsubscribe from.
    if (Model::instance && Model::instance->level) {
        Model::instance->level->s_puzzle_started.remove(this, &PopupPuzzleComplete::onPuzzleStarted);
    }
}

// Runs fn once after t seconds, as the end of a zero-length tween on timeline_; removing that
// token's tweens cancels every step still waiting. Callers capture the popup weakly in fn, so a
// waiting step does not keep it alive.
void PopupPuzzleComplete::at(double t, std::function<void()> fn) {
    pf::TweenOptions options;
    options.delay = t;
    options.onComplete = std::move(fn);
    pf::Juggler::main().tween(timeline_, 0, std::move(options));
}

void PopupPuzzleComplete::onPuzzleStarted() { levelBar->update(); }

void PopupPuzzleComplete::initPopup() {
    Popup::initPopup();
    Model* model = Model::instance;
    if (!model || !model->level || !model->player) return;
    LevelModel& level = *model->level;
    const SummaryModel& summary = level.summary;
    const LevelData* puzzle = level.current.get();
    if (puzzle) model->player->lastLevelCompletedInSession = puzzle->id;

    pf::Juggler& clock = pf::Juggler::main();
    // Steps of an earlier showing must not run into this one.
    clock.removeTweens(timeline_);
    nextBtn->startAnimation();
    clock.removeTweens(rateBox);
    rateBox->reset();
    // Start of the drop; finish moves it 100 units down to 393.
    rateBox->setY(293);
    set_allowClose(false);
    btn_x->setAlpha(0);
    if (sparkleParticles) sparkleParticles->stop(true);
    view::spin(rays, 3, 30);

    for (auto& star : stars) star->setVisible(false);
    // Such puzzles show no coin counter, and the bonus takes the middle at 156 instead of 227.
    // With no current puzzle the result is false.
    const bool extraOrFree = puzzle && ((puzzle->group && puzzle->group->isExtra) || puzzle->isFree);
    // Undoes the slide to 118 that a bonus caused on an earlier showing.
    coinCounter->setX(154);
    coinCounter->setVisible(!extraOrFree);
    bonusCounter->setX(extraOrFree ? 156 : 227);
    starBG->setY(21);
    stars[0]->setY(107);
    stars[1]->setY(72);
    stars[2]->setY(108);
    coinCounter->setY(252);
    bonusCounter->setY(252);
    rays->setY(95);
    bonusCounter->setVisible(false);
    // The icon and its counter start transparent; showCoinsReward fades them in.
    coinsIcon->setAlpha(0);
    coinCounter->setAlpha(0);
    clock.removeTweens(coinCounter);
    clock.removeTweens(bonusCounter);
    coinCounter->set_value(0);
    bonusCounter->set_value(0);
    // Zero coins swap the icon for the claimed text, so exactly one of the two is switched on.
    onlyOnceReward_text->setVisible(summary.rewardCoins == 0);
    coinsIcon->setVisible(summary.rewardCoins != 0);

    // Delays count from now, not from the step before. Three stars with XP and a bonus run at 0.8,
    // 1.2 and 1.6, coins at 2.6, bonus at 3.6, finish at 4.0; without XP and bonus, coins come at
    // 2.0 and finish at 2.4.
    double t = 0.8;
    std::weak_ptr<PopupPuzzleComplete> weak = std::static_pointer_cast<PopupPuzzleComplete>(shared_from_this());
    // Turns a member function into a step that does nothing once the popup is gone.
    auto run = [weak](void (PopupPuzzleComplete::*step)()) {
        return [weak, step] {
            if (auto self = weak.lock()) ((*self).*step)();
        };
    };
    at(t, [weak] {
        auto self = weak.lock();
        if (self && self->sparkleParticles) self->sparkleParticles->start(-1);
    });
    // A missing puzzle counts as granting XP.
    const bool grantsXP = !puzzle || puzzle->grantsXP;
    levelBar->setVisible(grantsXP);
    // There are three star pictures, so a larger reward still shows only three.
    for (int i = 0; i < summary.rewardStars && i < 3; ++i) {
        at(t, [weak, i] {
            if (auto self = weak.lock()) {
                view::playSound("sfx_star" + std::to_string(i + 1));
                self->popStar(i);
            }
        });
        t += 0.4;
    }
    if (grantsXP) t += 0.6;
    at(t, run(&PopupPuzzleComplete::showCoinsReward));
    if (summary.bonusCoins > 0) {
        t += 1;
        at(t, run(&PopupPuzzleComplete::animateBonusCoins));
    }
    at(t + 0.4, run(&PopupPuzzleComplete::finish));
}

void PopupPuzzleComplete::popStar(int index) {
    Model* model = Model::instance;
    auto& star = stars[index];
    star->setVisible(true);
    star->setAlpha(0);
    star->setScale(1.6);
    star->setRotation(-2 * kDegree);
    pf::Juggler& clock = pf::Juggler::main();
    // Keeps tweens of an earlier showing from pulling against the new ones.
    clock.removeTweens(star);
    pf::TweenOptions fade, sx, rest;
    fade.transition = "easeOutSine";
    sx.transition = rest.transition = "easeOutBounce";
    // The height starts 0.02 s after the width, so the star wobbles as it lands; the two scales
    // need separate tweens for this.
    rest.delay = 0.02;
    clock.tween(star, 0.15, std::move(fade))->fadeTo(1);
    clock.tween(star, 0.5, std::move(sx))->animate("scaleX", &pf::DisplayObject::scaleX, &pf::DisplayObject::setScaleX, 1);
    clock.tween(star, 0.5, std::move(rest))
        ->animate("scaleY", &pf::DisplayObject::scaleY, &pf::DisplayObject::setScaleY, 1)
        .rotateTo(0);
    if (model && model->player) {
        // The total is taken to hold this reward already, so it is taken off and given back star
        // by star: a total of 50 with 3 rewarded gives 48, 49 and 50.
        const int xp = model->player->get_stars() - model->level->summary.rewardStars + index + 1;
        levelBar->update(true, xp, 0.25);
    }
    Particles::popAtTarget("ps_roundStarsBurst", *star, 0, 0, 0.03);
}

void PopupPuzzleComplete::showCoinsReward() {
    pf::Juggler& clock = pf::Juggler::main();
    coinsIcon->setScale(0.2);
    coinsIcon->setAlpha(0);
    pf::TweenOptions grow;
    grow.transition = "easeOutBack";
    clock.tween(coinsIcon, 0.4, std::move(grow))->scaleTo(0.75).fadeTo(1);
    Particles::popAtTarget("ps_pop", *coinsIcon);
    const int coins = Model::instance ? Model::instance->level->summary.rewardCoins : 0;
    coinCounter->animateToValue(coins, -1, true);
    pf::TweenOptions fade;
    fade.transition = "easeOut";
    clock.tween(coinCounter, 0.3, std::move(fade))->fadeTo(1);
}

void PopupPuzzleComplete::animateBonusCoins() {
    pf::Juggler& clock = pf::Juggler::main();
    const int bonus = Model::instance ? Model::instance->level->summary.bonusCoins : 0;
    bonusCounter->setVisible(true);
    // Starts at nothing, so the badge does not flash up at full size before it grows.
    bonusCounter->setScale(0);
    bonusCounter->animateToValue(bonus, 0, true);
    pf::TweenOptions grow;
    grow.transition = "easeOutBack";
    clock.tween(bonusCounter, 0.4, std::move(grow))->scaleTo(1);
    pf::TweenOptions slide;
    slide.transition = "easeOutSine";
    slide.delay = 0.1;
    // Moves the coins from 154 to 118 to make room for the bonus at 227; on extra or free puzzles
    // the counter is hidden and the move does not show.
    clock.tween(coinCounter, 0.3, std::move(slide))->moveToX(118);
}

void PopupPuzzleComplete::finish() {
    set_allowClose(true);
    pf::TweenOptions drop;
    drop.transition = "easeOutElastic3";
    pf::Juggler::main().tween(rateBox, 1, std::move(drop))->moveToY(393);
}

void PopupPuzzleComplete::onNextClick() {
    // Checked before the flag is set, so a click during the rewards leaves no mark.
    if (!get_allowClose()) return;
    // Closing through onClose alone leaves this flag as it was.
    if (Model::instance && Model::instance->level) Model::instance->level->loadNextOnExitToLobby = true;
    onClose();
}

void PopupPuzzleComplete::onClose() {
    if (!get_allowClose()) return;
    Model* model = Model::instance;
    if (model && model->level) model->level->puzzleComplete = true;
    view::stopSpin(rays);
    nextBtn->stopAnimation();
    const bool levelUp = model && model->level && model->level->summary.levelUpLevel > 0;
    if (levelUp && Popups::LEVEL_UP) {
        // Queued before this popup closes, so it is already waiting by then. It asks for the lobby
        // itself when it closes, which is why the call below is left out for a level-up.
        PopupManager::queue(Popups::LEVEL_UP, PopupConfig::POP_DROP_FROM_TOP, false, true,
                            PopupConfig::EXIT_RISE_FROM_BOTTOM);
    }
    Popup::onClose();
    if (sparkleParticles) sparkleParticles->stop();
    if (!levelUp && model) {
        // The popup may be gone when this runs, so it captures nothing and looks up the model
        // anew.
        pf::Juggler::main().delayCall(0.1, [] {
            if (Model::instance) Model::instance->go_to_lobby.dispatch();
        });
    }
    // Any finished puzzle switches the tutorial off once this popup closes.
    if (model && model->player) model->player->showTutorial = false;
}
