// The widgets that follow every puzzle off the display: the points bar's stars, the dashboard's
// helper buttons and edges toggle, the timer of an extra group, the HUD's layout by screen shape and
// its combo ring, and the board's outline frame.
#include "LevelFixture.h"

#include <memory>
#include <vector>

#include "engine/view/common/Particles.h"
#include "engine/view/common/ProgressBar.h"
#include "engine/view/common/TimerTextField.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/LevelData.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "game/view/puzzle/parts/BoardControls.h"
#include "game/model/data/LevelGroupData.h"
#include "engine/view/common/CircularProgressMask.h"
#include "game/view/puzzle/BorderFrame.h"
#include "game/view/puzzle/Brisko.h"
#include "game/view/puzzle/GameScore.h"
#include "game/view/puzzle/Dashboard.h"
#include "game/view/puzzle/EdgesToggleButton.h"
#include "game/view/puzzle/Level.h"
#include "game/view/puzzle/PUEdges.h"
#include "game/view/puzzle/PUMagent.h"
#include "game/view/puzzle/PURotate.h"
#include "game/view/puzzle/PointProgress.h"
#include "game/view/puzzle/PuzzleTimer.h"
#include "platform/display/Image.h"
#include "platform/display/Mesh.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/text/TextField.h"

namespace {

class Widgets : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        startPuzzle(54);
        ASSERT_TRUE(waitForLevel());
        advance(1);
    }
    void points(int p) {
        game->model().level->points = p;
        game->model().level->s_updatePoints.dispatch();
        advance(3.5);
    }
};

}  // namespace

TEST_F(Widgets, PointBarPopsOnlyTheHighestNewStarAndNeverTheSharedBurst) {
    PointProgress& bar = *level().pointProgress;
    auto firework = Particles::getParticleSystem("ps_firework");
    ASSERT_TRUE(firework);
    struct Step {
        int points;
        bool s1, s2, s3;
    };
    // Exactly on a mark lights nothing: 96 leaves star 1 dark and 127 star 2; one point more lights each.
    const std::vector<Step> steps = {{96, false, false, false}, {127, true, false, false},
                                     {128, true, true, false}, {158, true, true, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.points);
        points(s.points);
        EXPECT_EQ(bar.star1->visible(), s.s1);
        EXPECT_EQ(bar.star2->visible(), s.s2);
        EXPECT_EQ(bar.star3->visible(), s.s3);
        EXPECT_NEAR(bar.progress->get_prog(), s.points / 158.0, 1e-6);
    }
    EXPECT_FALSE(bar.stopper->visible());
    EXPECT_FALSE(bar.stopper2->visible());

    // A bar off the display leaves the shared burst where the visible gauge put it.
    const double fx = firework->emitterX(), fy = firework->emitterY();
    auto* canvas = firework->parent();
    bar.reset();
    bar.popStar(1);
    bar.popStar(0);
    EXPECT_EQ(firework->parent(), canvas);
    EXPECT_EQ(firework->emitterX(), fx);
    EXPECT_EQ(firework->emitterY(), fy);

    // Points restored from a save show every passed star at once and at full size.
    bar.reset();
    game->model().level->points = 131;
    bar.onUpdatePointsInstant();
    EXPECT_TRUE(bar.star1->visible());
    EXPECT_TRUE(bar.star2->visible());
    EXPECT_FALSE(bar.star3->visible());
    EXPECT_EQ(bar.star1->scaleX(), 1);
    EXPECT_NEAR(bar.progress->get_prog(), 131 / 158.0, 1e-9);

    // A notice back to 0 empties the bar at once.
    game->model().level->points = 0;
    game->model().level->s_updatePoints.dispatch();
    EXPECT_EQ(bar.progress->get_prog(), 0);
}

