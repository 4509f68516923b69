/*
 * Builds the piece base, score gauge and combo ring from the layout statics, then listens for the
 * level's combo signal. Each signal restarts a tween that takes the ring from 1 to 0, and its end
 * clears isCombo in the level model. The ring thus works as the clock of the combo window.
 */
#include "game/view/puzzle/Brisko.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/CircularProgressMask.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/view/common/ViewTools.h"
#include "game/view/puzzle/GameScore.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/render/Texture.h"

// The constructor reads these values once, so they must be set before the layer is built; a later
// change does not move or resize it.
double Brisko::SCORE_OFFSET = 0;
double Brisko::SCORE_SCALE = 1;
double Brisko::BRISKO_PUZZLE_SCALE = 1.45;
int Brisko::PIECE_POP_Y = 1160;

Brisko::Brisko() : model(Model::instance), juggler(&pf::Juggler::main()) {
    const double baseScale = 1.23 * BRISKO_PUZZLE_SCALE;
    // The base is drawn twice at the same place, the upper one kept as the piece base.
    for (int i = 0; i < 2; ++i) {
        pieceBase = view::centredImage("briskoPieceBase", PuzzleLayout::puzzleCenterX, PIECE_POP_Y, baseScale);
        pieceBase->setTouchable(false);
        addChild(pieceBase);
    }
    // The ring is not added as a child; it only carries the prog value that the tween runs down.
    auto comboTexture = GameAssets::texture("comboTimerNew");
    combo = std::make_shared<CircularProgressMask>(comboTexture, true);
    combo->set_prog(0);
    combo->setScaleX(1.6 * BRISKO_PUZZLE_SCALE);
    combo->setScaleY(1.6 * BRISKO_PUZZLE_SCALE);
    combo->setPosition(PuzzleLayout::puzzleCenterX, PIECE_POP_Y);
    if (comboTexture) combo->setPivotX(comboTexture->width() / 4);

    score = std::make_shared<GameScore>();
    score->setScaleX(1.6 * BRISKO_PUZZLE_SCALE * SCORE_SCALE);
    score->setScaleY(1.6 * BRISKO_PUZZLE_SCALE * SCORE_SCALE);
    // With the starting values this gives y = 1160 + 25 + 0 = 1185.
    score->setPosition(618, PIECE_POP_Y + 25 + SCORE_OFFSET);
    addChild(score);

    if (model && model->level) model->level->s_startComboTimer.add(this, &Brisko::onStartComboTimer);
}

Brisko::~Brisko() {
    juggler->removeTweens(combo);
    // The signal is touched only if the model from construction is still the current one; a
    // replaced model may be gone, and its pointer must not be followed.
    if (Model::instance == model && model && model->level) {
        model->level->s_startComboTimer.remove(this, &Brisko::onStartComboTimer);
    }
}

void Brisko::reset() { score->reset(); }

void Brisko::onStartComboTimer() {
    // The earlier countdown must go first, or its end would close the new window too soon.
    juggler->removeTweens(combo);
    combo->set_prog(1);
    const double time = model && model->level ? model->level->comboTime : 0;
    pf::TweenOptions options;
    // A weak pointer lets the callback find out whether the layer still lives, without the tween
    // keeping it alive.
    std::weak_ptr<pf::DisplayObject> weak = weak_from_this();
    options.onComplete = [weak] {
        if (auto self = weak.lock()) static_cast<Brisko&>(*self).onTimeout();
    };
    juggler->tween(combo, time, std::move(options))
        ->animate("prog", &CircularProgressMask::prog, &CircularProgressMask::setProg, 0.0);
}

void Brisko::onTimeout() {
    if (model && model->level) model->level->isCombo = false;
}
