#include "game/view/puzzle/Brisko.h"

#include "engine/model/GameAssets.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "platform/display/Image.h"

double Brisko::BRISKO_PUZZLE_SCALE = 1.45;
int Brisko::PIECE_POP_Y = 1160;

Brisko::Brisko() {
    setTouchable(false);
    for (auto* slot : {&base1_, &base2_}) {
        auto img = std::make_shared<pf::Image>(GameAssets::texture("briskoPieceBase"));
        img->setPivotX(img->width() / 2);
        img->setPivotY(img->height() / 2);
        addChild(img);
        *slot = img;
    }
    layoutPieceBase();
}

void Brisko::layoutPieceBase() {
    for (auto& b : {base1_, base2_}) {
        b->setX(PuzzleLayout::puzzleCenterX);
        b->setY(PIECE_POP_Y);
        b->setScaleX(1.23 * BRISKO_PUZZLE_SCALE);
        b->setScaleY(1.23 * BRISKO_PUZZLE_SCALE);
    }
}
