// The free-drag mode played through the whole game, headless: a puzzle with the tray and turned pieces
// played to its completion popup by presses, drags and releases alone, and a puzzle saved midway that a
// second start of the game restores piece by piece. Screenshots of the board, the tray and a drag land
// in the test output folder.
#include "game/GameFixture.h"

#include "engine/view/common/PopupManager.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/SaveModel.h"
#include "game/view/popups/PopupPuzzleComplete.h"
#include "game/view/popups/Popups.h"
#include "game/view/puzzle/Level.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/Tray.h"
#include "platform/ui/ScrollContainer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

std::string folderFor(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("fw-e2e-" + name + "-" + std::to_string(::getpid()))).string();
}

// Plays the board of the running free-drag puzzle as a player would, through the stage's pointer.
class Player {
public:
    explicit Player(GameFixture& f) : f_(f), board_(*PuzzleLayout::instance) {}

    pf::Point onScreen(const PuzzlePiece& p) const {
        if (p.inTray) return board_.tray->container->contentToGlobal({p.x(), p.y()});
        return board_.puzzleCanvas->localToGlobal({p.x(), p.y()});
    }
    pf::Point cellOnScreen(int index) const {
        const auto c = board_.geometry().cellCentre(index);
        return board_.puzzleCanvas->localToGlobal({c.x, c.y});
    }
    void settle(double seconds = 0.35) {
        f_.stage().advance(seconds);
        f_.runUntil([] { return !PieceCluster::moving && !PieceCluster::globalRotating; }, 2);
    }
    // Presses on the piece, moves a few points up (which lifts a tray piece out) and drags it to a point.
    void drag(const PuzzlePiece& p, pf::Point to, bool screenshot = false) {
        const pf::Point from = onScreen(p);
        f_.stage().press(from.x, from.y);
        f_.stage().move(from.x, from.y - 5);
        f_.stage().move((from.x + to.x) / 2, (from.y + to.y) / 2);
        if (screenshot) f_.stage().savePng("freedrag_dragging");
        f_.stage().move(to.x, to.y);
        f_.stage().release(to.x, to.y);
        settle();
    }
    // Taps the piece until its cluster stands upright (a tap turns it a quarter turn clockwise).
    void turnUpright(const PuzzlePiece& p) {
        for (int taps = 0; taps < 4 && p.cluster->rotation != 0; ++taps) {
            const pf::Point at = onScreen(p);
            f_.stage().press(at.x, at.y);
            f_.stage().release(at.x, at.y);
            settle(0.6);
        }
    }
    // Brings a piece upright at a free spot, then onto its own cell.
    void place(PuzzlePiece& p, bool screenshot = false) {
        const pf::Point staging{360, 640};
        if (p.cluster->rotation != 0 || p.inTray) {
            drag(p, staging, screenshot);
            turnUpright(p);
        }
        drag(p, cellOnScreen(p.pieceIndex));
    }

private:
    GameFixture& f_;
    PuzzleLayout& board_;
};

