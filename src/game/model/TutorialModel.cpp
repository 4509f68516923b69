/*
 * Holds the fixed order of the tutorial's steps and turns step names into the indices that the
 * show signal carries.
 */
#include "game/model/TutorialModel.h"

TutorialModel::TutorialModel()
    : flow{"clickPuzzle", "hide",          "puzzleBoard", "puzzleHelpers", "helperMagnet",     "helperTime",
           "helperRotate", "itBegins",     "skip",        "rotatePieces",  "skip",             "pieceSelector",
           "skip",         "rotationSelector", "skip",    "sharing",       "skip",             "helperShop",
           "skip",         "pieceTray",    "skip",        "pieceTrayOff"} {
    // Looked up instead of written as numbers, so the indices follow the list when steps move;
    // "puzzleBoard" gives 2 here.
    puzzleBoardIndex = indexOf("puzzleBoard");
    rotatePiecesIndex = indexOf("rotatePieces");
    pieceSelectorIndex = indexOf("pieceSelector");
    rotationSelectorIndex = indexOf("rotationSelector");
    sharingIndex = indexOf("sharing");
}

// Repeated names resolve to their first place, so "skip" gives 8.
int TutorialModel::indexOf(const std::string& name) const {
    for (size_t i = 0; i < flow.size(); ++i) {
        if (flow[i] == name) return int(i);
    }
    return -1;
}

void TutorialModel::showByName(const std::string& name) {
    const int index = indexOf(name);
    if (index >= 0) s_show.dispatch(index);
}
