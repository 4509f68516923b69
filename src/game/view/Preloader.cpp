/*
 * Shows one of three faces on the same backdrop: the splash with its bar, the login choice or the
 * merge question. The show methods switch between them by visibility, turning each picture on
 * together with its hit boxes. A touch on a box brings the splash back, starts a timed bar and
 * passes the choice to the model. The progress slot, the bar's tween and the font registration lie
 * outside the display list, so dispose has to let go of them itself.
 */
#include "game/view/Preloader.h"

#include "engine/model/GameAssets.h"
#include "engine/utils/Tools.h"
#include "engine/view/common/ProgressBar.h"
#include "game/model/Model.h"
#include "game/view/Game.h"
#include "game/view/common/ViewTools.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>

namespace {
// Centres the box on (x, y): 530 by 110 at (360, 277) covers x 95 to 625 and y 222 to 332. It
// starts hidden and takes touches only once a show method has made it visible.
std::shared_ptr<pf::Quad> hitBox(double w, double h, double x, double y) {
    auto q = std::make_shared<pf::Quad>(w, h);
    q->setAlpha(0.01);
    q->alignPivot();
    q->setPosition(x, y);
    q->setVisible(false);
    return q;
}
}  // namespace

Preloader::Preloader() {
    // Pivot and position are the same point, so the scale grows the splash around (360, 640): the
    // bar's y of 879 lands at 640 + 239 * 1.15 = 914.85.
    setPivotX(360);
    setPivotY(640);
    setPosition(360, 640);
    setScale(1.15);
    tex_bar = GameAssets::texture("preloaderBar");
    tex_preloader = GameAssets::texture("preloader");

    img_bg = std::make_shared<pf::Image>(Game::game_bg_tex ? Game::game_bg_tex : GameAssets::texture("bg"));
    img_bg->alignPivot();
    img_bg->setPosition(360, 640);
    img_bg->setScale(1.8);
    addChild(img_bg);
    preloaderImg = std::make_shared<pf::Image>(tex_preloader);
    preloaderImg->alignPivot();
    preloaderImg->setPosition(360, 640);
    preloaderImg->setScale(1.12);
    Tools::roundAll(*preloaderImg);
    addChild(preloaderImg);
    loadingBar = std::make_shared<ProgressBar>(tex_bar);
    loadingBar->setPosition(237, 879);
    loadingBar->setScale(1.4);
    loadingBar->set_prog(1);
    addChild(loadingBar);
    loadingText = view::text(300, 48, "LOADING...", "font_preloader", 32);
    loadingText->alignPivot();
    loadingText->setPosition(370, 900);
    loadingText->setScale(1.4);
    addChild(loadingText);

    loginOptions = view::centredImage("login", 360, 342);
    loginOptions->setVisible(false);
    addChild(loginOptions);
    fbLoginHitBox = hitBox(530, 110, 360, 277);
    googleLoginHitBox = hitBox(530, 110, 640, 412);
    guestLoginHitBox = hitBox(370, 120, 640, 565);
    addChild(fbLoginHitBox);
    // On iOS the box is built but kept off the display, so the code that shows or tests it needs
    // no null check.
    if (!Model::isIOS) addChild(googleLoginHitBox);
    addChild(guestLoginHitBox);
    guestMerge = view::centredImage("merge", 638, 342);
    guestMerge->setVisible(false);
    addChild(guestMerge);
    mergeHitBox = hitBox(364, 134, 640, 370);
    dontMergeHitBox = hitBox(364, 134, 640, 523);
    addChild(mergeHitBox);
    addChild(dontMergeHitBox);
    for (const auto& box : {fbLoginHitBox, googleLoginHitBox, guestLoginHitBox}) {
        box->addEventListener(pf::TouchEvent::TOUCH, [this](pf::Event& e) { onLoginButtonTouch(e); });
    }
    for (const auto& box : {mergeHitBox, dontMergeHitBox}) {
        box->addEventListener(pf::TouchEvent::TOUCH, [this](pf::Event& e) { onMergeButtonTouch(e); });
    }
}