TEST_F(Widgets, DashboardFollowsHelpersAndTheEdgesToggle) {
    Dashboard& dash = *level().dashboard;
    auto& model = game->model();
    EXPECT_EQ(dash.y(), dash.inY);
    model.player->grantPowerup(PlayerModel::PU_ID_MAGNET, 3);
    EXPECT_EQ(dash.powerupManget_count->text(), std::to_string(model.player->powerupCount(1)));
    EXPECT_TRUE(dash.powerupMagnet->get_enabled());
    EXPECT_EQ(dash.powerupRotate->get_enabled(),
              model.player->powerupCount(4) > 0 && model.level->current->get_rotate());

    // Spending the edges helper brings the toggle in; its clicks switch the label and the board's filter.
    model.player->s_activatePowerup.dispatch(PlayerModel::PU_ID_EDGES);
    advance(0.6);
    ASSERT_TRUE(dash.edgesButton->visible());
    EXPECT_NEAR(dash.edgesButton->scaleX(), 1, 1e-6);
    EXPECT_EQ(dash.edgesButton->text->text(), "EDGES\nONLY");
    struct Recording : BoardControls {
        std::vector<bool> edges;
        int drags = 0;
        void edgesToggle(bool on) override { edges.push_back(on); }
        void endDrag() override { ++drags; }
    } board;
    dash.setBoard(&board);
    dash.edgesButton->dispatchClickEvent();
    EXPECT_TRUE(dash.edgesButton->get_toggled());
    EXPECT_EQ(dash.edgesButton->text->text(), "SHOW\nALL");
    advance(0.5);
    dash.edgesButton->dispatchClickEvent();
    EXPECT_EQ(dash.edgesButton->text->text(), "EDGES\nONLY");
    EXPECT_EQ(board.edges, (std::vector<bool>{true, false}));

    // The next entry hides the toggle again, switched off.
    dash.edgesButton->set_toggled(true);
    dash.reset();
    EXPECT_FALSE(dash.edgesButton->visible());
    EXPECT_FALSE(dash.edgesButton->get_toggled());

    // Opening and closing the panel slides it and ends a drag on the board; a reset closes it at once.
    dash.onOpenClose();
    advance(0.6);
    EXPECT_EQ(dash.y(), dash.outY);
    EXPECT_TRUE(dash.isOpen);
    EXPECT_EQ(board.drags, 1);
    dash.setBoard(level().puzzle.get());
    dash.reset();
    EXPECT_EQ(dash.y(), dash.inY);
    EXPECT_FALSE(dash.isOpen);
}

TEST_F(Widgets, ExtraGroupRunsWithoutTimerAndShowsFree) {
    Dashboard& dash = *level().dashboard;
    auto& current = *game->model().level->current;
    ASSERT_TRUE(current.group);
    const bool wasExtra = current.group->isExtra;
    current.group->isExtra = true;
    dash.timer->timeText->setText("15:00");
    dash.reset();
    EXPECT_EQ(dash.timer->timeText->text(), "15:00");
    dash.onPuzzleStarted();
    EXPECT_EQ(dash.timer->timeText->text(), "FREE");
    current.group->isExtra = wasExtra;
    dash.reset();
    EXPECT_EQ(dash.timer->timeText->text(), "08:00");
}

TEST(BorderFrameOutline, EachSetToReplacesTheOutlineAndRadiusRoundsTheCorners) {
    BorderFrame frame;
    frame.setTo(8, 300, 200);
    ASSERT_EQ(frame.graphics().drawn().size(), 1u);
    const int square = frame.graphics().drawn()[0]->numVertices();
    frame.setTo(8, 300, 200, 3);
    ASSERT_EQ(frame.graphics().drawn().size(), 1u);
    EXPECT_EQ(frame.numChildren(), 1);
    EXPECT_GT(frame.graphics().drawn()[0]->numVertices(), square);
}

