/*
 * Drives the tutorial overlay from the model's signals and the player's clicks. A show signal
 * reaches onShow, which fades the overlay in, starts listening to the stage and hands the step's
 * name to applyStep, where the step's row sets the arrow, click area, mascot and text box.
 * Accepted clicks lead to onNext, which asks onShow for the following index, and an index outside
 * the flow leads to onSkip. That method stores the progress, hides the overlay and tells the host.
 */
#include "game/view/Tutorial.h"
#include "game/view/TutorialSteps.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/utils/Tools.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/TutorialModel.h"
#include "game/view/common/HintArrow.h"
#include "game/view/common/PopupButton.h"
#include "game/view/common/ViewTools.h"
#include "game/view/lobby/Pimbo.h"
#include "platform/anim/Juggler.h"
#include "platform/display/NativeMouseEvent.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/runtime/Clock.h"
#include "platform/text/TextField.h"
#include "platform/ui/Scale9Image.h"

#include <cmath>

namespace {

// One shared host that does nothing keeps host_ from ever being null, so onSkip can call it
// without a check.
TutorialHost& nobody() {
    static TutorialHost host;
    return host;
}

}  // namespace

// The model is picked up once, here. It must already exist with its tutorial, or the show and skip
// signals are not connected.
Tutorial::Tutorial() : model(Model::instance), host_(&nobody()) {
    setVisible(false);
    setAlpha(0);
    // Each blocker starts at the full design size. setClickArea later arranges them around the
    // opening: 0 above, 1 to the left, 2 below, 3 to the right.
    for (int i = 0; i < 4; ++i) {
        auto blocker = std::make_shared<pf::Quad>(720, 1280, 0x000000);
        blocker->setAlpha(0.01);
        addChild(blocker);
        clickBlockers.push_back(blocker);
    }
    pimbo = std::make_shared<Pimbo>("pimbo_logo");
    pimbo->setPosition(464, 424);
    pimbo->setScale(0.95);
    pimbo->initEyes(52, 74, 86, 68, false);
    addChild(pimbo);
    textBG = GameAssets::scale9Image("tutorial_text_bg", pf::Rectangle(73, 39, 1, 146));
    addChild(textBG);
    text = std::make_shared<pf::TextField>(0, 0, "", "font_flat", 24, 0x9F3215);
    text->setLeading(-2);
    text->setEnableColorSwitch(true);
    text->setSwitchColorValue(0xE22B27);
    text->setBigTextSize(28);
    text->setTouchable(false);
    addChild(text);
    // The position 200, 200 is provisional for both buttons; setInstructions places them for each
    // step.
    nextBtn = std::make_shared<PopupButton>(200, 200, "OKEY", 110, 54, 30, nullptr, PopupButton::GREEN);
    nextBtn->s_click->add(this, &Tutorial::onNextClick);
    addChild(nextBtn);
    skipBtn = std::make_shared<PopupButton>(200, 200, "SKIP", 110, 54, 30, nullptr, PopupButton::YELLOW);
    skipBtn->s_click->add(this, &Tutorial::onSkipClick);
    addChild(skipBtn);
    hintArrow = std::make_shared<HintArrow>();
    hintArrow->setAlpha(0);
    addChild(hintArrow);
    if (model && model->tutorial) {
        model->tutorial->s_show.add(this, &Tutorial::onShow);
        model->tutorial->s_skip.add(this, &Tutorial::onSkip);
    }
    Tools::dragAll(*this);  // a developer aid, inert in a release build
}

// The stored pointer is compared with Model::instance before it is followed, so a model that has
// since been replaced or cleared is not touched.
Tutorial::~Tutorial() {
    // The model may be gone already when the root view is taken down.
    if (model && model == Model::instance && model->tutorial) {
        model->tutorial->s_show.remove(this, &Tutorial::onShow);
        model->tutorial->s_skip.remove(this, &Tutorial::onSkip);
    }
    // The stage can outlive the overlay and would otherwise go on calling a destroyed listener.
    listenForClicks(false);
    pf::Juggler& clock = pf::Juggler::main();
    clock.removeTweens(this);
    clock.removeTweens(pimbo);
    clock.removeTweens(hintArrow);
}

