/*
 * Steps an index through the list of shapes and shows the chosen one as a picture between two
 * arrows. Both arrow handlers and init end in update, which writes the shape to the level model if
 * there is one, then swaps the picture and last raises s_update, so a listener finds the new shape
 * in place. The constructor does not call update, so the model keeps its shape until init or a
 * tap.
 */
#include "game/view/lobby/ShapeSelector.h"

#include "engine/model/GameAssets.h"
#include "engine/view/common/ImageButton.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/data/LevelData.h"
#include "game/view/common/ViewTools.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"
#include "platform/ui/Scale9Image.h"

ShapeSelector::ShapeSelector() {
    bg = GameAssets::scale9Image("friend_popup_bg", pf::Rectangle(39, 35, 3, 4));
    bg->setPosition(-8, -10);
    bg->setSize(76, 40);
    bg->setColor(0xD66F96);
    bg->setTouchable(false);
    addChild(bg);
    title = view::text(90, 26, "SHAPE", "font_flat", 24, 0xAE413E);
    title->alignPivot();
    title->setPosition(31, -24);
    addChild(title);
    shapeImg = view::centredImage("puzzle_shape_0", 31, 11);
    addChild(shapeImg);
    arrowRight = std::make_shared<ImageButton>(83, 10, GameAssets::texture("piece_selector_arrow"));
    arrowRight->setScale(0.75);
    arrowRight->minTimeBetweenClicks = 0;
    arrowRight->s_click->add(this, &ShapeSelector::onArrowRight);
    addChild(arrowRight);
    arrowLeft = std::make_shared<ImageButton>(-23, 10, GameAssets::texture("piece_selector_arrow"));
    // The same arrow texture serves both sides; the negative horizontal scale mirrors it to point
    // left.
    arrowLeft->setScaleX(-0.75);
    arrowLeft->setScaleY(0.75);
    arrowLeft->minTimeBetweenClicks = 0;
    arrowLeft->s_click->add(this, &ShapeSelector::onArrowLeft);
    addChild(arrowLeft);
}

void ShapeSelector::init(const std::shared_ptr<LevelData>& puzzle) {
    arrowLeft->set_enabled(true);
    arrowRight->set_enabled(true);
    if (puzzle && !puzzle->availablePieces.empty()) {
        const int count = puzzle->availablePieces[0];
        // Only the first entry of availablePieces counts. With another count, an empty list or a
        // null puzzle the current shape stays, and update still runs.
        if (count == 6 || count == 15) current = SHAPE_JIGSAW;
    }
    update();
}

void ShapeSelector::update() {
    if (Model::instance && Model::instance->level) Model::instance->level->puzzlePieceShape = selectedShape();
    view::retexture(*shapeImg, "puzzle_shape_" + std::to_string(selectedShape()));
    s_update.dispatch();
}

void ShapeSelector::onArrowRight() {
    // Wraps at the end: with two shapes, index 1 gives (1 + 1) % 2 = 0.
    current = (current + 1) % int(shapes.size());
    update();
}

void ShapeSelector::onArrowLeft() {
    // Wraps from 0 to the last index, here 2 - 1 = 1. A negative index must not arise, since
    // selectedShape casts it to size_t.
    current = current - 1 < 0 ? int(shapes.size()) - 1 : current - 1;
    update();
}
