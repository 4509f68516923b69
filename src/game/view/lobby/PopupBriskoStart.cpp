/*
 * Takes the start card from a fresh puzzle to a running load. initPopup fetches the puzzle and
 * shows the coin and ad buttons; paying leads directly to onPlay, while a watched ad first reveals
 * the free play button. onPlay waits for the picture to settle, and startLoad then hands the piece
 * count and the paid coins to the level model. playing_ blocks a second start, and paid_ holds the
 * price until it is known who must refund it: this card when the picture fails, the level model
 * when the load fails.
 */
#include "game/view/lobby/PopupBriskoStart.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/PopupConfig.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/AdMobManager.h"
#include "game/model/AnalyticsModel.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/ShopModel.h"
#include "game/model/data/LevelData.h"
#include "game/view/common/HelpButton.h"
#include "game/view/common/ViewTools.h"
#include "game/view/lobby/FramedPuzzle.h"
#include "game/view/lobby/ShapeSelector.h"
#include "game/view/popups/PopupAlert.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/Popups.h"
#include "game/view/common/PowerupBuyButton.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/TouchEvent.h"
#include "platform/text/TextField.h"

double PopupBriskoStart::POPUP_SCALE = 2.5;
double PopupBriskoStart::PUZZLE_OFFSET_Y = 0;

PopupBriskoStart::PopupBriskoStart()
    : Popup({.width = 320, .height = 420, .backgroundTexture = "announce_bg", .scale3FirstRegion = 77,
             .scale3SecondRegion = 30}) {
    popScaleAmount = 1.15;
    removeBackground();
    btn_x->removeFromParent();

    logo = view::centredImage("briskoLogo", 155, 7, 0.9);

    puzzle = std::make_shared<FramedPuzzle>(false, true);
    // The puzzle's own bounds give its middle as the pivot, so the position below places its
    // centre.
    const pf::Rectangle b = puzzle->bounds(puzzle.get());
    puzzle->setPivotX(b.x + b.width / 2);
    puzzle->setPivotY(b.y + b.height / 2);
    puzzle->setPosition(159, 156 + PUZZLE_OFFSET_Y);
    puzzle->addEventListener(pf::TouchEvent::TOUCH, [this](pf::Event& e) { onTouchFrame(e); });
    addChild(puzzle);

    loadingText = view::text(255, 73, "SHUFFLING PIECES...", "font_flat", 25, 0xAE413E);
    loadingText->setLeading(-3);
    loadingText->alignPivot();
    loadingText->setPosition(157, 282);

    loadingRotator = view::centredImage("timer_pu_rotator", 157, 354, 0.75);
    loadingRotator->setPivotY(loadingRotator->pivotY() + 1);
    loadingRotator->setTouchable(false);
    addChild(loadingRotator);

    playBtn = std::make_shared<PopupButton>(158, 352, "PLAY", 140, 72, 42);
    playBtn->enableOverScale = false;
    playBtn->s_click->add(this, &PopupBriskoStart::onPlay);
    playBtn->startAnimation();
    addChild(playBtn);

    playCostBtn = std::make_shared<PowerupBuyButton>(92, 352);
    playCostBtn->setScale(1.1);
    playCostBtn->enableOverScale = false;
    playCostBtn->buyAmountText->setText("PLAY");
    playCostBtn->buyAmountText->setFontSize(26);
    playCostBtn->coinsText->setFontSize(30);
    playCostBtn->baseImg->setScaleX(1);
    playCostBtn->baseImg->setX(playCostBtn->baseImg->x() - 4);
    playCostBtn->s_click->add(this, &PopupBriskoStart::onCostPlay);
    playCostBtn->set_price(BRISKO_COST);
    addChild(playCostBtn);

    playWithAd = std::make_shared<ImageButton>(217, 352, GameAssets::texture("playForFreeBtn"));
    playWithAd->setScale(0.95);
    playWithAd->enableOverScale = false;
    playWithAd->s_click->add(this, &PopupBriskoStart::onPlayWithAd);
    addChild(playWithAd);

    shapeSelector = std::make_shared<ShapeSelector>();
    shapeSelector->setPosition(56, 362);
    helpBtn = std::make_shared<HelpButton>(22, 25, GameAssets::texture("menu_help"));
    helpBtn->page = "brisko";
    helpBtn->setScale(0.95);

    pieceCount = view::text(120, 30, "54", "font_bigNumbersSilver", 26);
    pieceCount->alignPivot();
    pieceCount->setPosition(252, 240 + PUZZLE_OFFSET_Y);
    addChild(pieceCount);
    pieceTitle = view::text(120, 16, "PIECES", "font_silver", 10);
    pieceTitle->alignPivot();
    pieceTitle->setPosition(252, 254 + PUZZLE_OFFSET_Y);
    addChild(pieceTitle);
    dotsTimer_ = std::make_shared<pf::Token>();
}

