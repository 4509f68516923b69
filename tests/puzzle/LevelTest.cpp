// The level screen played in the whole game: its slide-in, the score gauge and the flying scores, the
// leave dialog, the completion timeline up to the puzzle-complete popup, the tutorial hold, the pool
// of floating texts and the save of a puzzle in progress.
#include "LevelFixture.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/model/pooling/Pool.h"
#include "engine/view/common/CircularProgressMask.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/Particles.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/SaveModel.h"
#include "game/model/data/PuzzleSaveData.h"
#include "game/model/data/LevelData.h"
#include "game/model/data/PuzzleConfigData.h"
#include "game/view/Game.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/PopupLeave.h"
#include "game/view/popups/PopupPuzzleComplete.h"
#include "game/view/popups/Popups.h"
#include "game/view/puzzle/Brisko.h"
#include "game/view/puzzle/FloatyTextField.h"
#include "game/view/puzzle/GameScore.h"
#include "game/view/puzzle/Level.h"
#include "game/view/puzzle/PimboWin.h"
#include "game/view/puzzle/PuzzleCompleteAnimation.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "game/view/puzzle/parts/PieceTextures.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Stage.h"
#include "platform/particles/ParticleSystem.h"

namespace {

int startedCount = 0;
void countStart() { ++startedCount; }

}  // namespace

TEST_F(LevelFixture, SlideInStartsTheBoardOnceAtItsEnd) {
    startedCount = 0;
    game->model().level->s_puzzle_started.add(&countStart);
    startPuzzle();
    game->stage().step(2);
    // During the slide nothing on the screen takes a tap and the puzzle has not started.
    ASSERT_TRUE(Game::instance->sliding());
    EXPECT_FALSE(level().touchable());
    EXPECT_FALSE(level().puzzle->touchable());
    EXPECT_EQ(startedCount, 0);
    ASSERT_TRUE(waitForLevel());
    game->stage().step();
    EXPECT_TRUE(level().touchable());
    EXPECT_TRUE(level().puzzle->touchable());
    EXPECT_EQ(startedCount, 1);
    EXPECT_TRUE(level().brisko->visible());
    // The back button pops in to its full scale.
    advance(1);
    EXPECT_NEAR(level().btn_back->alpha(), 1, 1e-6);
    EXPECT_NEAR(level().btn_back->scaleX(), Level::BACK_BUTTON_SCALE, 0.05);
    advance(2.5);
    game->stage().savePng("level_playing");
    game->model().level->s_puzzle_started.remove(&countStart);
}

TEST_F(LevelFixture, GaugeFillsToThePointsAndPopsTheHighestNewStar) {
    startPuzzle(54);
    ASSERT_TRUE(waitForLevel());
    auto& model = game->model();
    const PuzzleConfigData* config = model.level->current->get_config();
    ASSERT_TRUE(config);
    ASSERT_EQ(config->minPoints, 96);
    ASSERT_EQ(config->maxPoints, 158);
    GameScore& score = *level().brisko->score;

    struct Step {
        int points;
        bool star1, star2, star3;
    };
    // 96 and 127 sit exactly on the marks and light nothing; a jump over both marks pops only the
    // second star, the first follows at the next update.
    const std::vector<Step> steps = {
        {96, false, false, false}, {130, false, true, false}, {131, true, true, false}, {158, true, true, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.points);
        const double before = score.progress->get_prog();
        const bool secondBefore = score.stars[1]->visible();
        model.level->points = s.points;
        model.level->s_updatePoints.dispatch();
        // Nothing moves in the first second.
        advance(0.9);
        EXPECT_NEAR(score.progress->get_prog(), before, 1e-9);
        EXPECT_EQ(score.stars[1]->visible(), secondBefore);
        advance(1.3);
        EXPECT_EQ(score.stars[0]->visible(), s.star1);
        EXPECT_EQ(score.stars[1]->visible(), s.star2);
        EXPECT_EQ(score.stars[2]->visible(), s.star3);
        EXPECT_NEAR(score.progress->get_prog(), s.points / 158.0, 1e-6);
    }
    EXPECT_NEAR(score.stars[2]->scaleX(), 0.5, 0.02);

    // The shared firework system was last moved by the visible gauge, to its third star, not by the
    // points bars that are off the display.
    auto firework = Particles::getParticleSystem("ps_firework");
    ASSERT_TRUE(firework);
    const pf::Point starAt = score.stars[2]->localToGlobal({score.stars[2]->pivotX(), score.stars[2]->pivotY()});
    EXPECT_NEAR(firework->emitterX(), std::trunc(starAt.x), 1);
    EXPECT_NEAR(firework->emitterY(), std::trunc(starAt.y), 1);
    game->stage().savePng("level_gauge_full");
}

