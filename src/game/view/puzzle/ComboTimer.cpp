/*
 * Runs a visible countdown ring whose end clears the level's isCombo flag. A start cancels what is
 * still running, fills the ring, fades the timer in and tweens prog to 0 over comboTime. The
 * timeout then fades and shrinks it away, so the next start has to bring back both alpha and
 * scale.
 */
#include "game/view/puzzle/ComboTimer.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/CircularProgressMask.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/render/Texture.h"

ComboTimer::ComboTimer() {
    bg = view::centredImage("comboTimer_bg", 0, 0);
    addChild(bg);
    auto texture = GameAssets::texture("comboTimer_bar");
    timer = std::make_shared<CircularProgressMask>(texture, true);
    if (texture) timer->setPivotX(texture->width() / 4);
    timer->set_prog(0.8);
    addChild(timer);
    // Invisible until the first start; the scale is still 1 here and drops to 0 only after a
    // timeout.
    setAlpha(0);
}

ComboTimer::~ComboTimer() { pf::Juggler::main().removeTweens(timer); }

void ComboTimer::onStartComboTimer() {
    auto& juggler = pf::Juggler::main();
    // A hide still running from the last timeout would work against the new show, and an old
    // countdown would end the new window early, so both targets are cleared.
    juggler.removeTweens(this);
    juggler.removeTweens(timer);
    timer->set_prog(1);
    pf::TweenOptions show;
    show.transition = "easeOut";
    // The juggler is handed a shared pointer to this object, so the timer must already be owned by
    // a shared_ptr when a countdown starts.
    juggler.tween(std::static_pointer_cast<ComboTimer>(shared_from_this()), 0.4, std::move(show))->fadeTo(1).scaleTo(1);
    // Without a model or level the length is 0.
    const double time = Model::instance && Model::instance->level ? Model::instance->level->comboTime : 0;
    pf::TweenOptions run;
    std::weak_ptr<pf::DisplayObject> weak = weak_from_this();
    run.onComplete = [weak] {
        if (auto self = weak.lock()) static_cast<ComboTimer&>(*self).onTimeout();
    };
    juggler.tween(timer, time, std::move(run))
        ->animate("prog", &CircularProgressMask::prog, &CircularProgressMask::setProg, 0.0);
}

void ComboTimer::onTimeout() {
    if (Model::instance && Model::instance->level) Model::instance->level->isCombo = false;
    pf::TweenOptions hide;
    hide.transition = "easeOut";
    pf::Juggler::main()
        .tween(std::static_pointer_cast<ComboTimer>(shared_from_this()), 0.3, std::move(hide))
        ->fadeTo(0)
        .scaleTo(0);
}
