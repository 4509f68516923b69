// The board's costs: cutting and painting a 96-piece puzzle from a loaded picture, a frame of the 96-
// and 24-piece boards while the waiting piece flies (CPU time, draw calls, and the whole finished frame
// against one full-screen layer), and a frame of the free-drag boards of 96 and 24 pieces while a
// 40-piece cluster is dragged, and (a benchmark of its own) with the tray open and scrolling.
#include "Bench.h"
#include "FrameFigures.h"

#include <memory>
#include <vector>

#include "engine/model/GameAssets.h"
#include "engine/model/pooling/Pool.h"
#include "engine/utils/Tools.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/PuzzleConfigModel.h"
#include "game/model/data/LevelData.h"
#include "game/model/data/LevelGroupData.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "game/view/puzzle/Tray.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/parts/PointAndClickMode.h"
#include "platform/anim/Juggler.h"
#include "platform/app/Application.h"
#include "platform/display/Rectangle.h"
#include "platform/render/GL.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Clock.h"
#include "platform/support/Log.h"
#include "platform/support/Random.h"
#include "platform/ui/ScrollContainer.h"

namespace {

struct BoardScene {
    std::shared_ptr<pf::FakeClock> clock = std::make_shared<pf::FakeClock>();
    std::unique_ptr<pf::Application> app;
    std::unique_ptr<Model> model;
    std::unique_ptr<LevelGroupData> group;
    std::shared_ptr<LevelData> puzzle;
    std::shared_ptr<PuzzleLayout> board;

    BoardScene() {
        pf::Clock::setCurrent(clock);
        pf::setLogQuiet(true);
        pf::Random::seed(96);
        pf::ApplicationOptions options;
        options.headless = true;
        options.windowWidth = 720;
        options.windowHeight = 1280;
        app = std::make_unique<pf::Application>(options);
        model = std::make_unique<Model>();
        model->puzzleConfig = std::make_unique<PuzzleConfigModel>();
        model->puzzleConfig->initPuzzleConfigurations(0);
        model->player = std::make_unique<PlayerModel>();
        model->level = std::make_unique<LevelModel>();
        GameAssets::initAssetManager(1.0, false);
        std::vector<uint8_t> rgba(480 * 720 * 4);
        for (size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = uint8_t(i * 7);
            rgba[i + 1] = uint8_t(i / 1920);
            rgba[i + 2] = uint8_t(i / 7);
            rgba[i + 3] = 255;
        }
        GameAssets::assets->addTexture("1", pf::Texture::fromPixels(480, 720, rgba.data(), 1.0));
        board = std::make_shared<PuzzleLayout>();
        app->stage().addChild(board);
        group = std::make_unique<LevelGroupData>(pugi::xml_node());
        group->folder = "basic/";
        puzzle = std::make_shared<LevelData>(pugi::xml_node());
        puzzle->id = 1;
        puzzle->puzzle = "1";
        puzzle->group = group.get();
        puzzle->model = model.get();
    }

    // Everything that holds textures goes while the renderer's shared state still exists.
    ~BoardScene() {
        model->level->s_cleanup_puzzle.dispatch();
        pf::Juggler::main().purge();
        board->removeFromParent();
        board.reset();
        Pool::clearAll();
        PuzzlePieceBase::bevelTextures.reset();
        PuzzlePieceBase::shadowTextures.reset();
        GameAssets::assets.reset();
        GameAssets::thumbLoaders.clear();
        model.reset();
        app.reset();
        pf::setLogQuiet(false);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock->advance(16);
            app->step(1.0 / 60.0);
        }
    }

    void load(int pieces, bool pointAndClick = true, bool tray = false) {
        puzzle->availablePieces = {pieces};
        puzzle->pieces = std::to_string(pieces);
        puzzle->tray = tray ? 1 : 0;
        puzzle->rotateChance = 0;
        model->level->isBrisko = pointAndClick;
        model->level->current = puzzle;
        model->level->s_cleanup_puzzle.dispatch();
        model->level->s_load_puzzle.dispatch(puzzle);
    }

    // Builds, starts and sends the waiting piece flying to a cell that is not its own.
    void flyingBoard(int pieces) {
        load(pieces);
        frames(125);
        board->startPuzzle();
        frames(40);
        for (auto& p : board->pointAndClick().briskoNotPlacedPieces) {
            if (p == board->pointAndClick().nextPiece) continue;
            const auto c = board->geometry().cellCentre(p->pieceIndex);
            board->onMouseDown(c.x, c.y, pf::Rectangle(0, 0, 720, 1280));
            break;
        }
    }