TEST_F(LevelFixture, ScoresFlyToTheGaugeAndAreGoneAfterTheirFlight) {
    startPuzzle();
    ASSERT_TRUE(waitForLevel());
    Level& screen = level();
    const double targetX = screen.brisko->score->x() - 7, targetY = screen.brisko->score->y();

    for (bool combo : {false, true}) {
        SCOPED_TRACE(combo);
        const int before = screen.numChildren();
        screen.flyScoreToBar(200, 400, "+12", combo);
        // The score, and with a combo the floating "COMBO!" under it.
        ASSERT_EQ(screen.numChildren(), before + (combo ? 2 : 1));
        // The board's texts stand right under the celebration.
        auto flying = screen.getChildAt(screen.getChildIndex(screen.completeAnimation.get()) - 1);
        EXPECT_EQ(flying->scaleX(), 0);
        advance(0.5);
        EXPECT_GT(flying->alpha(), 0.9);
        if (combo) game->stage().savePng("level_flying_score");
        advance(0.55);
        EXPECT_NEAR(flying->x(), targetX, 0.5);
        EXPECT_NEAR(flying->y(), targetY, 0.5);
        if (screen.psFly) {
            EXPECT_NEAR(screen.psFly->emitterX(), targetX, 0.5);
            EXPECT_NEAR(screen.psFly->emitterY(), targetY, 0.5);
        }
        advance(0.2);
        EXPECT_FALSE(flying->parent());
        advance(1.5);
    }
}

TEST_F(LevelFixture, LeaveDialogStaysOrLeavesAndLeavingStopsTheBoardAtOnce) {
    startPuzzle();
    ASSERT_TRUE(waitForLevel());
    advance(1);
    auto& player = *game->model().player;
    const int aborted = player.abortedPuzzles;

    // Stay: the puzzle goes on as it was.
    game->tap(*level().btn_back);
    advance(1.2);
    ASSERT_TRUE(PopupManager::containsPopup(Popups::LEAVE.get()));
    EXPECT_EQ(player.abortedPuzzles, aborted + 1);
    game->tap(*Popups::LEAVE->cancelBtn);
    advance(1.2);
    EXPECT_FALSE(PopupManager::containsPopup(Popups::LEAVE.get()));
    EXPECT_TRUE(level().touchable());
    EXPECT_TRUE(level().puzzle->touchable());
    EXPECT_EQ(Game::instance->currentScreenName(), "level");

    // Leave: the board stops taking presses at the tap, the lobby comes 0.3 s later.
    game->tap(*level().btn_back);
    advance(1.2);
    EXPECT_EQ(player.abortedPuzzles, aborted + 2);
    game->tap(*Popups::LEAVE->confirmBtn);
    // The confirm callback waits 0.3 s after the click; the board is off from the click on.
    advance(0.2);
    EXPECT_EQ(Game::instance->currentScreenName(), "level");
    EXPECT_FALSE(level().touchable());
    EXPECT_FALSE(level().puzzle->touchable());
    EXPECT_FALSE(level().levelTouchable());
    EXPECT_TRUE(game->waitForScreen("lobby", 3));
    EXPECT_FALSE(level().touchable());
}

