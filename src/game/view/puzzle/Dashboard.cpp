/*
 * Builds the puzzle's control panel and links its buttons to the board, the player model and the
 * level model. reset prepares it for a level, the puzzle-started signal starts the clocks, and
 * pause stops them and blocks touches. Powerup counts and button states are read again from the
 * models whenever the player model signals a change. Extra puzzles skip the clock set-up and show
 * a fixed text instead. The panel slides between inY, closed, and outY, open.
 */
#include "game/view/puzzle/Dashboard.h"

#include <string>

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/Particles.h"
#include "engine/view/common/PopupManager.h"
#include "engine/view/common/TimerTextField.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/LevelData.h"
#include "game/model/data/LevelGroupData.h"
#include "game/view/common/ViewTools.h"
#include "game/view/popups/PopupPause.h"
#include "game/view/popups/Popups.h"
#include "game/view/puzzle/ArrangeButton.h"
#include "game/view/puzzle/BlindBonus.h"
#include "game/view/puzzle/ComboTimer.h"
#include "game/view/puzzle/DailyTimer.h"
#include "game/view/puzzle/EdgesToggleButton.h"
#include "game/view/puzzle/ImagePreview.h"
#include "game/view/puzzle/PUEdges.h"
#include "game/view/puzzle/PUMagent.h"
#include "game/view/puzzle/PURotate.h"
#include "game/view/puzzle/PauseButton.h"
#include "game/view/puzzle/PointProgress.h"
#include "game/view/puzzle/PuzzleCompletionProgress.h"
#include "game/view/puzzle/parts/BoardControls.h"
#include "game/view/puzzle/PuzzleTimer.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace {
// The pivot is half of the 50 by 28 field, so x and y name the centre of the number. The "12" is
// replaced by the first onUpdatePowerups, which the constructor calls.
std::shared_ptr<pf::TextField> countText(double x, double y) {
    auto t = view::text(50, 28, "12", "font_silver", 18);
    t->setPivotX(25);
    t->setPivotY(14);
    t->setPosition(x, y);
    t->setTouchable(false);
    return t;
}
}  // namespace

// Children are drawn in the order they are added, so the background goes over the open button and
// the counts go over the powerup buttons. Several parts, such as the timer, combo ring and image
// preview, are created and placed here but not added to this panel. Signals are connected last,
// when the parts their handlers use exist.
Dashboard::Dashboard() : model(Model::instance) {
    timer = std::make_shared<PuzzleTimer>();
    timer->setPosition(408, 1);

    // The arrow is a child of the button, so its position is half the button image's size, not a
    // panel coordinate.
    openButton = std::make_shared<ImageButton>(360, 112, GameAssets::texture("dashboardPanelButton"), nullptr, true);
    arrow = view::centredImage("dashboardPanelButtonArrow", openButton->baseImg->width() / 2,
                               openButton->baseImg->height() / 2);
    arrow->setTouchable(false);
    openButton->addChild(arrow);
    addChild(openButton);

    bg = GameAssets::image("dashboardPanel");
    bg->setTouchable(false);
    addChild(bg);

    // Children of this container are placed in unscaled units: a button at x = 110 appears 110 *
    // 1.2 = 132 from the container's origin.
    puContainer = std::make_shared<pf::Sprite>();
    puContainer->setScaleX(1.2);
    puContainer->setScaleY(1.2);
    addChild(puContainer);
    powerup_bgs = GameAssets::image("powerup_bgs");
    powerup_bgs->setTouchable(false);
    puContainer->addChild(powerup_bgs);
    powerupMagnet = std::make_shared<PUMagent>(40, 40);
    powerupEdges = std::make_shared<PUEdges>(110, 40);
    powerupRotate = std::make_shared<PURotate>(180, 40);
    puContainer->addChild(powerupMagnet);
    puContainer->addChild(powerupEdges);
    puContainer->addChild(powerupRotate);

    blindBonus = std::make_shared<BlindBonus>();
    blindBonus->setPosition(560, 20);

    powerupManget_count = countText(62, 66);
    powerupEdges_count = countText(132, 66);
    powerupRotate_count = countText(202, 66);
    puContainer->addChild(powerupManget_count);
    puContainer->addChild(powerupEdges_count);
    puContainer->addChild(powerupRotate_count);

    // The placeholder, the toggle and the highlight share the spot of the edges powerup at (110,
    // 40). Only the toggle is added to the container here, and it stays hidden until the powerup
    // is activated.
    edgesButtonPlaceholder = view::centredImage("edges_placeholder", 110, 40);
    edgesButtonPlaceholder->setAlpha(0.6);
    edgesButtonPlaceholder->setTouchable(false);
    edgesButtonPlaceholder->setVisible(false);
    edgesButton = std::make_shared<EdgesToggleButton>(110, 40);
    edgesButton->setVisible(false);
    puContainer->addChild(edgesButton);
    edgesHighlights = view::centredImage("timer_pu_rotator", 110, 40);
    edgesHighlights->setAlpha(0);
    edgesHighlights->setBlendMode("add");
    edgesHighlights->setTouchable(false);

    pauseButton = std::make_shared<PauseButton>(817, 50);
    pauseButton->setScaleX(1.2);
    pauseButton->setScaleY(1.2);
    addChild(pauseButton);
    arrangeButton = std::make_shared<ArrangeButton>(717, 50);
    arrangeButton->setScaleX(1.2);
    arrangeButton->setScaleY(1.2);
    addChild(arrangeButton);

    comboTimer = std::make_shared<ComboTimer>();
    comboTimer->setTouchable(false);
    comboTimer->setPosition(360, 140);
    puzzleCompletionProgress = std::make_shared<PuzzleCompletionProgress>();
    puzzleCompletionProgress->setPosition(484, 82);
    // The timer gets the same progress object that reset() clears of its stars.
    timer->puzzleCompletionProgress = puzzleCompletionProgress;

    pointProgress = std::make_shared<PointProgress>();
    pointProgress->setTouchable(false);
    pointProgress->setPivotX(pointProgress->width() / 2);
    pointProgress->setPivotY(pointProgress->height() / 2);
    pointProgress->setPosition(360, 0);
    addChild(pointProgress);

    imagePreview = std::make_shared<ImagePreview>();
    imagePreview->setPosition(560, 200);
    previewButton = std::make_shared<PUBase>(617, 50);
    previewButton->setScaleX(1.2);
    previewButton->setScaleY(1.2);
    auto previewIcon = view::centredImage("showPreviewIcon", previewButton->baseImg->width() / 2,
                                          previewButton->baseImg->height() / 2);
    previewIcon->setTouchable(false);
    previewButton->addChild(previewIcon);
    addChild(previewButton);
    dailyTimer = std::make_shared<DailyTimer>();
    dailyTimer->setTouchable(false);
    dailyTimer->setPosition(250, 100);

    // The panel starts closed, matching isOpen and the arrow's upright scale.
    setY(inY);

    openButton->s_click->add(this, &Dashboard::onOpenClose);
    edgesButton->s_click->add(this, &Dashboard::onEdgesToggle);
    pauseButton->s_click->add(this, &Dashboard::onPauseClick);
    arrangeButton->s_click->add(this, &Dashboard::onFindPieces);
    if (model && model->player) {
        model->player->s_updatePowerups.add(this, &Dashboard::onUpdatePowerups);
        model->player->s_activatePowerup.add(this, &Dashboard::onPowerupActivated);
    }
    if (model && model->level) model->level->s_puzzle_started.add(this, &Dashboard::onPuzzleStarted);
    // No signal has come yet, so the counts and button states are filled in by hand once.
    onUpdatePowerups();
}

