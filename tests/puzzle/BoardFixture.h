#pragma once
// A headless board with a model around it: the configurations, the player and the running puzzle, a
// generated picture registered under the name "1" (every cell a colour of its own), the board, and a
// host that records the flying scores, floating texts and sounds the board asks for. Frames are stepped
// at a fixed 1/60 s on the animation clock, the millisecond clock is fake and the random source seeded.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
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
#include "game/view/puzzle/BoardHost.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/parts/PieceTextures.h"
#include "game/view/puzzle/parts/PointAndClickMode.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/runtime/Clock.h"
#include "platform/support/Random.h"
#include "support/HeadlessStage.h"

struct RecordingHost : BoardHost {
    struct Text {
        std::string kind;  // "fly", "float", "letters"
        std::string text;
        bool combo = false;
        double x = 0, y = 0;
    };
    std::vector<Text> texts;
    std::vector<std::string> sounds;
    std::vector<std::string> particles;
    bool levelIsTouchable = true;
    bool popupShown = false;
    pf::Rectangle screenControl;  // where a control of the screen over the board takes presses
    int startCardNotices = 0;

    bool levelTouchable() const override { return levelIsTouchable; }
    bool isPopupShown() const override { return popupShown; }
    bool controlTakesPressAt(double x, double y) const override { return screenControl.contains(x, y); }
    void flyScoreToBar(double x, double y, const std::string& text, bool combo) override {
        texts.push_back({"fly", text, combo, x, y});
    }
    void floatTextAnimation(double x, double y, const std::string& text, double, const std::string&, int,
                            double) override {
        texts.push_back({"float", text, false, x, y});
    }
    void floatTextAnimationElasticLetters(double x, double y, const std::string& text, const std::string&, int, double,
                                          double, double, const std::string&, bool) override {
        texts.push_back({"letters", text, false, x, y});
    }
    void playSound(const std::string& id) override { sounds.push_back(id); }
    void popParticles(const std::string& name, double, double, double) override { particles.push_back(name); }
    void popParticlesAtTarget(const std::string& name, double, double, double) override { particles.push_back(name); }
    void puzzleBuiltForStartCard() override { ++startCardNotices; }

    int count(const std::string& kind, const std::string& text) const {
        int n = 0;
        for (auto& t : texts)
            if (t.kind == kind && t.text == text) ++n;
        return n;
    }
};

// Sets the design space to the game's start-up size (720 by 1280) for as long as it lives, for the
// free-drag tests that read it (the tray's slide, the restart's centre, the spread's screen), and gives
// the size it found back when it goes.
class DesignScreen {
public:
    DesignScreen() : width_(Tools::SCREEN_WIDTH), height_(Tools::SCREEN_HEIGHT) {
        Tools::SCREEN_WIDTH = 720;
        Tools::SCREEN_HEIGHT = 1280;
    }
    ~DesignScreen() {
        Tools::SCREEN_WIDTH = width_;
        Tools::SCREEN_HEIGHT = height_;
    }
    DesignScreen(const DesignScreen&) = delete;
    DesignScreen& operator=(const DesignScreen&) = delete;

private:
    int width_;
    int height_;
};

class BoardFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The board's world is made by the first test of a suite and taken down after its last.
    static void TearDownTestSuite();

    // Builds a point-and-click puzzle of that many pieces from the picture "1" and lets its ready notice
    // pass; start() then lays it out as the level screen does at the end of its slide.
    void build(int pieces);
    // The same for a free-drag puzzle, with or without the tray, at a chance of turned pieces.
    void buildFreeDrag(int pieces, bool tray, double rotateChance);
    void start();
    // Free-drag pointer input at design-space points.
    void press(double x, double y);
    void moveTo(double x, double y);
    void release();
    // A press and a release one frame apart, far quicker than the turn's 180 ms.
    void quickTap(double x, double y);
    // Puts the test picture back into the asset manager (loading another picture removes it).
    static void restorePicture();
    // Advances the animation clock in 1/60 s frames.
    void step(double seconds);
    // A native press at the design-space point (the test viewport maps one to one).
    void tapAt(double x, double y);
    void tapCell(int index);

    PuzzleLayout& board() { return *board_; }
    // The mode that plays the built puzzle.
    PointAndClickMode& mode() { return board_->pointAndClick(); }
    // The window the board is drawn into (one for the test program).
    static HeadlessStage& headless();
    LevelModel& level() { return *model_->level; }
    PuzzlePiece& piece(int i) { return *board_->pieces[size_t(i)]; }
    // Pieces that are placed but not joined to each other are joined by placing the waiting piece; this
    // plays the puzzle to the end by always tapping the waiting piece's own cell.
    int playToEnd(int maxTaps = 400);
    // The colour of the test picture at a point of the picture (each 60-point square has its own).
    static uint32_t pictureColourAt(double pictureX, double pictureY);
    // The colour the picture has under a design-space point of the built board.
    uint32_t pictureColourUnder(double x, double y);

    Model* model_ = nullptr;
    std::unique_ptr<LevelGroupData> group_;
    std::shared_ptr<LevelData> puzzle_;
    std::shared_ptr<PuzzleLayout> board_;
    std::shared_ptr<pf::FakeClock> clock_;
    RecordingHost host_;
};