// The host is not owned: it must stay alive until another one, or nullptr, is set.
void Tutorial::setHost(TutorialHost* host) { host_ = host ? host : &nobody(); }

std::string Tutorial::stepText(const std::string& step) const {
    const TutorialStep* s = findTutorialStep(step);
    if (!s) return "";
    std::string out = s->text;
    // Just the first "{NAME}" is replaced, and the 6 below is its length. Without a player the
    // name is empty.
    const auto at = out.find("{NAME}");
    if (at != std::string::npos) {
        const std::string name = model && model->player ? model->player->name : "";
        // The name is shown as it stands: a "#" in it is a character, not a highlight mark.
        out.replace(at, 6, pf::TextFormat::literal(Tools::upper(name)));
    }
    return out;
}

void Tutorial::onShow(int flowIndex) {
    TutorialModel* tutorial = model ? model->tutorial.get() : nullptr;
    if (!tutorial) return;
    // An index outside the flow ends the tutorial before current changes, so onSkip still sees the
    // last step shown. With 5 steps, onNext at 4 calls onShow(5), and flow[4] is stored as the
    // last tutorial step.
    if (flowIndex < 0 || flowIndex >= int(tutorial->flow.size())) {
        onSkip();
        return;
    }
    what = tutorial->flow[size_t(flowIndex)];
    tutorial->current = flowIndex;
    setVisible(true);
    pf::Juggler& clock = pf::Juggler::main();
    // Drops a fade-out still running from hide(), whose completion would make the overlay
    // invisible again.
    clock.removeTweens(this);
    pf::TweenOptions fadeIn;
    fadeIn.delay = 0.4;
    fadeIn.transition = "easeOutSine";
    // shared_from_this needs the overlay to be owned by a shared_ptr. With the delay, the first
    // step is fully opaque after 0.8 s.
    clock.tween(std::static_pointer_cast<Tutorial>(shared_from_this()), 0.4, std::move(fadeIn))->fadeTo(1);
    listenForClicks(true);
    // Comes last because a "hide" or "skip" step must undo the listening and the fade-in started
    // above; the other way round, a hidden overlay would fade back in and keep hearing clicks.
    applyStep(what);
}

void Tutorial::applyStep(const std::string& step) {
    if (step == "hide") {
        hide();
        return;
    }
    if (step == "skip") {
        onSkip();
        return;
    }
    const TutorialStep* s = findTutorialStep(step);
    // An unknown step is logged and leaves the previous step's arrow, area, mascot and text in
    // place.
    if (!s) {
        Logger::log("[Error] The tutorial has no step \"" + step + "\"");
        return;
    }
    switch (s->arrow) {
        case TutorialStep::Arrow::Unchanged: break;
        case TutorialStep::Arrow::Hidden: setArrow(false); break;
        case TutorialStep::Arrow::Shown: setArrow(true, s->arrowAt.x, s->arrowAt.y); break;
        case TutorialStep::Arrow::Bobbing:
        case TutorialStep::Arrow::BobbingBackward:
            // A start on an arrow that is already bobbing changes nothing. Within the overlay just
            // onSkip stops the bobbing, so it carries on through later steps, even while the arrow
            // is faded out.
            hintArrow->start();
            setArrow(true, s->arrowAt.x, s->arrowAt.y, s->arrow == TutorialStep::Arrow::BobbingBackward);
            break;
    }
    if (s->area.width > 0) setClickArea(s->area.x, s->area.y, s->area.width, s->area.height);
    setPimbo(s->pimbo.x, s->pimbo.y, !s->pimboAtOnce);
    setInstructions(s->next, s->textAt.x, s->textAt.y, stepText(step), s->skip);
}

void Tutorial::onNext() {
    const TutorialModel* tutorial = model ? model->tutorial.get() : nullptr;
    if (tutorial) onShow(tutorial->current + 1);
}

