/*
 * Keeps the menu's open or closed state in the menu button's toggle and animates the list to
 * match. A click on that button, the back button and a touch outside all end in onMenuClick, which
 * reads the toggle and picks the heights that the clip rectangle and the background move to. The
 * sound button works apart from this: its toggle drives the master volume, its picture and the
 * stored setting together.
 */
#include "game/view/MenuSettings.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/FSButton.h"
#include "engine/view/common/ImageButton.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/SettingsModel.h"
#include "game/view/common/HelpButton.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/audio/SoundPlayer.h"
#include "platform/display/Stage.h"
#include "platform/display/Touch.h"
#include "platform/display/TouchEvent.h"
#include "platform/ui/Scale3Image.h"

#include <cmath>

namespace {

constexpr double kTweenSeconds = 0.3;
// The clip height of the closed list, above its top.
constexpr double kClosedClip = -30;

}  // namespace

MenuSettings::MenuSettings() : model(Model::instance) {
    bg = GameAssets::scale3Image("menu_bg", 36, 2, pf::Scale3Image::VERTICAL);
    bg->setAlpha(0.3);
    activeAreaWidth = int(bg->width());
    bgBaseHeight = int(bg->height());
    bgCenter = int(std::trunc(bg->width() / 2));

    menuBtn = std::make_shared<ImageButton>(bgCenter, 25, GameAssets::texture("menu_open"));
    menuBtn->s_click->add(this, &MenuSettings::onMenuClickEvent);
    // Row pitch: the button's height plus a gap of 3, cut to a whole number; a button 45.5 high
    // gives 48.
    buttonHeight = int(std::trunc(menuBtn->height() + 3));

    container = std::make_shared<pf::Sprite>();
    container->setPosition(25, 70);
    // Height 0 lets nothing of the list show until the menu first opens.
    container->setClipRect(pf::Rectangle(-30, -30, 60, 0));

    backBtn = std::make_shared<ImageButton>(0, 0, GameAssets::texture("menu_back"));
    backBtn->s_click->add(this, &MenuSettings::onBackClick);

    fsBtn = std::make_shared<FSButton>(bgCenter, 25, GameAssets::texture("menu_fs"));
    fsBtn->s_click->add(this, &MenuSettings::onFullScreen);
    addChild(fsBtn);

    if (GameAssets::hasTexture("menu_help")) {
        helpBtn = std::make_shared<HelpButton>(bgCenter - 46, 25, GameAssets::texture("menu_help"));
        helpBtn->setScale(0.98);
        helpBtn->page = "puzzlegroups";
        addChild(helpBtn);
    }

    sfxBtn = std::make_shared<ImageButton>(bgCenter, 73, GameAssets::texture("menu_sound"));
    sfxBtn->s_click->add(this, &MenuSettings::onSfxClick);
    addChild(sfxBtn);

    musicBtn = std::make_shared<ImageButton>(0, 0, GameAssets::texture("menu_music"));
    musicBtn->set_toggled(true);
    musicBtn->s_click->add(this, &MenuSettings::onMusicClick);

    // The stored choice decides the sound button; a player without one starts with the sound on.
    const SettingsModel* settings = model ? model->settings.get() : nullptr;
    sfxBtn->set_toggled(!settings || settings->getItem(SFX_KEY) != SFX_OFF);
    // Setting the toggle is not relied on to raise a click, so the handler is called here to bring
    // volume, picture and stored value into line.
    onSfxClick();
}

MenuSettings::~MenuSettings() {
    // The clip tween's callbacks hold a raw pointer to this menu, so it must leave the juggler
    // before the menu is gone.
    pf::Juggler& clock = pf::Juggler::main();
    clock.removeTweens(container);
    clock.removeTweens(bg);
}

void MenuSettings::onSfxClick() {
    const bool on = sfxBtn->get_toggled();
    pf::SoundPlayer::instance().setMasterVolume(on ? 1 : 0);
    sfxBtn->updateTexture(GameAssets::texture(on ? "menu_sound" : "menu_sound_off"));
    if (model && model->settings) model->settings->setItem(SFX_KEY, on ? SFX_ON : SFX_OFF);
}

void MenuSettings::onMusicClick() {
    musicBtn->updateTexture(GameAssets::texture(musicBtn->get_toggled() ? "menu_music" : "menu_music_off"));
}

void MenuSettings::onFullScreen() {
    if (model && model->player) model->player->fullScreen = true;
}

