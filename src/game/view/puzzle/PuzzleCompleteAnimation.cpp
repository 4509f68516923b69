/*
 * Plays the completion celebration as a chain of timed steps on a juggler of its own, which the
 * main juggler advances. play starts the flash, the fireworks and the turning rays;
 * animateCheckmark follows after 1 s, brings in the badges and sends off the mascot, and 4 s later
 * wrapItUp shrinks everything away and hands over to popSummaryPopup. The parts are built once and
 * hidden, and the steps set their starting state again, so the same object can be played
 * repeatedly. Delayed calls back into it hold it weakly.
 */
#include "game/view/puzzle/PuzzleCompleteAnimation.h"

#include <numbers>

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/utils/Tools.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/Particles.h"
#include "engine/view/common/PopupManager.h"
#include "game/view/common/ViewTools.h"
#include "game/view/popups/PopupPuzzleComplete.h"
#include "game/view/popups/Popups.h"
#include "game/view/puzzle/BorderFrame.h"
#include "game/view/puzzle/PimboWin.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/particles/ParticleSystem.h"

namespace {
constexpr double kDegToRad = std::numbers::pi / 180.0;

double rotationOf(pf::DisplayObject& o) { return o.rotation(); }
void setRotationOf(pf::DisplayObject& o, double v) { o.setRotation(v); }

struct BoardBox {
    double cx, cy, w, h;
};

// Without a board the box has no size and lies at the puzzle centre, so play still runs, with its
// effects gathered on that point.
BoardBox boardBox(const BoardContext* board) {
    BoardBox box{double(PuzzleLayout::puzzleCenterX), double(PuzzleLayout::puzzleCenterY), 0, 0};
    if (board) {
        box.w = board->boardWidth();
        box.h = board->boardHeight();
    }
    return box;
}
}  // namespace

PuzzleCompleteAnimation::PuzzleCompleteAnimation() : juggler_(std::make_shared<pf::Juggler>()) {
    pf::Juggler::main().add(juggler_);
    const double cx = PuzzleLayout::puzzleCenterX, cy = PuzzleLayout::puzzleCenterY;

    puzzleFrame = std::make_shared<BorderFrame>();
    puzzleFrame->setBlendMode("add");
    puzzleFrame->setAlpha(0);
    puzzleFrame->setVisible(false);
    puzzleFrame->setTouchable(false);
    addChild(puzzleFrame);

    rays = view::centredImage("complete_rays", cx, cy);
    rays->setBlendMode("add");
    rays->setVisible(false);
    rays->setTouchable(false);
    addChild(rays);

    // The mascot shares this clock, so its swing and its jump run in step and purge ends both.
    pimboWin = std::make_shared<PimboWin>(juggler_);
    pimboWin->setScaleX(1.7);
    pimboWin->setScaleY(1.7);
    pimboWin->setPosition(360, 1280);
    pimboWin->setVisible(false);
    pimboWin->setTouchable(false);
    addChild(pimboWin);

    great = view::centredImage("complete_great", cx, cy - 66);
    great->setVisible(false);
    great->setTouchable(false);
    addChild(great);
    job = view::centredImage("complete_job", cx, cy + 60);
    job->setVisible(false);
    job->setTouchable(false);
    addChild(job);

    vee = std::make_shared<pf::Sprite>();
    auto check = GameAssets::image("complete_checkmark");
    vee->addChild(check);
    vee->setPivotX(check->width() / 2);
    vee->setPivotY(check->height() / 2);
    // The mask starts 1 wide, which hides nearly all of the check mark until animateCheckmark
    // widens it.
    veeMask = std::make_shared<pf::Quad>(1, 120);
    vee->setMask(veeMask);
    vee->setVisible(false);
    vee->setTouchable(false);
    addChild(vee);
    setTouchable(false);
}

PuzzleCompleteAnimation::~PuzzleCompleteAnimation() {
    // Purged first, so no pending tween or call is left on the clock. The mascot holds the clock
    // too and may still be on the stage, so the juggler can live on, but the main one no longer
    // advances it.
    juggler_->purge();
    pf::Juggler::main().remove(juggler_.get());
}

// The pending call does not keep the animation alive; if it is gone when the delay ends, the step
// is skipped.
void PuzzleCompleteAnimation::after(double delay, void (PuzzleCompleteAnimation::*step)()) {
    std::weak_ptr<pf::DisplayObject> weak = weak_from_this();
    juggler_->delayCall(delay, [weak, step] {
        if (auto self = weak.lock()) (static_cast<PuzzleCompleteAnimation&>(*self).*step)();
    });
}

