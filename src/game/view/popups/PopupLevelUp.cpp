/*
 * Runs a timed show on each opening: initPopup locks closing, looks up the reached level's row,
 * grants its powerups, then schedules one step per prize and a last step that calls finish, which
 * unlocks closing. The steps are zero-length tweens on timeline_, a token that serves only as a
 * handle to cancel them together. onNextClick and onClose both refuse while the popup is locked.
 * Closing asks for the lobby a moment later through the model.
 */
#include "game/view/popups/PopupLevelUp.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/view/common/ImageButton.h"
#include "game/model/AnalyticsModel.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/XPData.h"
#include "engine/view/common/Particles.h"
#include "game/view/common/ViewTools.h"
#include "game/view/popups/GiftBox.h"
#include "game/view/common/PopupButton.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/ui/Scale3Image.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/TextField.h"

#include <functional>
#include <numbers>
#include <vector>

PopupLevelUp::PopupLevelUp()
    : Popup({.title = "LEVEL UP!", .width = 314, .height = 416, .backgroundTexture = "announce_bg",
             .scale3FirstRegion = 77, .scale3SecondRegion = 30}) {
    btn_x->setPosition(288, 25);
    setPivotX(pivotX() - 2);
    setPivotY(pivotY() - 8);
    popScaleAmount = 2.3;
    openSound = "sfx_unlockGroup";
    closeSound = "sfx_button_click2";
    // The picture added below takes the place of the title text.
    if (titleText) titleText->setText("");
    if (titleBG) titleBG->setScaleX(0.85);
    titleImg = view::centredImage("levelUpTitle", 157, 1, 0.9);
    addChild(titleImg);
    gradient = GameAssets::image("levelUp_gradient");
    gradient->setWidth(286);
    gradient->setHeight(155);
    gradient->setPosition(11, 187);
    addChild(gradient);
    rays = view::centredImage("complete_rays", 156, 95);
    // Just above the background when there is one, so the rays lie behind everything else.
    addChildAt(rays, background ? 1 : 0);
    ps = view::particleSystem("ps_radialStars");
    if (ps) {
        ps->setEmitterPosition(157, 94);
        addChild(ps);
    }
    orb = view::centredImage("levelUp_orb", 157, 94);
    addChild(orb);
    star = view::centredImage("popup_complete_star1", 155, 91);
    // Rotation is in radians; 10 degrees is about 0.17.
    star->setRotation(10 * std::numbers::pi / 180);
    addChild(star);
    levelText = view::text(60, 60, "", "font_bigNumbersSilver", 47, 0xffffff, true);
    levelText->alignPivot();
    levelText->setPosition(156.5, 95);
    addChild(levelText);
    box1 = std::make_shared<GiftBox>();
    box1->setPosition(158, 300);
    addChild(box1);
    box2 = std::make_shared<GiftBox>();
    box2->setPosition(158, 300);
    addChild(box2);
    nextBtn = std::make_shared<PopupButton>(154, 357, "Claim", 130, 66, 36, nullptr, PopupButton::BUY);
    nextBtn->setScale(1.05);
    nextBtn->textField->setY(nextBtn->textField->y() - 1);
    nextBtn->hoverScaleAmount = 0.04;
    nextBtn->s_click->add(this, &PopupLevelUp::onNextClick);
    addChild(nextBtn);
    shareBtn = std::make_shared<PopupButton>(78, 374, "SHARE", 120, 66, 34, nullptr, PopupButton::GREEN);
    shareBtn->makeToggle();
    shareBtn->clickSoundName = "sfx_button_click1";
    shareBtn->btnImg->setVisible(false);
    shareBtn->checkbox->setAlpha(0.9);
    shareBtn->textField->setTouchable(true);
    addChild(btn_x);
    timeline_ = std::make_shared<pf::Token>();
}

// Drops steps still waiting, so none is left on the shared juggler.
PopupLevelUp::~PopupLevelUp() { pf::Juggler::main().removeTweens(timeline_); }

