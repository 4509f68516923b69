#include "BoardFixture.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/display/Rectangle.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"

#include <fstream>
#include <sstream>

namespace {

// One model and one board for the whole test program, as in a run of the game.
struct World {
    std::unique_ptr<HeadlessStage> stage;
    std::unique_ptr<Model> model;
    std::shared_ptr<PuzzleLayout> board;
};

World& world() {
    static World w;
    return w;
}

// The colour of the picture at (x, y): each 60-point cell of the 480 by 720 picture has its own flat
// colour, so a pixel read back names the cell it came from.
uint32_t cellColour(int column, int row) {
    return uint32_t((column * 30 + 15) << 16 | (row * 20 + 10) << 8 | ((column + row) % 2 ? 200 : 60));
}

std::shared_ptr<pf::Texture> makePicture() {
    const int w = 480, h = 720;
    std::vector<uint8_t> rgba(size_t(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t c = cellColour(x / 60, y / 60);
            uint8_t* p = &rgba[(size_t(y) * w + x) * 4];
            p[0] = uint8_t(c >> 16);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
            p[3] = 255;
        }
    return pf::Texture::fromPixels(w, h, rgba.data(), 1.0);
}

// Takes the world down while the renderer's shared state still exists: the board, the pooled pieces
// and helpers, the model and last the window. Runs after each suite of board tests, so that other
// suites of the program find the process as they expect it.
void tearDownWorld() {
    World& w = world();
    if (w.model && w.model->level) w.model->level->s_cleanup_puzzle.dispatch();
    pf::Juggler::main().purge();
    if (w.board) w.board->removeFromParent();
    w.board.reset();
    Pool::clearAll();
    PuzzlePieceBase::bevelTextures.reset();
    PuzzlePieceBase::shadowTextures.reset();
    GameAssets::assets.reset();
    GameAssets::thumbLoaders.clear();
    w.model.reset();
    w.stage.reset();
}

// The bevel, shadow and coin art of the game's main atlas, when the package has been baked.
void loadPieceArt() {
    const std::string base = std::string(FW_PACKAGE_DIR) + "/game/textures/textures1_4";
    std::ifstream xmlFile(base + ".xml");
    if (!xmlFile) return;
    std::stringstream xml;
    xml << xmlFile.rdbuf();
    auto texture = pf::Texture::fromFile(base + ".png", 1.5);
    if (!texture) return;
    GameAssets::assets->addTextureAtlas("textures1_4", std::make_shared<pf::TextureAtlas>(texture, xml.str()));
}

}  // namespace

void BoardFixture::restorePicture() { GameAssets::assets->addTexture("1", makePicture()); }

HeadlessStage& BoardFixture::headless() { return *world().stage; }

uint32_t BoardFixture::pictureColourAt(double px, double py) { return cellColour(int(px / 60), int(py / 60)); }

uint32_t BoardFixture::pictureColourUnder(double x, double y) {
    const BoardGeometry g = board_->geometry();
    return pictureColourAt((x - g.cornerX) / board_->puzzleScale, (y - g.cornerY) / board_->puzzleScale);
}

void BoardFixture::TearDownTestSuite() { tearDownWorld(); }

void BoardFixture::SetUp() {
    clock_ = std::make_shared<pf::FakeClock>();
    pf::Random::seed(20240611);
    pf::Juggler::main().purge();
    PieceCluster::moving = false;
    PieceCluster::globalRotating = false;

    World& w = world();
    if (!w.stage) {
        w.stage = std::make_unique<HeadlessStage>();
        w.model = std::make_unique<Model>();
        w.model->puzzleConfig = std::make_unique<PuzzleConfigModel>();
        w.model->puzzleConfig->initPuzzleConfigurations(0);
        w.model->player = std::make_unique<PlayerModel>();
        w.model->level = std::make_unique<LevelModel>();
        GameAssets::initAssetManager(1.0, false);
        GameAssets::assets->addTexture("1", makePicture());
        loadPieceArt();
        w.board = std::make_shared<PuzzleLayout>();
        w.stage->stage().addChild(w.board);
    }
    // After the world: the headless stage installs a clock of its own when it is made.
    pf::Clock::setCurrent(clock_);
    model_ = w.model.get();
    board_ = w.board;
    host_ = RecordingHost{};
    BoardHost::setCurrent(&host_);

    group_ = std::make_unique<LevelGroupData>(pugi::xml_node());
    group_->folder = "basic/";
    puzzle_ = std::make_shared<LevelData>(pugi::xml_node());
    puzzle_->id = 1;
    puzzle_->puzzle = "1";
    puzzle_->group = group_.get();
    puzzle_->model = model_;
    board_->set_touchable(true);
}

void BoardFixture::TearDown() {
    level().s_cleanup_puzzle.dispatch();
    level().current = nullptr;
    pf::Juggler::main().purge();
    BoardHost::setCurrent(nullptr);
    pf::Clock::setCurrent(std::make_shared<pf::RealClock>());
}

void BoardFixture::build(int pieces) {
    if (!GameAssets::hasTexture("1")) restorePicture();
    puzzle_->availablePieces = {pieces};
    puzzle_->pieces = std::to_string(pieces);
    level().isBrisko = true;
    level().current = puzzle_;
    level().s_cleanup_puzzle.dispatch();
    level().s_load_puzzle.dispatch(puzzle_);
    // The ready notice comes 2 s after the build; the running puzzle then resets its points and joints.
    step(2.05);
}

void BoardFixture::buildFreeDrag(int pieces, bool tray, double rotateChance) {
    puzzle_->tray = tray ? 1 : 0;
    puzzle_->rotateChance = rotateChance;
    build(pieces);
    level().isBrisko = false;
}

void BoardFixture::press(double x, double y) { board_->onMouseDown(x, y, pf::Rectangle(0, 0, 720, 1280)); }

void BoardFixture::moveTo(double x, double y) { board_->onMouseMove(x, y, pf::Rectangle(0, 0, 720, 1280)); }

void BoardFixture::release() { board_->onMouseUp(); }

void BoardFixture::quickTap(double x, double y) {
    press(x, y);
    step(1.0 / 60);
    release();
}

void BoardFixture::start() {
    board_->startPuzzle();
    host_.texts.clear();
    host_.sounds.clear();
}

void BoardFixture::step(double seconds) {
    const double frame = 1.0 / 60.0;
    for (double t = 0; t < seconds - 1e-9; t += frame) {
        clock_->advance(16);
        pf::Juggler::main().advanceTime(frame);
    }
}

void BoardFixture::tapAt(double x, double y) {
    board_->onMouseDown(x, y, pf::Rectangle(0, 0, 720, 1280));
}

void BoardFixture::tapCell(int index) {
    const auto c = board_->geometry().cellCentre(index);
    tapAt(c.x, c.y);
}

int BoardFixture::playToEnd(int maxTaps) {
    int taps = 0;
    while (board_->pointAndClick().nextPiece && !board_->pointAndClick().briskoNotPlacedPieces.empty() && taps < maxTaps) {
        const int target = board_->pointAndClick().nextPiece->pieceIndex;
        tapCell(target);
        ++taps;
        step(0.5);
    }
    return taps;
}