TEST(FreeDragRoad, ATrayPuzzleWithTurnedPiecesIsPlayedToItsCompletionPopup) {
    const std::string folder = folderFor("freedrag-tray");
    {
        GameFixture f(folder, 21);
        ASSERT_TRUE(f.waitForLobby());
        ASSERT_TRUE(f.startFreeDrag({.puzzleId = 3, .pieces = 24, .tray = true, .rotation = true}));
        PuzzleLayout& board = *PuzzleLayout::instance;
        Tray& tray = *board.tray;
        ASSERT_TRUE(tray.visible());
        ASSERT_EQ(tray.pieces().size(), 24u);
        f.stage().savePng("freedrag_tray_start");
        int turned = 0;
        for (auto& p : board.pieces) turned += p->cluster->rotation != 0;
        EXPECT_GT(turned, 0);

        // The tray scrolls when dragged sideways.
        const double before = tray.container->horizontalScrollPosition();
        const double trayY = tray.y() + tray.currentHeight / 2;
        f.stage().press(600, trayY);
        for (int x = 560; x >= 300; x -= 40) f.stage().move(x, trayY);
        f.stage().release(300, trayY);
        f.stage().advance(1.5);
        EXPECT_GT(tray.container->horizontalScrollPosition(), before);
        f.stage().savePng("freedrag_tray_scrolled");
        tray.container->setHorizontalScrollPosition(0);
        f.stage().advance(0.3);

        bool complete = false;
        auto slot = f.model().level->s_puzzle_complete.add([&complete] { complete = true; });
        Player player(f);
        for (int round = 0; round < 3 && !complete; ++round) {
            for (int guard = 0; guard < 60 && !complete; ++guard) {
                const auto row = tray.pieces();
                if (row.empty()) break;
                player.place(*row.front(), round == 0 && guard == 3);
                if (guard == 8) f.stage().savePng("freedrag_board_midway");
            }
            // Anything still loose on the board goes onto its cell.
            for (auto& p : board.pieces)
                if (!complete && p->cluster->size() < 24 && !p->inTray && p->cluster->size() == 1) player.place(*p);
        }
        slot->dispose();
        EXPECT_TRUE(complete) << "the puzzle did not complete";
        EXPECT_EQ(f.model().level->get_pieceConnections(), 38);
        EXPECT_GT(f.model().level->points, 0);

        auto& popup = *Popups::PUZZLE_COMPLETE;
        EXPECT_TRUE(f.runUntil([&popup] { return PopupManager::containsPopup(&popup) && popup.get_allowClose(); }, 15));
        f.stage().advance(0.5);
        f.stage().savePng("freedrag_complete_popup");
    }
    std::filesystem::remove_all(folder);
}

TEST(FreeDragRoad, APuzzleSavedMidwayComesBackPieceByPieceAfterARestart) {
    const std::string folder = folderFor("freedrag-save");
    struct Kept {
        int x, y, rotation, clusterSize;
        bool inTray;
    };
    std::vector<Kept> kept;
    int points = 0, joints = 0;
    {
        GameFixture f(folder, 31);
        ASSERT_TRUE(f.waitForLobby());
        ASSERT_TRUE(f.startFreeDrag({.puzzleId = 5, .pieces = 24, .tray = false, .rotation = true}));
        PuzzleLayout& board = *PuzzleLayout::instance;
        Player player(f);
        // The spread piles the pieces up on the screen, so the magnet makes the joins (at the partners'
        // spots); a loose piece is dragged aside, and turned pieces of the spread stay turned.
        for (int i = 0; i < 4; ++i) {
            board.onActivatePowerup(PlayerModel::PU_ID_MAGNET);
            player.settle();
        }
        for (auto& p : board.pieces) {
            const pf::Point at = player.onScreen(*p);
            if (p->cluster->size() == 1 && at.x > 50 && at.x < 670 && at.y > 50 && at.y < 1230) {
                player.drag(*p, {300, 700});
                break;
            }
        }
        int turned = 0;
        for (auto& p : board.pieces) turned += p->get_pieceRotation() != 0;
        EXPECT_GT(turned, 0);
        joints = f.model().level->get_pieceConnections();
        points = f.model().level->points;
        ASSERT_GT(joints, 0);
        Level::instance->saveOnDemand();
        for (auto& p : board.pieces)
            kept.push_back({int(p->x()), int(p->y()), p->get_pieceRotation(), p->cluster->size(), p->inTray});
        f.stage().savePng("freedrag_before_save");
    }
    GameFixture again(folder, 32, false);
    ASSERT_TRUE(again.waitForLobby());
    ASSERT_NE(again.model().saves->getSavedPuzzle(5), nullptr);
    ASSERT_TRUE(again.startFreeDrag({.puzzleId = 5, .pieces = 24, .tray = false, .rotation = true}));
    again.stage().savePng("freedrag_after_restart");
    PuzzleLayout& board = *PuzzleLayout::instance;
    ASSERT_EQ(board.pieces.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        const PuzzlePiece& p = *board.pieces[i];
        EXPECT_NEAR(p.x(), kept[i].x, 1.5) << i;
        EXPECT_NEAR(p.y(), kept[i].y, 1.5) << i;
        EXPECT_EQ(p.get_pieceRotation(), kept[i].rotation) << i;
        EXPECT_EQ(p.cluster->size(), kept[i].clusterSize) << i;
        EXPECT_EQ(p.inTray, kept[i].inTray) << i;
    }
    EXPECT_EQ(again.model().level->points, points);
    EXPECT_EQ(again.model().level->get_pieceConnections(), joints);
    std::filesystem::remove_all(folder);
}

}  // namespace
