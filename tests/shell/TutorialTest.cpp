// The tutorial overlay over its flow: the steps' buttons and click areas, the one guard of both ways to
// advance, the end of the flow, the greeting with the player's name, and the level screen's hand-over
// played through taps until the board takes touches.
#include "ShellFixture.h"

#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/TutorialModel.h"
#include "game/view/Game.h"
#include "game/view/Tutorial.h"
#include "game/view/common/HintArrow.h"
#include "game/view/common/PopupButton.h"
#include "game/view/lobby/Pimbo.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "game/view/common/PowerupBuyButton.h"
#include "game/view/puzzle/Level.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "platform/display/NativeMouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/ui/Scale9Image.h"

#include "SignalWatcher.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

// Records what the overlay asks of the screens.
struct RecordingHost : TutorialHost {
    void adjustLogoAfterTutorial() override { ++logo; }
    void startAfterTutorial() override { ++started; }
    int logo = 0;
    int started = 0;
};

class TutorialOverlay : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        tutorial = game->game().tutorial.get();
        model = game->model().tutorial.get();
        tutorial->setHost(&host);
    }
    void TearDown() override {
        tutorial->setHost(nullptr);
        ShellTest::TearDown();
    }
    void show(const std::string& step) { model->s_show.dispatch(model->indexOf(step)); }
    // A click of the runtime at a design point (the window is the design space here).
    void nativeClick(double x, double y) {
        pf::Stage& stage = game->stage().stage();
        pf::NativeMouseEvent click(pf::NativeMouseEvent::CLICK, x, y, stage.viewport(), false);
        stage.dispatchEvent(click);
    }
    std::string step() const { return model->flow.at(size_t(model->current)); }
    double textCentre() const {
        return tutorial->text->x() + std::trunc(tutorial->text->bounds(tutorial->text.get()).width) / 2 - 3;
    }

    Tutorial* tutorial = nullptr;
    TutorialModel* model = nullptr;
    RecordingHost host;
};

}  // namespace

TEST_F(TutorialOverlay, ButtonsStandUnderTheTextAsEachStepAsks) {
    show("puzzleBoard");
    game->stage().advance(1);
    EXPECT_TRUE(tutorial->visible());
    EXPECT_DOUBLE_EQ(tutorial->alpha(), 1);
    EXPECT_EQ(tutorial->nextBtn->textField->text(), "NEXT");
    EXPECT_DOUBLE_EQ(tutorial->skipBtn->x(), textCentre() + 60);
    EXPECT_DOUBLE_EQ(tutorial->nextBtn->x(), textCentre() - 60);
    EXPECT_DOUBLE_EQ(tutorial->skipBtn->y(), tutorial->text->y() + tutorial->textBG->height() - 88);
    EXPECT_DOUBLE_EQ(tutorial->textBG->x(), tutorial->text->x() - 42);
    EXPECT_DOUBLE_EQ(tutorial->textBG->y(), tutorial->text->y() - 25);
    EXPECT_DOUBLE_EQ(tutorial->text->y(), 164);  // it fits down there; across, it moves in (below)
    EXPECT_DOUBLE_EQ(tutorial->pimbo->x(), 369);
    EXPECT_DOUBLE_EQ(tutorial->hintArrow->x(), 524);
    EXPECT_TRUE(tutorial->hintArrow->started);

    show("clickPuzzle");  // no next label: the skip button alone, centred
    EXPECT_FALSE(tutorial->nextBtn->visible());
    EXPECT_TRUE(tutorial->skipBtn->visible());
    EXPECT_DOUBLE_EQ(tutorial->skipBtn->x(), textCentre());
    EXPECT_DOUBLE_EQ(tutorial->pimbo->y(), -676);  // placed at once

    show("itBegins");  // no skip: the next button alone, centred
    EXPECT_FALSE(tutorial->skipBtn->visible());
    EXPECT_TRUE(tutorial->nextBtn->visible());
    EXPECT_EQ(tutorial->nextBtn->textField->text(), "SURE!");
    EXPECT_DOUBLE_EQ(tutorial->nextBtn->x(), textCentre());

    show("helperShop");  // the arrow points the other way
    game->stage().advance(0.5);
    EXPECT_DOUBLE_EQ(tutorial->hintArrow->scaleX(), -1);
    EXPECT_DOUBLE_EQ(tutorial->hintArrow->x(), 341);
}

