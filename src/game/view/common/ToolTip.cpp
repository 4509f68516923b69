#include "game/view/common/ToolTip.h"

#include "engine/model/GameAssets.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Event.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/ui/Scale9Image.h"

Signal3<double, double, std::string> ToolTip::s_show;
Signal0 ToolTip::s_hide;

ToolTip::ToolTip() {
    setVisible(false);
    setTouchable(false);
    bg = GameAssets::scale9Image("tooltipBG", pf::Rectangle(18, 19, 2, 2));
    addChild(bg);
    text = std::make_shared<pf::TextField>(0, 0, "", "font_flat", 15, 0x5A2A0E);
    text->setAlpha(0.9);
    text->setPosition(padding, padding);
    addChild(text);
    s_show.add(this, &ToolTip::onShow);
    s_hide.add(this, &ToolTip::onHide);
}

ToolTip::~ToolTip() {
    s_show.remove(this, &ToolTip::onShow);
    s_hide.remove(this, &ToolTip::onHide);
    listenForDeactivate(false);
    pf::Juggler::main().removeTweens(this);
}

void ToolTip::onShow(double x, double y, std::string message) {
    if (message.empty()) return;
    setPosition(x + 3, y + 3);
    view::setSelfSizedText(*text, message);
    const pf::Rectangle drawn = text->bounds(text.get());
    bg->setSize(drawn.width + 2 * padding, drawn.height + 2 * padding);
    pf::Juggler& clock = pf::Juggler::main();
    clock.removeTweens(this);
    setAlpha(0);
    setScale(0);
    setVisible(true);
    pf::TweenOptions pop;
    pop.transition = "easeOut";
    clock.tween(std::static_pointer_cast<ToolTip>(shared_from_this()), 0.3, std::move(pop))->fadeTo(1).scaleTo(1);
    listenForDeactivate(true);
}

void ToolTip::onHide() {
    pf::Juggler& clock = pf::Juggler::main();
    clock.removeTweens(this);
    pf::TweenOptions fade;
    fade.transition = "easeOut";
    clock.tween(std::static_pointer_cast<ToolTip>(shared_from_this()), 0.15, std::move(fade))->fadeTo(0);
    listenForDeactivate(false);
}

void ToolTip::onDeactivate(pf::Event&) { onHide(); }

void ToolTip::listenForDeactivate(bool on) {
    if (listeningStage_) {
        listeningStage_->removeEventListener(pf::Event::DEACTIVATE, this, &ToolTip::onDeactivate);
        listeningStage_ = nullptr;
    }
    if (!on || !stage()) return;
    listeningStage_ = stage();
    listeningStage_->addEventListener(pf::Event::DEACTIVATE, this, &ToolTip::onDeactivate);
}