Preloader::~Preloader() {
    // Ends the subscription when dispose has not run; after dispose the slot is already null.
    if (progressSlot) progressSlot->dispose();
}

void Preloader::loadingProgress(double ratio) {
    loadingBar->set_prog(ratio);
    // Rounding down keeps 100% for a finished load: 0.996 shows 99%, and a ratio over 1 is capped
    // at 100.
    const int n = std::min(100, static_cast<int>(std::floor(ratio * 100)));
    loadingText->setText(std::to_string(n) + "%");
}

void Preloader::showHideLoginOptions(bool show) {
    preloaderImg->setVisible(!show);
    loadingBar->setVisible(!show);
    loadingText->setVisible(!show);
    loginOptions->setVisible(show);
    fbLoginHitBox->setVisible(show);
    googleLoginHitBox->setVisible(show);
    guestLoginHitBox->setVisible(show);
}

// Hides the login picture and boxes for either value, so showMerge(false) leads back to the plain
// splash.
void Preloader::showMerge(bool show) {
    preloaderImg->setVisible(!show);
    loadingBar->setVisible(!show);
    loadingText->setVisible(!show);
    loginOptions->setVisible(false);
    fbLoginHitBox->setVisible(false);
    googleLoginHitBox->setVisible(false);
    guestLoginHitBox->setVisible(false);
    guestMerge->setVisible(show);
    mergeHitBox->setVisible(show);
    dontMergeHitBox->setVisible(show);
}

void Preloader::connecting() {
    pf::Juggler::main().removeTweens(loadingBar);
    loadingBar->set_prog(0);
    loadingText->setText("CONNECTING...");
    loadingText->setFontSize(26);
    // The bar fills by the clock over 16 seconds and does not measure how far the login has come.
    pf::Juggler::main().tween(loadingBar, 16)->animate("prog", &ProgressBar::prog, &ProgressBar::setProg, 1);
}

void Preloader::onLoginButtonTouch(pf::Event& event) {
    auto* touch = dynamic_cast<pf::TouchEvent*>(&event);
    if (!touch) return;
    int type = 0;
    if (touch->getTouch(fbLoginHitBox.get(), pf::TouchPhase::BEGAN)) type = 1;
    else if (touch->getTouch(googleLoginHitBox.get(), pf::TouchPhase::BEGAN)) type = 2;
    else if (touch->getTouch(guestLoginHitBox.get(), pf::TouchPhase::BEGAN)) type = 3;
    if (type == 0) return;
    // The boxes are hidden before the model is called, so a second touch cannot send another
    // login.
    showHideLoginOptions(false);
    connecting();
    if (Model::instance) Model::instance->login(type);
}

void Preloader::onMergeButtonTouch(pf::Event& event) {
    auto* touch = dynamic_cast<pf::TouchEvent*>(&event);
    if (!touch) return;
    std::string answer;
    if (touch->getTouch(mergeHitBox.get(), pf::TouchPhase::BEGAN)) answer = "yes";
    else if (touch->getTouch(dontMergeHitBox.get(), pf::TouchPhase::BEGAN)) answer = "no";
    // Moves, releases and touches off both boxes end here.
    if (answer.empty()) return;
    showMerge(false);
    connecting();
    if (Model::instance) Model::instance->mergeAccounts(answer);
}

void Preloader::dispose() {
    // Progress and tween stop first, so neither writes to the bar once its parts are disposed.
    if (progressSlot) progressSlot->dispose();
    progressSlot.reset();
    pf::Juggler::main().removeTweens(loadingBar);
    // The bar's picture and the loading font are used by nothing else; dropping the last holds on
    // them frees their pictures.
    tex_bar.reset();
    pf::Sprite::dispose();
    // Comes last, after the text field that draws with this font has been disposed.
    pf::BitmapFont::unregisterFont("font_preloader");
}