PopupBriskoStart::~PopupBriskoStart() {
    // The ad and load-failed signals were given a bare this, so both are let go here; the level
    // model may already be gone by then.
    pf::Juggler::main().removeTweens(dotsTimer_);
    if (adSubscribed_) AdMobManager::s_adWatched.remove(this, &PopupBriskoStart::onAdWatched);
    if (Model::instance && Model::instance->level) {
        Model::instance->level->s_puzzle_load_failed.remove(this, &PopupBriskoStart::onLoadFailed);
    }
}

void PopupBriskoStart::initPopup() {
    Popup::initPopup();
    Model* model = Model::instance;
    if (!model || !model->level) return;
    // Clearing this also disarms a picture callback left over from an earlier play, which checks
    // it before acting.
    playing_ = false;
    paid_ = 0;
    level = model->level->getBriskoPuzzle();
    puzzle->init(level);
    isOpen = true;
    rotateLoadingRotator();
    setTouchable(true);
    loadingText->setText("POINT AND CLICK\nGAME MODE!");
    loadingRotator->setAlpha(0);
    dots = 1;
    playWithAd->setVisible(true);
    playCostBtn->setVisible(true);
    playBtn->setVisible(false);
    pf::Juggler& clock = pf::Juggler::main();
    // The play button is popped up along with the others although it is hidden, so it already has
    // its full size of 0.85 when a watched ad makes it visible.
    const std::pair<std::shared_ptr<pf::DisplayObject>, double> pops[] = {
        {playBtn, 0.85}, {playCostBtn, 0.95}, {playWithAd, 0.95}, {shapeSelector, 1}};
    for (const auto& [button, scale] : pops) {
        // Removes a shrink from onPlay that may still be running, which would otherwise pull the
        // button back to nothing.
        clock.removeTweens(button);
        button->setAlpha(0);
        button->setScale(0);
        pf::TweenOptions options;
        options.transition = "easeOutBack";
        options.delay = 0.1;
        clock.tween(button, 0.4, std::move(options))->fadeTo(1).scaleTo(scale);
    }
}

void PopupBriskoStart::onTouchFrame(pf::Event& event) {
    auto* touchEvent = dynamic_cast<pf::TouchEvent*>(&event);
    if (!touchEvent || !touchEvent->getTouch(puzzle.get(), pf::TouchPhase::BEGAN)) return;
    // Each new touch on the picture steps to the next count and wraps from the last to the first;
    // with four counts, index 3 gives 4 % 4 = 0. Only the index and the label change here, as
    // startLoad writes the count into the level.
    current = (current + 1) % static_cast<int>(piecesArray.size());
    pieceCount->setText(std::to_string(piecesArray[current]));
}

// Does nothing while a play is under way, so coins cannot be taken twice for one start. When
// decrementCoins refuses, paid_ stays 0 and the card remains as it is.
void PopupBriskoStart::onCostPlay() {
    Model* model = Model::instance;
    if (!model || !model->player || playing_) return;
    if (model->shop) model->shop->purchaseSource = "Play Click";
    if (model->player->decrementCoins(BRISKO_COST)) {
        // Set before onPlay, because a picture that is already loaded settles at once and
        // startLoad then reads the amount within this same call.
        paid_ = BRISKO_COST;
        onPlay();
    }
}

void PopupBriskoStart::onPlayWithAd() {
    // The flag keeps repeated taps from subscribing again while an ad is still awaited.
    if (!adSubscribed_) {
        adSubscribed_ = true;
        AdMobManager::s_adWatched.add(this, &PopupBriskoStart::onAdWatched, true);
    }
    AdMobManager::showAd();
    // Outside release builds the reward is given at once, without waiting for the ad's signal.
    if (!Model::release) onAdWatched();
}

// The reward does not start the puzzle: it swaps the coin and ad buttons for the plain play
// button. That path leaves paid_ at 0, so a later failure has no coins to give back.
void PopupBriskoStart::onAdWatched() {
    if (adSubscribed_) {
        AdMobManager::s_adWatched.remove(this, &PopupBriskoStart::onAdWatched);
        adSubscribed_ = false;
    }
    Logger::log("Ad watched give reward!");
    if (Model::instance && Model::instance->analytics) {
        Model::instance->analytics->event("adWatched", {{"source", "Puzzle Play"}});
    }
    playCostBtn->setVisible(false);
    playWithAd->setVisible(false);
    playBtn->setVisible(true);
}