// The slide tween is removed whatever happened to the model. The signals are disconnected only if
// the model from construction is still current, since the pointer to a replaced one may dangle.
Dashboard::~Dashboard() {
    pf::Juggler::main().removeTweens(this);
    if (Model::instance != model || !model) return;
    if (model->player) {
        model->player->s_updatePowerups.remove(this, &Dashboard::onUpdatePowerups);
        model->player->s_activatePowerup.remove(this, &Dashboard::onPowerupActivated);
    }
    if (model->level) model->level->s_puzzle_started.remove(this, &Dashboard::onPuzzleStarted);
}

// A missing model, level, current puzzle or group counts as not extra, so callers need no null
// checks of their own.
bool Dashboard::isExtraPuzzle() const {
    return model && model->level && model->level->current && model->level->current->group &&
           model->level->current->group->isExtra;
}

// The level's time is in minutes and the cast drops any fraction of a second: 2.5 gives 150, and
// 1.99 gives 119.4, cut to 119. Without a current puzzle the result is 0.
int Dashboard::puzzleSeconds() const {
    if (!model || !model->level || !model->level->current) return 0;
    return int(model->level->current->get_time() * 60);
}

// Brings the panel back to its state before play. The general clean-up runs even without a current
// puzzle; only the last two lines, which set up the clocks, need one that is not extra.
void Dashboard::reset() {
    closeNow();
    puzzleCompletionProgress->resetStars();
    const auto current = model && model->level ? model->level->current : nullptr;
    dailyTimer->setVisible(current && current->isDaily);
    pointProgress->reset();
    // The toggle is switched back as well as hidden, or the next activation would show it still
    // pressed.
    edgesButton->set_toggled(false);
    edgesButton->setVisible(false);
    // Undoes the shrink and fade that onPowerupActivated applied to the placeholder.
    edgesButtonPlaceholder->setAlpha(0.6);
    edgesButtonPlaceholder->setScaleX(1);
    edgesButtonPlaceholder->setScaleY(1);
    if (current) blindBonus->set_value(current->get_blindBonusCoins());
    // pause() switched touches off; without this the panel would stay dead in the next level.
    setTouchable(true);
    if (model && model->level) {
        // onUpdatePowerups keeps a button disabled while its flag is set, so flags left from the
        // last puzzle would block the powerups in this one.
        model->level->powerupRotateActivated = false;
        model->level->powerupEdgesActivated = false;
    }
    powerupRotate->reset();
    if (!current || isExtraPuzzle()) return;
    timer->init(puzzleSeconds());
    dailyTimer->init();
}

