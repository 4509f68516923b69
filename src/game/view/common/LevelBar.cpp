/*
 * Shows the player's level on a star beside a bar of progress within that level. The constructor
 * builds the parts and calls update, which reads the player model, or a given amount of
 * experience, and either sets the bar directly or animates it. The last level shown is remembered
 * so that an animated update can tell when to pop the star and number.
 */
#include "game/view/common/LevelBar.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/ProgressBar.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "engine/view/common/Particles.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>

LevelBar::LevelBar() {
    bg = GameAssets::image("levelBarBg");
    addChild(bg);
    bar = std::make_shared<ProgressBar>(GameAssets::texture("levelBar"));
    bar->setPosition(3, 6);
    bar->setBarTip("bar_tip");
    bar->set_prog(1);
    addChild(bar);
    star = view::centredImage("big_star", 125, 20.5, 1.1);
    addChild(star);
    text = view::text(32, 32, "1", "font_silver", 29, 0xffffff, true);
    // Centres the pivot so that the number grows around its middle when it pops.
    text->alignPivot();
    text->setPosition(124.5, 22);
    addChild(text);
    update();
    ps = view::particleSystem("ps_pop");
    if (ps) {
        ps->setEmitterPosition(star->x(), star->y());
        ps->setSpeed(ps->config().speed - 30, ps->config().speedVariance);
        addChild(ps);
    }
}

void LevelBar::update(bool animate, int64_t xp, double time) {
    PlayerModel* player = Model::instance ? Model::instance->player.get() : nullptr;
    if (!player) return;
    // A positive xp shows the level for that amount; zero or less falls back to the player's
    // current state.
    const int level = xp > 0 ? player->getLevelForXP(xp) : player->getCurrentLevel();
    text->setX(level == 1 ? 124 : 124.5);
    text->setText(std::to_string(level));
    double progress = xp > 0 ? player->getLevelProgressForXP(xp) : player->getCurrentLevelXPProgress();
    // A progress that is not finite, as a division by zero would give, shows as a full bar.
    if (!std::isfinite(progress)) progress = 1;
    progress = std::clamp(progress, 0.0, 1.0);
    pf::Juggler& clock = pf::Juggler::main();
    if (animate) {
        clock.removeTweens(bar, {"prog"});
        clock.tween(bar, time)->animate("prog", &ProgressBar::prog, &ProgressBar::setProg, progress);
        // Any change of level triggers the pop, downward as well.
        if (level != lastLevel) {
            clock.removeTweens(star);
            clock.removeTweens(text);
            pf::TweenOptions upStar, backStar, upText, backText;
            upStar.transition = upText.transition = "easeInSine";
            backStar.transition = backText.transition = "easeOutBack";
            // The return waits out the 0.1 s growth: the star goes to 1.8 and is back at 1.1 after
            // 0.4 s.
            backStar.delay = backText.delay = 0.1;
            clock.tween(star, 0.1, std::move(upStar))->scaleTo(1.8);
            clock.tween(star, 0.3, std::move(backStar))->scaleTo(1.1);
            clock.tween(text, 0.1, std::move(upText))->scaleTo(2.1);
            clock.tween(text, 0.3, std::move(backText))->scaleTo(1);
            if (ps) ps->start(0.01);
        }
    } else {
        // A bar animation still running would otherwise overwrite the value set next.
        clock.removeTweens(bar, {"prog"});
        bar->set_prog(progress);
    }
    // Stored in both modes, so the next animated update compares with the level on display.
    lastLevel = level;
}
