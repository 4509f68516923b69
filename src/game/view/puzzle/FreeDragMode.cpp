/*
 * Chooses one of the three spreads from the flags of the current level.
 */
#include "game/view/puzzle/FreeDragMode.h"

#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/data/LevelData.h"
#include "game/view/puzzle/parts/FreeDragBoard.h"

void FreeDragMode::start() {
    const LevelModel& lm = *Model::instance->level;
    const bool isTray = lm.current && lm.current->get_isTray();
    const bool isBig = lm.current && lm.current->get_isBig();
    // scalePuzzle wins over the tray, but a merely big tray level still gets the tray; without a
    // current level the pieces go around the edges.
    if (lm.scalePuzzle || (isBig && !isTray)) {
        spread_.scaled();
    } else if (isTray) {
        spread_.tray();
    } else {
        spread_.onTheEdges(board_.centreX(), board_.centreY(), int(board_.boardWidth()), int(board_.boardHeight()));
    }
}