void PopupBriskoStart::onPlay() {
    Model* model = Model::instance;
    if (!model || !model->level || !level || playing_) return;
    // Set before anything else, so that another call to onPlay or onCostPlay returns early until
    // initPopup or a refund clears it.
    playing_ = true;
    loadingText->setText("LOADING PUZZLE...");
    view::playSound("sfx_startPuzzle");
    setTouchable(false);
    pf::Juggler& clock = pf::Juggler::main();
    for (const std::shared_ptr<pf::DisplayObject>& button :
         {std::static_pointer_cast<pf::DisplayObject>(playWithAd), std::static_pointer_cast<pf::DisplayObject>(playBtn),
          std::static_pointer_cast<pf::DisplayObject>(playCostBtn),
          std::static_pointer_cast<pf::DisplayObject>(shapeSelector)}) {
        clock.removeTweens(button);
        pf::TweenOptions options;
        options.transition = "easeOut";
        clock.tween(button, 0.3, std::move(options))->scaleTo(0).fadeTo(0);
    }
    pf::TweenOptions fade;
    fade.transition = "easeOutSine";
    clock.tween(loadingRotator, 0.5, std::move(fade))->fadeTo(1);
    animateDots();
    // The picture may settle long after the tap. The weak pointer covers a card that has been
    // destroyed, and the comparison with the chosen level covers one that has since been given
    // another puzzle; in both cases the callback does nothing.
    std::weak_ptr<PopupBriskoStart> weak = std::static_pointer_cast<PopupBriskoStart>(shared_from_this());
    auto chosen = level;
    puzzle->whenPictureSettled([weak, chosen](bool loaded) {
        auto self = weak.lock();
        if (!self || self->level != chosen || !self->playing_) return;
        if (loaded) {
            self->startLoad();
        } else {
            // Nothing has been passed to the level model at this point, so the card itself must
            // return the coins.
            self->refundAndReset("The picture of puzzle " + chosen->puzzle + " could not be loaded; it is not played");
        }
    });
}

void PopupBriskoStart::startLoad() {
    Model* model = Model::instance;
    if (!model || !model->level) return;
    // The chosen count goes into the first slot, which is created when the list is empty: {}
    // becomes {0} and then holds the count. Any later entries are kept.
    if (level->availablePieces.empty()) level->availablePieces.push_back(0);
    level->availablePieces[0] = piecesArray[current];
    // From here the level model knows the amount and is the one to refund it if the load fails.
    model->level->paidCoins = paid_;
    // Subscribed before the load begins, so a failure reported during the call itself is heard
    // too.
    model->level->s_puzzle_load_failed.add(this, &PopupBriskoStart::onLoadFailed, true);
    model->level->loadBriskoPuzzle(level);
}

void PopupBriskoStart::onLoadFailed() {
    // The level model has refunded the coins and returns to the lobby, whose arrival resets the card.
    paid_ = 0;
    if (Popups::ALERT) {
        Popups::ALERT->init("THIS PUZZLE COULD NOT BE LOADED.\nYOUR COINS WERE RETURNED.");
        PopupManager::pop(Popups::ALERT, PopupConfig::POP_SCALE, true, true);
    }
}

void PopupBriskoStart::refundAndReset(const std::string& why) {
    Logger::log(why);
    Model* model = Model::instance;
    // Must come before initPopup, which sets paid_ to 0 and would lose the amount. After the ad
    // path it is 0 already and no coins are added.
    if (paid_ > 0 && model && model->player) model->player->incrementCoins(paid_);
    paid_ = 0;
    playing_ = false;
    if (Popups::ALERT) {
        Popups::ALERT->init("THIS PUZZLE COULD NOT BE LOADED.\nYOUR COINS WERE RETURNED.");
        PopupManager::pop(Popups::ALERT, PopupConfig::POP_SCALE, true, true);
    }
    initPopup();
}

// A card that is already closed ignores the call. Closing has to be allowed first, then onClose
// does the tidying.
void PopupBriskoStart::onPuzzleReady() {
    if (!isOpen) return;
    set_allowClose(true);
    onClose();
}

// Ends what would go on running behind the puzzle: the dots timer, the rotator's spin and the wait
// for an ad. playing_ is left as it is, and the next initPopup clears it.
void PopupBriskoStart::onClose() {
    isOpen = false;
    pf::Juggler::main().removeTweens(dotsTimer_);
    view::stopSpin(loadingRotator);
    if (adSubscribed_) {
        AdMobManager::s_adWatched.remove(this, &PopupBriskoStart::onAdWatched);
        adSubscribed_ = false;
    }
}

void PopupBriskoStart::rotateLoadingRotator() { view::spin(loadingRotator, 8, 10); }

// Writes the text, steps the count through 1, 2, 3 and back to 1, then calls itself a second
// later. Removing the old timer first keeps a single chain going, and the weak pointer ends it
// quietly if the card is gone.
void PopupBriskoStart::animateDots() {
    pf::Juggler& clock = pf::Juggler::main();
    clock.removeTweens(dotsTimer_);
    loadingText->setText("LOADING PUZZLE" + std::string(dots, '.'));
    dots = dots >= 3 ? 1 : dots + 1;
    std::weak_ptr<PopupBriskoStart> weak = std::static_pointer_cast<PopupBriskoStart>(shared_from_this());
    pf::TweenOptions options;
    options.delay = 1;
    options.onComplete = [weak] {
        if (auto self = weak.lock()) self->animateDots();
    };
    clock.tween(dotsTimer_, 0, std::move(options));
}
