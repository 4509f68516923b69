// A still screen draws no frame: the lobby, once its decorations have settled, stays undrawn for
// seconds of game time and still shows what a fresh frame would; a tap draws again. The board
// waiting for a tap is not still: its waiting piece pulses, and each frame of the pulse is drawn.
#include "ShellFixture.h"

#include "game/view/lobby/Lobby.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "game/view/common/PowerupBuyButton.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzleLayout.h"

namespace {

// The frame on screen, and the same frame drawn afresh, are alike pixel for pixel.
::testing::AssertionResult showsAFreshFrame(pf::Application& app) {
    int w = 0, h = 0;
    const std::vector<uint8_t> shown = app.readPixels(w, h);
    app.requestFrame();
    const std::vector<uint8_t> fresh = app.readPixels(w, h);
    if (shown == fresh) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the frame on screen is stale";
}

}  // namespace

using StillScreen = ShellTest;

TEST_F(StillScreen, TheSettledLobbyDrawsNothingUntilATapAndTheBoardDrawsItsPulse) {
    pf::Application& app = game->stage().app();
    game->stage().advance(2);
    int before = app.framesDrawn();
    for (int second = 0; second < 5; ++second) {
        game->stage().advance(1);
        EXPECT_TRUE(showsAFreshFrame(app)) << "after " << second + 1 << " s";
    }
    // The checks above drew one frame each.
    EXPECT_EQ(app.framesDrawn(), before + 5) << "the still lobby drew frames";

    before = app.framesDrawn();
    game->tap(*Lobby::instance->brisko->playCostBtn);
    game->stage().step(2);
    EXPECT_GT(app.framesDrawn(), before) << "the tap drew nothing";

    ASSERT_TRUE(game->waitForScreen("level", 20));
    PuzzleLayout* board = PuzzleLayout::instance;
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(game->runUntil([board] { return board->pointAndClick().nextPiece && !board->pointAndClick().briskoFlying && !PieceCluster::moving; }, 10));
    before = app.framesDrawn();
    game->stage().advance(1);
    EXPECT_GE(app.framesDrawn() - before, 59) << "the waiting piece's pulse was not drawn on every frame";
    EXPECT_TRUE(showsAFreshFrame(app));
}
