/*
 * Draws a time bar with three stars and animates the stars' loss and return on the main juggler.
 * Stars 1 and 2 stand left of the bar; star 3 shares the bar's middle with a marker that fades
 * along with it. resetStar takes off whatever tweens a star still has, and the falls call it
 * first, so a new request replaces a pending one.
 */
#include "game/view/puzzle/PuzzleCompletionProgress.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/ProgressBar.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/render/Texture.h"

PuzzleCompletionProgress::PuzzleCompletionProgress() {
    barBG = GameAssets::image("puzzle_progress_bg");
    addChild(barBG);
    auto barTexture = GameAssets::texture("puzzle_progress_bar");
    progress = std::make_shared<ProgressBar>(barTexture);
    progress->setPosition(76, 2);
    progress->set_prog(1);
    addChild(progress);
    star1 = view::centredImage("timer_star_1", 33, 25, 0.9);
    star2 = view::centredImage("timer_star_2", 78, 25, 0.9);
    addChild(star1);
    addChild(star2);
    // With a texture 201 wide this is int(76 + 100.5) - 1 = 175; without a texture it is 75.
    const double markX = int(76 + 0.5 * (barTexture ? barTexture->width() : 0)) - 1;
    stopper = view::centredImage("timer_stopper", markX, 15);
    addChild(stopper);
    star3 = view::centredImage("timer_star_3", markX, 25, 0.9);
    addChild(star3);
}

std::shared_ptr<pf::Image> PuzzleCompletionProgress::star(int index) const {
    return index == 1 ? star1 : index == 2 ? star2 : index == 3 ? star3 : nullptr;
}

// Taking the tweens off also cancels a fall that queueStarFall has set but that has not begun. An
// index outside 1 to 3 does nothing.
void PuzzleCompletionProgress::resetStar(int index) {
    auto s = star(index);
    if (!s) return;
    auto& juggler = pf::Juggler::main();
    juggler.removeTweens(s);
    pf::TweenOptions back;
    back.transition = "easeOutBack";
    juggler.tween(s, 0.4, std::move(back))->scaleTo(0.9).fadeTo(1);
    if (index == 3) {
        pf::TweenOptions mark;
        mark.transition = "easeOut";
        juggler.tween(stopper, 0.4, std::move(mark))->fadeTo(1);
    }
}

void PuzzleCompletionProgress::starFall(int index) {
    auto s = star(index);
    if (!s) return;
    resetStar(index);
    auto& juggler = pf::Juggler::main();
    pf::TweenOptions fall;
    fall.transition = "easeInBackCoarse";
    juggler.tween(s, 0.4, std::move(fall))->scaleTo(0.2).fadeTo(0);
    // Only star 3 has a marker to take away with it.
    if (index == 3) {
        pf::TweenOptions mark;
        mark.transition = "easeOut";
        juggler.tween(stopper, 0.4, std::move(mark))->fadeTo(0);
    }
}

// Star 1 is left out, as it is not one of the stars the timer takes away.
void PuzzleCompletionProgress::resetStars() {
    resetStar(2);
    resetStar(3);
}

// Unlike starFall, the star drops from 25 to 48 while it fades, and keeps its size.
void PuzzleCompletionProgress::queueStarFall(int index, double delay) {
    auto s = star(index);
    if (!s) return;
    resetStar(index);
    pf::TweenOptions drop;
    drop.delay = delay;
    drop.transition = "easeInBack";
    pf::Juggler::main().tween(s, 0.5, std::move(drop))->moveToY(48).fadeTo(0);
}