void PuzzleCompleteAnimation::setBackTouchable(bool on) {
    if (auto button = backButton_.lock()) button->setTouchable(on);
}

void PuzzleCompleteAnimation::play() {
    // Paired with the call at the end of popSummaryPopup; a chain that breaks off in between
    // leaves the button without taps.
    setBackTouchable(false);
    rotateRays();
    const BoardBox box = boardBox(board_);
    Particles::fireworks("ps_firework", box.cx, box.cy, box.w, box.h, 0.03, 5, 70);

    // A flash left from an earlier play would otherwise hide the frame in the middle of this one.
    juggler_->removeTweens(puzzleFrame);
    // The frame is placed by its top left corner: a 600 by 800 board centred on (360, 534) puts it
    // at (60, 134).
    puzzleFrame->setPosition(box.cx - box.w / 2, box.cy - box.h / 2);
    puzzleFrame->setTo(8, int(box.w), int(box.h), 3);
    puzzleFrame->setVisible(true);
    pf::TweenOptions in;
    in.transition = "easeOutSine";
    juggler_->tween(puzzleFrame, 0.25, std::move(in))->fadeTo(0.15);
    pf::TweenOptions out;
    out.delay = 0.25;
    out.transition = "easeInSine";
    auto frame = puzzleFrame;
    // Hidden after 0.5 s, well before the check mark comes. The callback holds the frame itself
    // and needs nothing else of this object.
    out.onComplete = [frame] { frame->setVisible(false); };
    juggler_->tween(puzzleFrame, 0.25, std::move(out))->fadeTo(0);

    after(1, &PuzzleCompleteAnimation::animateCheckmark);
}

// Each turn starts the next when it completes, so the rays never stop by themselves;
// popSummaryPopup takes the tween off. That also keeps a second play from stacking a second
// rotation on the first.
void PuzzleCompleteAnimation::rotateRays() {
    pf::TweenOptions turn;
    std::weak_ptr<pf::DisplayObject> weak = weak_from_this();
    turn.onComplete = [weak] {
        if (auto self = weak.lock()) static_cast<PuzzleCompleteAnimation&>(*self).rotateRays();
    };
    juggler_->tween(rays, 30, std::move(turn))->animate("rotation", rotationOf, setRotationOf, 720 * kDegToRad);
}

void PuzzleCompleteAnimation::animateCheckmark() {
    const BoardBox box = boardBox(board_);

    rays->setAlpha(0);
    rays->setScaleX(0.1);
    rays->setScaleY(0.1);
    pf::TweenOptions raysIn;
    raysIn.delay = 0.4;
    raysIn.transition = "easeOutElastic2";
    auto r = rays;
    // Shown only once the delay is over, so that the small starting image does not appear early.
    // The job badge does the same.
    raysIn.onStart = [r] { r->setVisible(true); };
    juggler_->tween(rays, 1, std::move(raysIn))->fadeTo(0.2).scaleTo(2);

    great->setVisible(true);
    great->setScaleX(0.1);
    great->setScaleY(0.1);
    pf::TweenOptions greatIn;
    greatIn.transition = "easeOutElastic2";
    // The fade back to 1 matters from the second play on, since wrapItUp leaves the badge at alpha
    // 0.
    juggler_->tween(great, 1, std::move(greatIn))->scaleTo(1.7).fadeTo(1);

    job->setScaleX(0.1);
    job->setScaleY(0.1);
    pf::TweenOptions jobIn;
    jobIn.delay = 0.2;
    jobIn.transition = "easeOutElastic2";
    auto j = job;
    jobIn.onStart = [j] { j->setVisible(true); };
    juggler_->tween(job, 1, std::move(jobIn))->scaleTo(1.7).fadeTo(1);

    // Near the board's bottom-right corner, kept whole inside the screen.
    const pf::Point veeAt = view::insideVisibleArea(*this, box.cx + box.w / 2 - 25, box.cy + box.h / 2 - 40,
                                                    vee->pivotX(), vee->pivotY());
    vee->setPosition(veeAt.x, veeAt.y);
    // wrapItUp left the check mark small and transparent, so its alpha and scale are put back
    // before it is shown.
    vee->setAlpha(1);
    vee->setScaleX(1);
    vee->setScaleY(1);
    vee->setVisible(true);
    veeMask->readjustSize(1, 120);
    // Only the mask's width grows, from 1 to 200 in half a second, so the mark is uncovered
    // sideways as if it were being drawn.
    juggler_->tween(veeMask, 0.5)
        ->animate("width", [](pf::Quad& q) { return q.width(); }, [](pf::Quad& q, double w) { q.readjustSize(w, 120); },
                  200.0);

    animatePimbo();
    after(4, &PuzzleCompleteAnimation::wrapItUp);
}