TEST_F(Widgets, HelperButtonsSpendOneHelperPerClickAndEdgesOnlyOnce) {
    Dashboard& dash = *level().dashboard;
    auto& player = *game->model().player;
    player.grantPowerup(PlayerModel::PU_ID_MAGNET, 2);
    player.grantPowerup(PlayerModel::PU_ID_EDGES, 2);
    const int magnets = player.powerupCount(1), edges = player.powerupCount(2);
    ASSERT_TRUE(dash.powerupMagnet->get_enabled());
    ASSERT_TRUE(dash.powerupEdges->get_enabled());

    // A second click within 300 ms of the first spends nothing.
    dash.powerupMagnet->dispatchClickEvent();
    dash.powerupMagnet->dispatchClickEvent();
    EXPECT_EQ(player.powerupCount(1), magnets - 1);
    advance(0.4);
    dash.powerupMagnet->dispatchClickEvent();
    EXPECT_EQ(player.powerupCount(1), magnets - 2);

    // The edges helper is spent once a puzzle: its button is off afterwards, count or not.
    dash.powerupEdges->dispatchClickEvent();
    EXPECT_EQ(player.powerupCount(2), edges - 1);
    EXPECT_FALSE(dash.powerupEdges->get_enabled());
    EXPECT_FALSE(dash.powerupEdges->touchable());

    // The preview button spends nothing.
    const int before = player.powerupCount(1) + player.powerupCount(2) + player.powerupCount(4);
    dash.previewButton->dispatchClickEvent();
    EXPECT_EQ(player.powerupCount(1) + player.powerupCount(2) + player.powerupCount(4), before);

    // A disabled rotate button's idle turn stands still.
    dash.powerupRotate->set_enabled(false);
    dash.powerupRotate->icon->setRotation(0);
    dash.powerupRotate->reset();
    advance(7);
    EXPECT_EQ(dash.powerupRotate->icon->rotation(), 0);
}

TEST_F(Widgets, HudFollowsTheScreenShapeAndItsComboRingClosesTheWindow) {
    struct Shape {
        double puzzleScale, scoreScale, scoreOffset;
        int popY;
        double gaugeY, gaugeScale;
    };
    // 16:9 and 4:3 screens as the entry sets them.
    const std::vector<Shape> shapes = {{1.45, 1, 0, 1160, 1185, 2.32}, {1.11, 1.25, -20, 1035, 1040, 2.22}};
    const double scale = Brisko::BRISKO_PUZZLE_SCALE, scoreScale = Brisko::SCORE_SCALE, offset = Brisko::SCORE_OFFSET;
    const int popY = Brisko::PIECE_POP_Y;
    for (const Shape& s : shapes) {
        SCOPED_TRACE(s.popY);
        Brisko::BRISKO_PUZZLE_SCALE = s.puzzleScale;
        Brisko::SCORE_SCALE = s.scoreScale;
        Brisko::SCORE_OFFSET = s.scoreOffset;
        Brisko::PIECE_POP_Y = s.popY;
        Brisko hud;
        EXPECT_EQ(hud.score->x(), 618);
        EXPECT_EQ(hud.score->y(), s.gaugeY);
        EXPECT_NEAR(hud.score->scaleX(), s.gaugeScale, 0.001);
        EXPECT_EQ(hud.pieceBase->y(), s.popY);
    }
    Brisko::BRISKO_PUZZLE_SCALE = scale;
    Brisko::SCORE_SCALE = scoreScale;
    Brisko::SCORE_OFFSET = offset;
    Brisko::PIECE_POP_Y = popY;

    auto& running = *game->model().level;
    Brisko& hud = *level().brisko;
    running.isCombo = true;
    running.comboTime = 2;
    hud.onStartComboTimer();
    EXPECT_EQ(hud.combo->get_prog(), 1);
    EXPECT_FALSE(hud.combo->parent());
    advance(1);
    EXPECT_TRUE(running.isCombo);
    EXPECT_NEAR(hud.combo->get_prog(), 0.5, 0.02);
    advance(1.1);
    EXPECT_FALSE(running.isCombo);
}