TEST_F(LevelFixture, CompletionShowsThePopupAtItsTimeWithTheBackButtonOff) {
    startPuzzle();
    ASSERT_TRUE(waitForLevel());
    advance(1);
    auto& model = game->model();
    const int completed = model.player->puzzlesComplete;
    model.level->s_puzzle_complete.dispatch();
    EXPECT_EQ(model.player->puzzlesComplete, completed + 1);
    EXPECT_FALSE(level().puzzle->touchable());
    EXPECT_FALSE(level().btn_back->touchable());

    // A tap on the back button during the celebration opens nothing.
    advance(2);
    game->stage().savePng("level_complete_badges");
    game->tap(*level().btn_back);
    advance(3.4);
    EXPECT_FALSE(PopupManager::containsPopup(Popups::LEAVE.get()));
    EXPECT_FALSE(PopupManager::containsPopup(Popups::PUZZLE_COMPLETE.get()));
    EXPECT_TRUE(level().completeAnimation->clock().containsTweens(level().completeAnimation->rays));
    advance(0.35);
    ASSERT_TRUE(PopupManager::containsPopup(Popups::PUZZLE_COMPLETE.get()));
    // The rays stop with the popup; the screen keeps refusing taps until it is entered again.
    EXPECT_FALSE(level().completeAnimation->clock().containsTweens(level().completeAnimation->rays));
    EXPECT_FALSE(level().touchable());
    advance(1.5);
    game->stage().savePng("level_complete_popup");
    game->tap(*level().btn_back);
    advance(1);
    EXPECT_FALSE(PopupManager::containsPopup(Popups::LEAVE.get()));
}

// On a screen longer than the design space the mascot rises from the window's bottom edge: it shows
// in the strip below the design space as well, instead of being cut off where the design space ends.
class TallLevel : public LevelFixture {
protected:
    void SetUp() override {
        window = SCREEN_SHAPES[2].window;
        LevelFixture::SetUp();
    }
};

TEST_F(TallLevel, TheCelebratingMascotReachesIntoTheStripBelowTheDesignSpace) {
    startPuzzle();
    ASSERT_TRUE(waitForLevel());
    advance(1);
    const pf::Rectangle window = game->stage().stage().windowArea();
    ASSERT_GT(window.bottom(), 1330);
    const PimboWin& mascot = *level().completeAnimation->pimboWin;
    game->model().level->s_puzzle_complete.dispatch();
    // The first frame on which the mascot is mostly opaque with its lowest part still in the strip.
    ASSERT_TRUE(game->runUntil([&] { return mascot.visible() && mascot.alpha() > 0.6 && mascot.y() > 1310; }, 6));
    const double x = mascot.x(), y = 1295;
    const uint32_t withMascot = game->stage().pixel(x, y);
    level().completeAnimation->pimboWin->setVisible(false);
    game->stage().step();
    const uint32_t strip = game->stage().pixel(x, y);
    int apart = 0;
    for (int shift : {16, 8, 0}) apart += std::abs(int(withMascot >> shift & 0xff) - int(strip >> shift & 0xff));
    EXPECT_GT(apart, 30) << "at (" << x << ", " << y << "): " << std::hex << withMascot << " over the strip's " << strip;
}

TEST_F(LevelFixture, TutorialFlagHoldsTheStartUntilTheTutorialEnds) {
    startedCount = 0;
    game->model().level->s_puzzle_started.add(&countStart);
    game->model().player->showTutorial = true;
    startPuzzle();
    ASSERT_TRUE(waitForLevel());
    game->stage().step();
    EXPECT_FALSE(level().puzzle->touchable());
    EXPECT_TRUE(game->model().level->inTutorial);
    EXPECT_EQ(startedCount, 0);
    level().startAfterTutorial();
    EXPECT_TRUE(level().puzzle->touchable());
    EXPECT_EQ(startedCount, 1);
    game->model().level->s_puzzle_started.remove(&countStart);
    game->model().player->showTutorial = false;
}

TEST_F(LevelFixture, FloatingTextsBeyondThePoolAreShownAndKept) {
    startPuzzle();
    ASSERT_TRUE(waitForLevel());
    advance(3);
    auto shown = [this] {
        int n = 0;
        for (int i = 0; i < level().numChildren(); ++i) n += dynamic_cast<FloatyTextField*>(level().getChildAt(i).get()) != nullptr;
        return n;
    };
    ASSERT_EQ(shown(), 0);
    for (int i = 0; i < 31; ++i) level().floatTextAnimation(100 + i * 10, 600, "+" + std::to_string(i));
    EXPECT_EQ(shown(), 31);
    EXPECT_EQ(Pool::size<FloatyTextField>(), 0u);
    advance(2.1);
    EXPECT_EQ(shown(), 0);
    EXPECT_EQ(Pool::size<FloatyTextField>(), 31u);
}