// The jump is an arc of 2.5 s in two halves. x runs from 80 to 630 and on to 910, while y eases up
// to 1278 and then down to 1460, and the tilt goes from -15 degrees through 0 to 15.
void PuzzleCompleteAnimation::animatePimbo() {
    const double startY = Tools::clampValueByScreenRatio(1280, 960) + 180;
    pimboWin->setPosition(80, startY);
    pimboWin->setAlpha(0);
    pimboWin->setVisible(true);
    pimboWin->animate(0.4);
    pimboWin->setRotation(-15 * kDegToRad);
    // Clears what an earlier jump left on the mascot as a whole. The swing just started by animate
    // sits on the parts and is not touched.
    juggler_->removeTweens(pimboWin);

    juggler_->tween(pimboWin, 1.25)->moveToX(630);
    pf::TweenOptions across;
    across.delay = 1.25;
    juggler_->tween(pimboWin, 1.25, std::move(across))->moveToX(910);
    pf::TweenOptions fade;
    fade.transition = "easeOut";
    juggler_->tween(pimboWin, 0.5, std::move(fade))->fadeTo(1);
    pf::TweenOptions rise;
    rise.transition = "easeOut";
    rise.onStart = [] { view::playSound("sfx_pimboJump"); };
    juggler_->tween(pimboWin, 1.25, std::move(rise))
        ->moveToY(1278)
        .animate("rotation", rotationOf, setRotationOf, 0.0);
    pf::TweenOptions fall;
    fall.delay = 1.25;
    fall.transition = "easeIn";
    auto pimbo = pimboWin;
    // stop makes the mascot transparent and ends its swing, but leaves it where it is in the
    // display tree.
    fall.onComplete = [pimbo] { pimbo->stop(); };
    juggler_->tween(pimboWin, 1.25, std::move(fall))
        ->moveToY(1460)
        .animate("rotation", rotationOf, setRotationOf, 15 * kDegToRad);

    // Read before any tween has moved the mascot, so the bursts go off at its starting point, at x
    // = 80 - 60 = 20.
    Particles::pop("ps_winCoins", pimboWin->x() - 60, pimboWin->y(), 1);
    Particles::pop("ps_winStars", pimboWin->x() - 60, pimboWin->y(), 1);
    // The mascot runs above every screen and popup, and stays there for the rest of the run. It rises
    // from the window's bottom edge with its bursts at its feet, so on a longer screen they show in
    // the strip below the design space too.
    if (pf::Stage* s = stage()) {
        s->addChild(pimboWin);
        s->addBarsCover(pimboWin);
        for (const char* burst : {"ps_winCoins", "ps_winStars"})
            if (auto system = Particles::getParticleSystem(burst)) s->addBarsCover(system);
    }
}

void PuzzleCompleteAnimation::wrapItUp() {
    double delay = 0;
    for (auto* part : {&rays, &great, &job}) {
        pf::TweenOptions shrink;
        shrink.delay = delay;
        shrink.transition = "easeInBack";
        juggler_->tween(*part, 0.4, std::move(shrink))->scaleTo(0.1).fadeTo(0);
        delay += 0.1;
    }
    pf::TweenOptions last;
    // The loop leaves delay at 0.3, so the check mark is the last to go, at 0.3 + 0.4 = 0.7 s, and
    // can carry the call to the popup. With the 1 s and 4 s waits before it, that makes 5.7 s from
    // play.
    last.delay = delay;
    last.transition = "easeInBack";
    std::weak_ptr<pf::DisplayObject> weak = weak_from_this();
    last.onComplete = [weak] {
        if (auto self = weak.lock()) static_cast<PuzzleCompleteAnimation&>(*self).popSummaryPopup();
    };
    juggler_->tween(vee, 0.4, std::move(last))->scaleTo(0.1).fadeTo(0);
}

void PuzzleCompleteAnimation::popSummaryPopup() {
    juggler_->removeTweens(rays);
    if (Popups::PUZZLE_COMPLETE) {
        PopupManager::pop(Popups::PUZZLE_COMPLETE, 3, false, true, false, 3);
    } else {
        Logger::log("The puzzle-complete popup is not built; nothing is shown after the celebration");
    }
    // Reached with or without a popup, so the player can always leave the screen.
    setBackTouchable(true);
}