void PopupLevelUp::initPopup() {
    Popup::initPopup();
    set_allowClose(false);
    shareBtn->set_toggled(true);
    btn_x->setAlpha(0);
    view::spin(rays, 1, 25);
    if (ps) ps->start(-1);
    Model* model = Model::instance;
    if (!model || !model->player || !model->level) return;
    const XPData* row = model->player->getLevel(model->level->summary.levelUpLevel);
    if (!row) {
        Logger::log("Level-up popup: no experience row for level " +
                    std::to_string(model->level->summary.levelUpLevel));
        // Unlocks at once, as no prize steps will be scheduled to do it.
        finish();
        return;
    }
    levelText->setText(std::to_string(row->id));
    if (model->analytics) {
        model->analytics->event("levelUp", {{"levelReached", row->id},
                                            {"rewardCoins", row->coins},
                                            {"rewardPowerups", row->powerups},
                                            {"rewardPuzzle", row->puzzleId}});
    }
    box1->reset();
    box2->reset();

    std::vector<std::function<void(GiftBox&)>> prizes;
    const int coins = row->coins, powerups = row->powerups, puzzleId = row->puzzleId;
    // Prizes line up in the order coins, powerups, puzzle; an amount of zero or less takes no
    // place in the line.
    if (coins > 0) prizes.push_back([coins](GiftBox& b) { b.openGift(coins); });
    if (powerups > 0) {
        // Each of the three ids gets the full number, so powerups 2 grants 2 of each. The grant is
        // made now, not when the box opens.
        for (int id : {1, 2, 4}) model->player->grantPowerup(id, powerups);
        prizes.push_back([powerups](GiftBox& b) { b.openGift(0, powerups); });
    }
    if (puzzleId > 0) prizes.push_back([puzzleId](GiftBox& b) { b.openGift(0, 0, puzzleId); });

    pf::Juggler& clock = pf::Juggler::main();
    // Steps left from an earlier showing would otherwise open boxes in this one.
    clock.removeTweens(timeline_);
    std::weak_ptr<PopupLevelUp> weak = std::static_pointer_cast<PopupLevelUp>(shared_from_this());
    for (size_t i = 0; i < prizes.size(); ++i) {
        pf::TweenOptions options;
        // With coins and powerups but no puzzle, the prize steps fall at 1 s and 2 s and finish at
        // 3 s.
        options.delay = 1.0 + i;
        options.onComplete = [weak, open = prizes[i], i] {
            // The first prize opens box1, a later one box2.
            if (auto self = weak.lock()) open(i == 0 ? *self->box1 : *self->box2);
        };
        clock.tween(timeline_, 0, std::move(options));
    }
    pf::TweenOptions end;
    end.delay = 1.0 + prizes.size();
    end.onComplete = [weak] {
        if (auto self = weak.lock()) self->finish();
    };
    clock.tween(timeline_, 0, std::move(end));
    if (prizes.size() == 1) {
        box1->setX(156);
        box2->setVisible(false);
    } else {
        box1->setX(91);
        box2->setX(217);
        // Undoes the hiding that an earlier single-prize showing may have done.
        box2->setVisible(true);
    }
}

void PopupLevelUp::finish() {
    set_allowClose(true);
    nextBtn->startAnimation();
}

void PopupLevelUp::onNextClick() {
    if (get_allowClose()) onClose();
}

void PopupLevelUp::onClose() {
    // The base close must not run while prizes are still opening, whoever asks for it.
    if (!get_allowClose()) return;
    Popup::onClose();
    view::stopSpin(rays);
    if (ps) ps->stop();
    nextBtn->stopAnimation();
    // The delayed call captures nothing from the popup and looks the model up again, since it may
    // be gone by then.
    pf::Juggler::main().delayCall(0.1, [] {
        if (Model::instance) Model::instance->go_to_lobby.dispatch();
    });
}