// An accepted click at 3000 ms blocks clicks up to and including 3500; 3501 passes. A refused
// click does not renew the wait. This matters when one tap hits a button that also lies inside the
// click area, since both handlers then run.
bool Tutorial::takeAdvance() {
    const double now = double(pf::getTimer());
    if (lastClickTimestamp > 0 && now - lastClickTimestamp <= CLICK_GUARD_MS) return false;
    lastClickTimestamp = now;
    return true;
}

void Tutorial::onNextClick() {
    if (takeAdvance()) onNext();
}

// Sharing the guard means a skip within 500 ms of an advance is ignored too.
void Tutorial::onSkipClick() {
    if (takeAdvance()) onSkip();
}

void Tutorial::onMouseClick(pf::Event& event) {
    const auto* click = pf::NativeMouseEvent::from(event);
    if (!click) return;
    const pf::Rectangle& vp = click->viewport();
    if (vp.width <= 0 || vp.height <= 0) return;
    // Stage pixels become design coordinates, the units clickArea uses. With a viewport 1440 wide
    // at x 0, a click at 361 gives 180.5, cut to 180.
    const double x = std::trunc(720 * (click->stageX() - vp.x) / vp.width);
    const double y = std::trunc(1280 * (click->stageY() - vp.y) / vp.height);
    // Both edges count as inside: an area at x 100 with width 50 accepts 100 to 150.
    if (x < clickArea.x || y < clickArea.y || x > clickArea.x + clickArea.width ||
        y > clickArea.y + clickArea.height) {
        return;
    }
    if (takeAdvance()) onNext();
}

void Tutorial::onSkip() {
    PlayerModel* player = model ? model->player.get() : nullptr;
    const TutorialModel* tutorial = model ? model->tutorial.get() : nullptr;
    if (player && tutorial) {
        // "end" is stored when current itself lies outside the flow; otherwise the name of the
        // step reached is stored.
        const bool past = tutorial->current < 0 || tutorial->current >= int(tutorial->flow.size());
        player->lastTutorial = past ? "end" : tutorial->flow[size_t(tutorial->current)];
    }
    // showTutorial is read here and cleared on the next line, so a repeated onSkip does not call
    // the host again.
    if (player && player->showTutorial) host_->adjustLogoAfterTutorial();
    if (player) player->showTutorial = false;
    hintArrow->stop();
    hide();
    if (model && model->level && model->level->inTutorial) {
        // Cleared before the host is called, so ending the tutorial a second time does not start
        // the puzzle again.
        model->level->inTutorial = false;
        host_->startAfterTutorial();
    }
}

void Tutorial::hide() {
    // Clicks stop counting at once, while the overlay and its blockers stay visible until the 0.4
    // s fade completes.
    listenForClicks(false);
    pf::Juggler& clock = pf::Juggler::main();
    clock.removeTweens(this);
    pf::TweenOptions fade;
    fade.transition = "easeOutSine";
    // The completion callback holds a weak pointer so that it does not itself keep the overlay
    // alive.
    std::weak_ptr<Tutorial> weak = std::static_pointer_cast<Tutorial>(shared_from_this());
    fade.onComplete = [weak] {
        if (auto self = weak.lock()) self->setVisible(false);
    };
    clock.tween(std::static_pointer_cast<Tutorial>(shared_from_this()), 0.4, std::move(fade))->fadeTo(0);
}

void Tutorial::setPimbo(double x, double y, bool animate) {
    pf::Juggler& clock = pf::Juggler::main();
    // Limited to x and y, so tweens of the mascot's other properties keep running.
    clock.removeTweens(pimbo, {"x", "y"});
    if (!animate) {
        pimbo->setPosition(x, y);
        return;
    }
    pf::TweenOptions move;
    move.transition = "easeOut";
    clock.tween(pimbo, 0.6, std::move(move))->moveTo(x, y);
}