// backAction runs before the toggle flips, so it must not destroy this menu. The flip closes an
// open menu but would open a closed one.
void MenuSettings::onBackClick() {
    if (backAction) backAction();
    onMenuClick(true);
}

void MenuSettings::onMenuClickEvent() { onMenuClick(false); }

double MenuSettings::clipHeight() const { return container->clipRect() ? container->clipRect()->height : 0; }

// Changes only the height, so the clip's top edge stays put and the list unrolls downwards.
void MenuSettings::setClipHeight(double height) {
    pf::Rectangle clip = container->clipRect().value_or(pf::Rectangle(-30, -30, 60, 0));
    clip.height = height;
    container->setClipRect(clip);
}

void MenuSettings::onMenuClick(bool manualToggle) {
    if (manualToggle) menuBtn->set_toggled(!menuBtn->get_toggled());
    const bool open = menuBtn->get_toggled();
    const int n = int(buttons.size());
    // With 3 buttons and a pitch of 48 the open clip is 3 * 48 + 6 = 150 high and the background 4
    // * 48 + 2 = 194, one row more than the list.
    const double clipTarget = open ? n * buttonHeight + 6 : kClosedClip;
    const double bgTarget = open ? (n + 1) * buttonHeight + 2 : bgBaseHeight;
    view::playSound(open ? "sfx_click" : "sfx_swoosh");
    menuBtn->updateTexture(GameAssets::texture(open ? "menu_close" : "menu_open"));
    if (open) {
        // Offset 0 brings back rows an earlier call may have hidden, to match n, which counts them
        // all.
        rearrangeButtons(0);
        activeAreaHeight = (n + 1) * buttonHeight + 2;
    }

    pf::Juggler& clock = pf::Juggler::main();
    // Without this a quick second click would leave two tweens pulling the same height in opposite
    // directions.
    clock.removeTweens(container);
    clock.removeTweens(bg);
    pf::TweenOptions clipEase;
    clipEase.transition = "easeOutSine";
    MenuSettings* self = this;
    clock.tween(container, kTweenSeconds, std::move(clipEase))
        ->animate("clipHeight", [self](pf::Sprite&) { return self->clipHeight(); },
                  [self](pf::Sprite&, double v) { self->setClipHeight(v); }, clipTarget);
    pf::TweenOptions bgEase;
    bgEase.transition = "easeOutSine";
    clock.tween(bg, kTweenSeconds, std::move(bgEase))
        ->animate("height", [](pf::Scale3Image& o) { return o.height(); },
                  [](pf::Scale3Image& o, double v) { o.setSize(o.width(), v); }, bgTarget);
}

// With offset 1, 3 buttons and a pitch of 48, button 0 is hidden, button 1 moves to y 0 and button
// 2 to y 48.
void MenuSettings::rearrangeButtons(int lobbyButtonOffset) {
    for (int i = 0; i < int(buttons.size()); ++i) {
        buttons[i]->setVisible(i >= lobbyButtonOffset);
        if (i >= lobbyButtonOffset) buttons[i]->setY((i - lobbyButtonOffset) * buttonHeight);
    }
}

// Acts on the first touch that has just begun and ignores moves and releases. A touch inside the
// area does nothing here, so the menu button's own click is not undone by a second flip.
void MenuSettings::settingsBGClick(pf::Event& event) {
    if (!menuBtn->get_toggled()) return;
    const auto* touches = pf::TouchEvent::from(event);
    if (!touches) return;
    const pf::Touch* began = nullptr;
    for (const auto& t : touches->touches()) {
        if (t->phase() == pf::TouchPhase::BEGAN) {
            began = t.get();
            break;
        }
    }
    if (!began) return;
    originXY = localToGlobal(pf::Point(0, 0));
    const bool inside = began->globalX() > originXY.x && began->globalX() < originXY.x + activeAreaWidth &&
                        began->globalY() > originXY.y && began->globalY() < originXY.y + activeAreaHeight;
    if (!inside) onMenuClick(true);
}

void MenuSettings::addButton(const std::shared_ptr<ButtonMechanic>& button) {
    // The size before the push is the new row's index: with a pitch of 48 the third button gets 2
    // * 48 = 96. An open list grows only at the next onMenuClick.
    button->setY(double(buttons.size()) * buttonHeight);
    container->addChild(button);
    buttons.push_back(button);
}