TEST_F(TutorialOverlay, ClicksCountOnlyInsideTheAreaEdgesIncludedAndNotTwiceWithinHalfASecond) {
    show("helperTime");  // area (560, 449, 157, 76)
    game->stage().advance(1);
    nativeClick(559, 449);
    nativeClick(560, 448);
    EXPECT_EQ(step(), "helperTime");
    nativeClick(717, 525);  // the far corner counts as inside
    EXPECT_EQ(step(), "helperRotate");

    tutorial->setClickArea(0, 0, 720, 1280);
    game->stage().advance(0.3);
    nativeClick(300, 300);  // 300 ms after the last: ignored
    EXPECT_EQ(step(), "helperRotate");
    game->stage().advance(0.3);
    nativeClick(300, 300);
    EXPECT_EQ(step(), "itBegins");
}

TEST_F(TutorialOverlay, ATapOnTheButtonInsideTheAreaAdvancesOnceAndSkipStaysSkipped) {
    game->model().player->showTutorial = true;
    show("sharing");  // its area covers its own button; "GOT IT" leads to "skip"
    game->stage().advance(1.5);
    game->tap(*tutorial->nextBtn);
    game->stage().advance(1);
    // One advance reached "skip" and ended it; a second would have opened "helperShop".
    EXPECT_EQ(step(), "skip");
    EXPECT_FALSE(tutorial->visible());
    EXPECT_EQ(game->model().player->lastTutorial, "skip");
    EXPECT_FALSE(game->model().player->showTutorial);
    EXPECT_EQ(host.logo, 1);
    EXPECT_EQ(host.started, 0);  // no puzzle waited for it
}

TEST_F(TutorialOverlay, AnIndexPastTheEndEndsTheTutorialAsSkipDoes) {
    show("pieceTrayOff");
    game->stage().advance(1);
    game->model().level->inTutorial = true;
    model->s_show.dispatch(int(model->flow.size()));
    game->stage().advance(0.5);
    EXPECT_FALSE(tutorial->visible());
    EXPECT_EQ(game->model().player->lastTutorial, "pieceTrayOff");
    EXPECT_FALSE(game->model().level->inTutorial);
    EXPECT_EQ(host.started, 1);
    EXPECT_EQ(host.logo, 0);  // showTutorial was not set
}

TEST_F(TutorialOverlay, GreetsThePlayerByNameAndAHashInItIsJustACharacter) {
    PlayerModel& player = *game->model().player;
    EXPECT_EQ(tutorial->stepText("rotatePieces").rfind("#HELLO AGAIN PLAYER!#\n\n", 0), 0u);

    const auto colours = [&](const std::string& name) {
        player.name = name;
        show("rotatePieces");
        int highlighted = 0, plain = 0;
        for (const auto& g : tutorial->text->glyphs()) (g.color == 0xE22B27 ? highlighted : plain) += 1;
        return std::pair{highlighted, plain};
    };
    const auto [withX, plainX] = colours("axb");
    const auto [withHash, plainHash] = colours("a#b");
    EXPECT_EQ(plainHash, plainX);  // the spans after the name are as they were
    EXPECT_GE(withHash, withX - 1);
    EXPECT_LE(withHash, withX);
}

using TutorialHandOver = ShellTest;

