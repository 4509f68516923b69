/*
 * Writes layout numbers straight into static members of the views that use them. Each one is
 * picked by a Tools clamp helper from two given numbers and the measured screen ratio, so that
 * ratio has to be in place before apply() runs.
 */
#include "game/view/ScreenRatioConstants.h"

#include "engine/utils/Tools.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "game/view/puzzle/Brisko.h"
#include "game/view/puzzle/Level.h"
#include "game/view/puzzle/PuzzleLayout.h"

void ScreenRatioConstants::apply() {
    // SCORE_OFFSET, PIECE_POP_Y and puzzleCenterY go through the Int variant, the scales and the
    // remaining offsets through the other.
    Brisko::SCORE_OFFSET = Tools::clampValueByScreenRatioInt(0, -20);
    Brisko::SCORE_SCALE = Tools::clampValueByScreenRatio(1, 1.25);
    Brisko::BRISKO_PUZZLE_SCALE = Tools::clampValueByScreenRatio(1.45, 1.11);
    Brisko::PIECE_POP_Y = Tools::clampValueByScreenRatioInt(1160, 1035);
    PuzzleLayout::puzzleCenterY = Tools::clampValueByScreenRatioInt(534, 555);
    PopupBriskoStart::POPUP_SCALE = Tools::clampValueByScreenRatio(2.8, 2.445);
    PopupBriskoStart::PUZZLE_OFFSET_Y = Tools::clampValueByScreenRatio(0, 21);
    Level::BACK_BUTTON_SCALE = Tools::clampValueByScreenRatio(2.5, 2.3);
    Lobby::POPUP_OFFSET_Y = Tools::clampValueByScreenRatio(100, 30);
    Lobby::CURRENCIES_OFFSET = Tools::clampValueByScreenRatio(0, 160);
    Lobby::CURRENCIES_SCALE = Tools::clampValueByScreenRatio(1.6, 1.39);
}