// Touches go off for the whole panel, children included, until the next reset().
void Dashboard::pause() {
    setTouchable(false);
    timer->pauseTimer();
    dailyTimer->pauseTimer();
}

void Dashboard::onPuzzleStarted() {
    if (isExtraPuzzle()) {
        // The field's own timing is ended before the fixed text is written, so that a count from
        // an earlier puzzle cannot write over it.
        timer->timeText->kill();
        timer->timeText->setText("FREE");
        return;
    }
    // The seconds are worked out again here from the current puzzle, by the same method reset()
    // used for init, so both get the same value.
    timer->startTimer(puzzleSeconds());
    dailyTimer->startTimer();
}

// A missing player counts as owning nothing: the texts show 0 and the magnet is disabled.
void Dashboard::onUpdatePowerups() {
    PlayerModel* player = model ? model->player.get() : nullptr;
    const int magnets = player ? player->powerupCount(PlayerModel::PU_ID_MAGNET) : 0;
    const int edges = player ? player->powerupCount(PlayerModel::PU_ID_EDGES) : 0;
    const int rotates = player ? player->powerupCount(PlayerModel::PU_ID_ROTATE) : 0;
    powerupManget_count->setText(std::to_string(magnets));
    powerupEdges_count->setText(std::to_string(edges));
    powerupRotate_count->setText(std::to_string(rotates));
    powerupMagnet->set_enabled(magnets > 0);
    // The edges and rotate states depend on the current puzzle; without one they stay as they
    // were, while the counts and the magnet are already up to date.
    if (!model || !model->level || !model->level->current) return;
    powerupEdges->set_enabled(edges > 0 && !model->level->powerupEdgesActivated);
    // Rotate needs three things at once: one in stock, not yet activated in this puzzle, and a
    // puzzle that uses rotation. With 3 in stock and get_rotate() false it stays disabled.
    powerupRotate->set_enabled(rotates > 0 && !model->level->powerupRotateActivated && model->level->current->get_rotate());
}

// Only the edges powerup changes the panel: its toggle grows in while the placeholder shrinks and
// fades over the same half second.
void Dashboard::onPowerupActivated(int id) {
    if (id != PlayerModel::PU_ID_EDGES) return;
    auto& juggler = pf::Juggler::main();
    // The scale is set to 0 before the button becomes visible, so it does not flash at full size
    // before growing.
    edgesButton->setScaleX(0);
    edgesButton->setScaleY(0);
    edgesButton->setVisible(true);
    pf::TweenOptions grow;
    grow.transition = "easeOutBackCoarse";
    juggler.tween(edgesButton, 0.5, std::move(grow))->scaleTo(1);
    pf::TweenOptions shrink;
    shrink.transition = "easeInBackCoarse";
    juggler.tween(edgesButtonPlaceholder, 0.5, std::move(shrink))->scaleTo(0).fadeTo(0);
    // The shared burst is only moved here while the panel is on the display.
    if (stage()) {
        Particles::pop("ps_imagePreview", x() + edgesButtonPlaceholder->x(), y() + edgesButtonPlaceholder->y(), 0.03);
    }
}

// The toggle's state is passed on as it stands after the click; with no board attached the click
// has no effect on pieces.
void Dashboard::onEdgesToggle() {
    if (board_) board_->edgesToggle(edgesButton->get_toggled());
}

void Dashboard::onPauseClick() {
    // The popup is built elsewhere and may be null; the click is then logged and dropped.
    if (!Popups::PAUSE) {
        Logger::log("The pause popup is not built; the puzzle goes on");
        return;
    }
    PopupManager::pop(Popups::PAUSE, 1, true, true);
}

// The panel moves no pieces itself; it only dispatches the level's signal, and listeners do the
// gathering.
void Dashboard::onFindPieces() {
    if (model && model->level) model->level->s_find_pieces.dispatch();
}

void Dashboard::onOpenClose() {
    Logger::log("open close..");
    isOpen = !isOpen;
    // A drag in progress is ended before the panel starts to move.
    if (board_) board_->endDrag();
    // A scale of -1 flips the arrow upside down about its centre, so one image serves both
    // directions.
    arrow->setScaleY(isOpen ? -1 : 1);
    auto& juggler = pf::Juggler::main();
    // A press during a slide drops the old tween, and the new one starts from wherever the panel
    // is, so two slides never pull at once.
    juggler.removeTweens(this);
    pf::TweenOptions slide;
    slide.transition = "easeOut";
    juggler.tween(std::static_pointer_cast<Dashboard>(shared_from_this()), 0.5, std::move(slide))
        ->moveToY(isOpen ? outY : inY);
}

// Closes without a slide, for reset(). The tween must be removed before y is set, or a slide still
// running would carry the panel away from inY again.
void Dashboard::closeNow() {
    isOpen = false;
    arrow->setScaleY(1);
    pf::Juggler::main().removeTweens(this);
    setY(inY);
}