TEST_F(TutorialHandOver, TheLevelScreenWaitsForTheTutorialAndGetsItsBoardBack) {
    Model& model = game->model();
    model.player->showTutorial = true;
    SignalWatcher started(model.level->s_puzzle_started);
    game->tap(*Lobby::instance->brisko->playCostBtn);
    ASSERT_TRUE(game->waitForScreen("level", 30));
    game->stage().advance(1.5);
    Tutorial& tutorial = *game->game().tutorial;
    ASSERT_TRUE(tutorial.visible());
    EXPECT_EQ(model.tutorial->current, model.tutorial->puzzleBoardIndex);
    EXPECT_TRUE(model.level->inTutorial);
    EXPECT_FALSE(Level::instance->puzzle->get_touchable());
    EXPECT_EQ(started.count(), 0u);

    const char* steps[] = {"puzzleBoard", "puzzleHelpers", "helperMagnet", "helperTime", "helperRotate", "itBegins"};
    for (const char* name : steps) {
        ASSERT_EQ(model.tutorial->flow.at(size_t(model.tutorial->current)), name);
        game->stage().savePng(std::string("tutorial_") + name);
        game->tap(*tutorial.nextBtn);
        game->stage().advance(1);
    }
    EXPECT_FALSE(tutorial.visible());
    EXPECT_FALSE(model.level->inTutorial);
    EXPECT_FALSE(model.player->showTutorial);
    EXPECT_EQ(model.player->lastTutorial, "skip");
    EXPECT_TRUE(Level::instance->puzzle->get_touchable());
    EXPECT_EQ(started.count(), 1u);
}

// Every step that shows a text, at the three screen shapes: the framed text with its buttons stands
// inside the part of the screen the player sees (a box the step places past an edge moves in, as a
// whole), it stays where the step puts it when it fits there, and the text keeps its own lines.
TEST(TutorialSteps, EveryTextBoxStandsInsideTheVisibleScreenAtEveryShape) {
    for (const ScreenShape& c : SCREEN_SHAPES) {
        SCOPED_TRACE(c.name);
        const std::string folder = testFolder("tutorial-" + std::to_string(c.window.height));
        GameFixture game(folder, 9, true, c.window);
        ASSERT_TRUE(game.waitForLobby());
        Tutorial& tutorial = *game.game().tutorial;
        TutorialModel& model = *game.model().tutorial;
        const pf::Rectangle visible = game.stage().stage().visibleArea();
        for (size_t i = 0; i < model.flow.size(); ++i) {
            const std::string& step = model.flow[i];
            if (step == "hide" || step == "skip") continue;
            SCOPED_TRACE(step);
            model.s_show.dispatch(int(i));
            game.stage().advance(1);
            const pf::Rectangle box = tutorial.textBG->bounds(&game.stage().stage());
            EXPECT_GE(box.x, visible.x);
            EXPECT_LE(box.right(), visible.right());
            EXPECT_GE(box.y, visible.y);
            EXPECT_LE(box.bottom(), visible.bottom());
            for (auto* button : {tutorial.nextBtn.get(), tutorial.skipBtn.get()}) {
                if (!button->visible()) continue;
                const pf::Rectangle b = button->bounds(&game.stage().stage());
                EXPECT_TRUE(b.x >= box.x && b.right() <= box.right() && b.y >= box.y && b.bottom() <= box.bottom())
                    << "a button stands inside the box";
            }
            const std::string shown = tutorial.text->text();
            EXPECT_EQ(tutorial.text->numLines(), 1 + std::count(shown.begin(), shown.end(), '\n'))
                << "no line of the text breaks";
            if (step == "rotationSelector") {  // a box that fits where the step puts it stays there
                EXPECT_DOUBLE_EQ(tutorial.text->x(), 212);
                EXPECT_DOUBLE_EQ(tutorial.text->y(), 340);
            }
        }
        tutorial.onSkip();
        game.stage().advance(0.5);
        std::filesystem::remove_all(folder);
    }
}