    // A free-drag board whose first min(40, pieces) pieces in index order are joined on their cells,
    // that cluster taken by a press on its first piece.
    void draggingBoard(int pieces) {
        load(pieces, false);
        frames(125);
        board->startPuzzle();
        frames(80);
        const int joined = std::min(40, pieces);
        for (int i = 0; i < joined; ++i) {
            auto& p = board->pieces[size_t(i)];
            const auto c = board->geometry().cellCentre(i);
            p->setPosition(c.x, c.y);
            board->settleDrop(p.get(), nullptr, true);
        }
        frames(5);
        PuzzlePiece& first = *board->pieces.front();
        // The spread piles the loose pieces up over the cells: the cluster is brought to the top first,
        // as a player's press on a part of it that shows would find it.
        for (PuzzlePiece* p : first.cluster->orderedPieces) board->puzzleCanvas->addChild(p->sharedPiece());
        board->onMouseDown(first.x(), first.y(), pf::Rectangle(0, 0, 720, 1280));
    }
};

}  // namespace

FW_BENCH("board") {
    BoardScene scene;
    if (!scene.app->hasGraphics()) {
        bench::report("board.skipped_no_graphics", 1, "flag");
        return;
    }
    // Cutting and painting: the build itself, from a picture already in the asset manager, until the
    // graphics system has finished painting the two piece textures. Earlier frames are finished first
    // so that their drawing is not counted.
    std::vector<double> cut;
    for (int i = 0; i < 7; ++i) {
        scene.model->level->s_cleanup_puzzle.dispatch();
        scene.model->level->current = scene.puzzle;
        scene.puzzle->availablePieces = {96};
        glFinish();
        const double t0 = bench::nowMs();
        scene.board->loadPuzzle("1", 96, "basic/");
        glFinish();
        cut.push_back(bench::nowMs() - t0);
        scene.frames(125);
    }
    bench::report("board96.cut_paint_ms", bench::percentile(cut, 0.5), "ms");

    scene.flyingBoard(96);
    std::vector<double> frameMs;
    int calls96 = 0;
    for (int i = 0; i < 20; ++i) {
        const double t0 = bench::nowMs();
        scene.frames(1);
        frameMs.push_back(bench::nowMs() - t0);
        calls96 = scene.app->drawCount();
    }
    bench::report("board96.frame_cpu_ms_p50", bench::percentile(frameMs, 0.5), "ms");
    bench::report("board96.draw_calls", calls96, "calls");

    // The whole finished frame, against the floor of one full-screen layer; the fill frames step no
    // time, so the piece is still flying when the board's frames run.
    scene.flyingBoard(96);
    scene.frames(1);
    bench::reportAgainstFill(*scene.app, "board96", "frame_total_ms", [&scene] { scene.frames(1); });

    scene.flyingBoard(24);
    scene.frames(5);
    bench::report("board24.draw_calls", scene.app->drawCount(), "calls");
}

FW_BENCH("freedrag") {
    // The free-drag layouts and the tray's slide use the portrait design space of the game's start-up.
    Tools::SCREEN_WIDTH = 720;
    Tools::SCREEN_HEIGHT = 1280;
    BoardScene scene;
    if (!scene.app->hasGraphics()) {
        bench::report("freedrag.skipped_no_graphics", 1, "flag");
        return;
    }
    scene.draggingBoard(96);
    std::vector<double> frameMs;
    int calls96 = 0;
    const pf::Rectangle window(0, 0, 720, 1280);
    double x = scene.board->pieces.front()->x(), y = scene.board->pieces.front()->y();
    const int cacheRendersBefore = scene.board->puzzleCanvas->cacheRenders();
    for (int i = 0; i < 60; ++i) {
        x += 2;
        y += 1;
        const double t0 = bench::nowMs();
        scene.board->onMouseMove(x, y, window);
        scene.frames(1);
        frameMs.push_back(bench::nowMs() - t0);
        calls96 = scene.app->drawCount();
    }
    bench::report("freedrag96.frame_cpu_ms_p50", bench::percentile(frameMs, 0.5), "ms");
    bench::report("freedrag96.draw_calls", calls96, "calls");
    // How often the still pieces' picture was drawn again over the dragged frames (the lift's own
    // drawing of it may fall in the first of them).
    bench::report("freedrag96.still_picture_redraws", scene.board->puzzleCanvas->cacheRenders() - cacheRendersBefore,
                  "draws");
    scene.board->onMouseUp();

    scene.draggingBoard(24);
    scene.board->onMouseMove(200, 300, window);
    scene.frames(2);
    bench::report("freedrag24.draw_calls", scene.app->drawCount(), "calls");
    scene.board->onMouseUp();
}

FW_BENCH("tray") {
    Tools::SCREEN_WIDTH = 720;
    Tools::SCREEN_HEIGHT = 1280;
    BoardScene scene;
    if (!scene.app->hasGraphics()) {
        bench::report("tray.skipped_no_graphics", 1, "flag");
        return;
    }
    // The tray level: every piece in the tray, which slides up and then scrolls along its row.
    scene.load(96, false, true);
    scene.frames(125);
    scene.board->startPuzzle();
    scene.frames(70);
    Tray& tray = *scene.board->tray;
    tray.container->scrollToPosition(tray.container->maxHorizontalScrollPosition() / 2, 1.0);
    int trayCalls = 0;
    for (int i = 0; i < 30; ++i) {
        scene.frames(1);
        trayCalls = std::max(trayCalls, scene.app->drawCount());
    }
    bench::report("tray96.draw_calls", trayCalls, "calls");
}