TEST_F(LevelFixture, SaveWritesOnlyAFreeDragPuzzleWorthKeeping) {
    startPuzzle();
    ASSERT_TRUE(waitForLevel());
    auto& model = game->model();
    const int id = model.level->current->id;
    auto saved = [&] { return model.saves->getSavedPuzzle(id) != nullptr; };
    model.level->set_pieceConnections(5);
    // The point-and-click mode keeps nothing.
    level().save(true);
    EXPECT_FALSE(saved());
    model.level->isBrisko = false;
    model.level->set_pieceConnections(3);
    level().save();
    EXPECT_FALSE(saved());
    model.level->current->isDaily = true;
    level().saveOnDemand();
    EXPECT_FALSE(saved());
    model.level->current->isDaily = false;
    level().saveOnDemand();
    ASSERT_TRUE(saved());
    const PuzzleSaveData& record = *model.saves->getSavedPuzzle(id);
    EXPECT_EQ(record.piecesAmount, 54);
    EXPECT_EQ(int(record.piecesSaveData.size()), 54);
    EXPECT_EQ(record.pieceConnections, 3);
    model.level->isBrisko = true;
}

TEST_F(LevelFixture, BoardGivesItsPieceTexturesBackOnlyOnceTheScreenHasLeft) {
    auto& model = game->model();
    PuzzleLayout& board = *level().puzzle;
    // Built while the level screen is still hidden, before it slides in: the textures stay.
    auto puzzle = model.level->getBriskoPuzzle();
    ASSERT_TRUE(puzzle);
    model.level->loadBriskoPuzzle(puzzle);
    ASSERT_TRUE(game->runUntil([&board] { return board.textures().renderTextureEven != nullptr; }, 10));
    ASSERT_FALSE(level().visible());
    board.releaseRenderTexturesIfHidden();
    EXPECT_NE(board.textures().renderTextureEven, nullptr);
    ASSERT_TRUE(waitForLevel());
    advance(1);
    board.releaseRenderTexturesIfHidden();
    EXPECT_NE(board.textures().renderTextureEven, nullptr) << "released while the board is on screen";

    // Left for the lobby: gone once the slide out is over.
    game->tap(*level().btn_back);
    advance(1.2);
    game->tap(*Popups::LEAVE->confirmBtn);
    ASSERT_TRUE(game->waitForScreen("lobby", 3));
    advance(1);
    EXPECT_FALSE(level().visible());
    EXPECT_EQ(board.textures().renderTextureEven, nullptr);
    EXPECT_EQ(board.textures().renderTextureOdd, nullptr);

    // The next puzzle builds its own and its pieces sample them.
    startPuzzle();
    ASSERT_TRUE(waitForLevel());
    ASSERT_NE(board.textures().renderTextureEven, nullptr);
    EXPECT_EQ(board.pieces[0]->puzzleTexture, board.textures().renderTextureEven);
    EXPECT_EQ(board.pieces[1]->puzzleTexture, board.textures().renderTextureOdd);
}