void Tutorial::setInstructions(const std::string& nextLabel, double x, double y, const std::string& content,
                               bool hasSkip) {
    view::setSelfSizedText(*text, content);
    text->setScale(1);
    // Measured in the text's own coordinates, so a scale left by an earlier step does not enter
    // the size.
    const pf::Rectangle drawn = text->bounds(text.get());
    const double w = std::trunc(drawn.width);
    // The framed text: the background from 42 left of and 25 above the text, with the buttons on it.
    const double boxW = w + 72, boxH = drawn.height + 130;
    // It stays inside the part of the screen the player sees: a box past an edge (of the design
    // space, or of a cropped screen) moves in as a whole, and one larger than that part shrinks,
    // text, background and buttons together, as a popup does.
    const double k = view::scaleToFitVisibleArea(*this, boxW, boxH);
    // The box is passed as a centre and half sizes. For text 300 by 100 at (200, 300) and k 1, the
    // box is 372 by 230 with its centre at (344, 390); if nothing moves it, left is 158 and top
    // 275.
    const pf::Point centre = view::insideVisibleArea(*this, x - 42 + k * boxW / 2, y - 25 + k * boxH / 2,
                                                     k * boxW / 2, k * boxH / 2, 0);
    const double left = centre.x - k * boxW / 2, top = centre.y - k * boxH / 2;
    text->setScale(k);
    text->setPosition(left + 42 * k, top + 25 * k);
    textBG->setPosition(left, top);
    textBG->setSize(k * boxW, k * boxH);
    nextBtn->setScale(k);
    skipBtn->setScale(k);
    // The middle of the text less 3, which is where a lone button goes: 158 + 42 + 150 - 3 = 347
    // in the example above.
    const double c = left + k * (42 + w / 2 - 3);
    if (nextLabel.empty()) {
        nextBtn->setVisible(false);
        skipBtn->setX(c);
    } else {
        nextBtn->setVisible(true);
        nextBtn->set_label(nextLabel);
        // Two buttons sit 60 either side of c, here next at 287 and skip at 407, with the distance
        // scaled by k like the box.
        skipBtn->setX(c + 60 * k);
    }
    nextBtn->setX(skipBtn->x() - 120 * k);
    skipBtn->setY(top + k * (25 + boxH - 88));
    nextBtn->setY(skipBtn->y());
    skipBtn->setVisible(hasSkip);
    // Must follow the placement relative to the skip button, which it overrides to centre a lone
    // next button.
    if (!hasSkip) nextBtn->setX(c);
}

// An area at (100, 200) sized 300 by 150 makes the top blocker 200 high and the left one 100 wide,
// and moves the lower one to y 350 and the right one to x 400. The last two keep their full size
// and reach past the design space, so no gap is left at the far edges.
void Tutorial::setClickArea(double x, double y, double width, double height) {
    clickArea = pf::Rectangle(x, y, width, height);
    clickBlockers[0]->setHeight(y);
    clickBlockers[1]->setWidth(x);
    clickBlockers[2]->setY(y + height);
    clickBlockers[3]->setX(x + width);
}

void Tutorial::setArrow(bool show, double x, double y, bool backward) {
    pf::Juggler& clock = pf::Juggler::main();
    // Affects the outer sprite alone; the bobbing tweens belong to the picture inside it and
    // continue.
    clock.removeTweens(hintArrow);
    pf::TweenOptions ease;
    ease.transition = "easeOut";
    if (!show) {
        clock.tween(hintArrow, 0.4, std::move(ease))->fadeTo(0);
        return;
    }
    // Mirroring the outer sprite also turns the bobbing round, so the picture swings to the right
    // on screen.
    hintArrow->setScaleX(backward ? -1 : 1);
    clock.tween(hintArrow, 0.4, std::move(ease))->fadeTo(1).moveTo(x, y);
}

// Unhooking first keeps a single registration although onShow calls this again for each step. An
// overlay that is not on a stage ends up hearing nothing.
void Tutorial::listenForClicks(bool on) {
    if (auto heard = listeningStage_.lock()) {
        heard->removeEventListener(pf::NativeMouseEvent::CLICK, this, &Tutorial::onMouseClick);
    }
    listeningStage_.reset();
    if (!on || !stage()) return;
    listeningStage_ = stage()->weak_from_this();
    stage()->addEventListener(pf::NativeMouseEvent::CLICK, this, &Tutorial::onMouseClick);
}
