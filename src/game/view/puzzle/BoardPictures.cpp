/*
 * Keeps a non-owning pointer to the board in charge; while it is null, callers get a static
 * default built on first use.
 */
#include "game/view/puzzle/BoardPictures.h"

namespace {

BoardPictures& defaultBoard() {
    static BoardPictures board;
    return board;
}

BoardPictures* installed = nullptr;

}  // namespace

BoardPictures& BoardPictures::current() { return installed ? *installed : defaultBoard(); }

void BoardPictures::setCurrent(BoardPictures* board) { installed = board; }