// The greetings as the board shows them (letter by letter, "font_silver" 45 in a 120 by 40 box,
// letter spacing 1.4, at scale 2.2): once every letter has popped up, no letter's box reaches into
// another's, the letters of a word share their line, and the text stands inside the screen.
TEST_F(LevelFixture, GreetingLettersNeverOverlapAndStayOnScreen) {
    startPuzzle();
    ASSERT_TRUE(waitForLevel());
    advance(3);  // the board's own greeting is over
    for (const std::string greeting : {"GOOD LUCK!", "ENJOY!", "HAVE FUN!"}) {
        SCOPED_TRACE(greeting);
        const int before = level().numChildren();
        level().floatTextAnimationElasticLetters(PuzzleLayout::puzzleCenterX, PuzzleLayout::puzzleCenterY, greeting,
                                                 "font_silver", 45, 0, 1, 1.4);
        ASSERT_EQ(level().numChildren(), before + 1);
        std::shared_ptr<pf::DisplayObjectContainer> sprite;
        // The newest such sprite: the board's own greeting may still be fading out.
        for (int i = level().numChildren() - 1; i >= 0 && !sprite; --i) {
            auto c = std::dynamic_pointer_cast<pf::DisplayObjectContainer>(level().getChildAt(i));
            if (c && c->numChildren() > 0 && c->getChildAt(0)->name() == std::string(1, greeting[0])) sprite = c;
        }
        ASSERT_TRUE(sprite);
        int letters = 0;
        for (char ch : greeting) letters += ch != ' ';
        ASSERT_EQ(sprite->numChildren(), letters);
        // Letters of one word on one line.
        size_t glyph = 0;
        double lineY = sprite->getChildAt(0)->y();
        for (size_t k = 0; k < greeting.size(); ++k) {
            if (greeting[k] == ' ') {
                if (glyph < size_t(sprite->numChildren())) lineY = sprite->getChildAt(int(glyph))->y();
                continue;
            }
            EXPECT_DOUBLE_EQ(sprite->getChildAt(int(glyph))->y(), lineY) << "letter " << greeting[k];
            ++glyph;
        }
        // Each letter pops from scale 0.1 to its full size in place; at any scale up to that, no
        // letter's box reaches into another's, and all stand inside the sprite's 120 by 40 box.
        for (double scale : {0.1, 0.6, 1.0}) {
            std::vector<pf::Rectangle> boxes;
            for (int i = 0; i < sprite->numChildren(); ++i) {
                auto letter = sprite->getChildAt(i);
                const double sx = letter->scaleX(), sy = letter->scaleY();
                letter->setScaleX(scale);
                letter->setScaleY(scale);
                boxes.push_back(letter->bounds(sprite.get()));
                letter->setScaleX(sx);
                letter->setScaleY(sy);
            }
            for (size_t i = 0; i < boxes.size(); ++i) {
                EXPECT_GE(boxes[i].x, -1e-6);
                EXPECT_LE(boxes[i].right(), 120 + 1e-6);
                EXPECT_GE(boxes[i].y, -1e-6);
                EXPECT_LE(boxes[i].bottom(), 40 + 1e-6);
                for (size_t j = i + 1; j < boxes.size(); ++j)
                    EXPECT_TRUE(boxes[i].intersection(boxes[j]).isEmpty())
                        << "letters " << i << " and " << j << " at scale " << scale;
            }
        }
        advance(0.08 * letters + 0.5);  // every letter has popped up and rises
        const pf::Rectangle onStage = sprite->bounds(&game->stage().stage());
        EXPECT_GE(onStage.x, 0);
        EXPECT_LE(onStage.right(), 720);
        advance(3);
    }
}

// A greeting of two lines, through its whole rise: each letter starts its elastic swing 0.08 s after
// the one before, so a letter of the lower line swings up while the letter above it already swings
// back; at no moment may a letter of one line reach into a letter of another.
TEST_F(LevelFixture, GreetingLinesStayApartThroughTheirRise) {
    startPuzzle();
    ASSERT_TRUE(waitForLevel());
    advance(3);  // the board's own greeting is over
    for (const std::string greeting : {"GOOD LUCK!", "HAVE FUN!"}) {
        SCOPED_TRACE(greeting);
        level().floatTextAnimationElasticLetters(PuzzleLayout::puzzleCenterX, PuzzleLayout::puzzleCenterY, greeting,
                                                 "font_silver", 45, 0, 1, 1.4);
        std::shared_ptr<pf::DisplayObjectContainer> sprite;
        for (int i = level().numChildren() - 1; i >= 0 && !sprite; --i) {
            auto c = std::dynamic_pointer_cast<pf::DisplayObjectContainer>(level().getChildAt(i));
            if (c && c->numChildren() > 0 && c->getChildAt(0)->name() == std::string(1, greeting[0])) sprite = c;
        }
        ASSERT_TRUE(sprite);
        std::vector<double> lineOf;
        for (int i = 0; i < sprite->numChildren(); ++i) lineOf.push_back(sprite->getChildAt(i)->y());
        ASSERT_NE(lineOf.front(), lineOf.back()) << "the greeting takes two lines";
        int checked = 0;
        for (double t = 0; t <= 2.6; t += 0.05, advance(0.05)) {
            for (int i = 0; i < sprite->numChildren(); ++i)
                for (int j = i + 1; j < sprite->numChildren(); ++j) {
                    if (lineOf[size_t(i)] == lineOf[size_t(j)]) continue;
                    auto a = sprite->getChildAt(i), b = sprite->getChildAt(j);
                    if (a->alpha() <= 0 || b->alpha() <= 0) continue;
                    ++checked;
                    EXPECT_TRUE(a->bounds(sprite.get()).intersection(b->bounds(sprite.get())).isEmpty())
                        << a->name() << " and " << b->name() << " at " << t << " s";
                }
        }
        EXPECT_GT(checked, 0);
        advance(1);
    }
}
