#pragma once
// What the lobby's framed pictures ask of the board that waits behind the lobby: whether it still holds a
// picture (whose texture must then stay when a frame lets it go), and to give its piece textures back,
// once its screen is hidden, before another picture is read. The board installs itself with setCurrent
// when it is made and takes itself out when it goes; before that (and in lobby tests without a board)
// the default holds nothing and releases nothing.
#include <string>

class BoardPictures {
public:
    virtual ~BoardPictures() = default;

    virtual bool holdsPicture(const std::string& name) const { return false; }
    virtual void releaseTexturesIfHidden() {}

    // The board installed; the default one until a board installs itself (nullptr restores it).
    static BoardPictures& current();
    static void setCurrent(BoardPictures* board);
};
