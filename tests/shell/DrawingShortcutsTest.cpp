// The renderer's shortcuts (meshes left out, batches drawn unblended, rectangular masks as clips)
// change no pixel of the game's screens: the settled lobby and the board waiting for a tap are
// the same drawn with them and drawn plainly.
#include "ShellFixture.h"

#include "game/view/lobby/Lobby.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "game/view/common/PowerupBuyButton.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "platform/render/Painter.h"

namespace {

::testing::AssertionResult sameAsPlainDrawing(pf::Application& app, const char* screen) {
    int w = 0, h = 0;
    // Both frames are drawn without advancing the stage in between, so animations stand still and
    // any difference comes from the way of drawing.
    app.requestFrame();
    const std::vector<uint8_t> quick = app.readPixels(w, h);
    app.painter()->setPlainDrawing(true);
    app.requestFrame();
    const std::vector<uint8_t> plain = app.readPixels(w, h);
    // Switched back before anything is compared, so every return below leaves the painter in its
    // normal mode.
    app.painter()->setPlainDrawing(false);
    // Two empty buffers would compare as equal, so an empty frame is reported as a failure.
    if (quick.size() != plain.size() || quick.empty()) return ::testing::AssertionFailure() << screen << ": no frame";
    int differing = 0, firstX = -1, firstY = -1;
    // Each pixel takes four bytes. With a width of 100, a difference at byte 1020 is pixel 255,
    // which gives x = 55 and y = 2.
    for (size_t i = 0; i < quick.size(); i += 4) {
        if (std::equal(quick.begin() + i, quick.begin() + i + 4, plain.begin() + i)) continue;
        if (differing++ == 0) {
            firstX = static_cast<int>(i / 4 % w);
            firstY = static_cast<int>(i / 4 / w);
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    // Both pictures are written only when pixels differ, for comparing by eye.
    HeadlessStage::writePng(std::string(screen) + "_quick.png", quick, w, h);
    HeadlessStage::writePng(std::string(screen) + "_plain.png", plain, w, h);
    return ::testing::AssertionFailure() << screen << ": " << differing << " pixels differ, the first at (" << firstX
                                         << ", " << firstY << ")";
}

}  // namespace

using DrawingShortcuts = ShellTest;

TEST_F(DrawingShortcuts, LeaveTheLobbyAndTheBoardAsPlainDrawingShowsThem) {
    pf::Application& app = game->stage().app();
    ASSERT_NE(app.painter(), nullptr);
    game->stage().advance(2);
    EXPECT_TRUE(sameAsPlainDrawing(app, "lobby"));

    game->tap(*Lobby::instance->brisko->playCostBtn);
    ASSERT_TRUE(game->waitForScreen("level", 20));
    PuzzleLayout* board = PuzzleLayout::instance;
    ASSERT_NE(board, nullptr);
    // Waits until a next piece is chosen and neither the flying helper nor a cluster is moving, so
    // the board is at rest.
    ASSERT_TRUE(game->runUntil([board] { return board->pointAndClick().nextPiece && !board->pointAndClick().briskoFlying && !PieceCluster::moving; }, 10));
    game->stage().advance(1);
    EXPECT_TRUE(sameAsPlainDrawing(app, "board"));
}
