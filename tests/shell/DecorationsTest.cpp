// The parts the lobby and the start card build but never show: the light sweep's repeat on the
// animation clock, the lobby buttons' idle animations following the lobby's slides, the mascot's
// wandering eyes, the rate prompt asked 3 s after the lobby was built, the framed picture's ribbons
// and badge, and the rate box's hover, click and reset.
#include "ShellFixture.h"

#include "engine/view/common/ImageButton.h"
#include "game/model/GameConfig.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/data/LevelData.h"
#include "game/view/common/HelpButton.h"
#include "game/view/lobby/FramedPuzzle.h"
#include "game/view/lobby/FreeCoins.h"
#include "game/view/lobby/InviteFriendsButton.h"
#include "game/view/lobby/LightSweep.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/lobby/LogoPimbo.h"
#include "game/view/lobby/MorePuzzlesButton.h"
#include "game/view/lobby/Pimbo.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "game/view/lobby/ShapeSelector.h"
#include "game/view/popups/PopupPuzzleComplete.h"
#include "game/view/popups/Popups.h"
#include "game/view/popups/RateBox.h"
#include "platform/display/Image.h"
#include "platform/runtime/AppStorage.h"
#include "platform/runtime/RatePrompt.h"
#include "platform/text/TextField.h"

#include <cstdlib>
#include <set>

using Decorations = ShellTest;

TEST_F(Decorations, LightSweepCrossesItsMaskAndRepeatsUntilStopped) {
    auto sweep = std::make_shared<LightSweep>();
    sweep->createRectangleMask(100, 40, 2, 3);
    EXPECT_EQ(sweep->width(), 100);
    EXPECT_EQ(sweep->height(), 40);
    // The path runs from 50 beyond the light's own width on the left of the mask to 50 beyond its
    // width on the right, so the light is clear of the 100-wide mask at both ends.
    const double left = -sweep->lightWidth - 50;
    const double right = 100 + sweep->lightWidth + 50;

    sweep->start(1, 3, 0.5);
    game->stage().advance(0.4);
    EXPECT_DOUBLE_EQ(sweep->light->x(), -sweep->lightWidth) << "no sweep before the first delay";
    game->stage().advance(0.2);
    // At 0.6 s the crossing is 0.1 s old. The light must still be in the first 30 percent of the
    // path, a loose bound that does not fix the exact speed.
    EXPECT_LT(sweep->light->x(), left + 0.3 * (right - left)) << "the first sweep starts after 0.5 s";
    game->stage().advance(1.0);
    // At 1.6 s the first crossing, which ended at 1.5 s, has left the light at the right end,
    // where it waits for the next one.
    EXPECT_DOUBLE_EQ(sweep->light->x(), right);
    game->stage().advance(2.0);  // 3.6 s: the second sweep began at 3.5 s
    EXPECT_LT(sweep->light->x(), left + 0.3 * (right - left));

    // Stopped at 3.6 s, while the second crossing is under way. It would end at 4.5 s, so the
    // check at 4.6 s finds it finished. A third would begin at 6.5 s, well inside the next 4 s.
    sweep->stop();
    EXPECT_FALSE(sweep->running());
    game->stage().advance(1.0);
    EXPECT_DOUBLE_EQ(sweep->light->x(), right) << "the sweep under way finishes";
    game->stage().advance(4.0);
    EXPECT_DOUBLE_EQ(sweep->light->x(), right) << "and no other starts";
}

TEST_F(Decorations, LobbyButtonsAnimateOffTheDisplayAndFollowTheSlides) {
    Lobby& lobby = *Lobby::instance;
    // The parts have different types, so each is cast to the common base to fit in one list.
    // Having no parent means that they are built but not on the display.
    for (const pf::DisplayObject* part :
         {static_cast<pf::DisplayObject*>(lobby.pimbo.get()), static_cast<pf::DisplayObject*>(lobby.logoText.get()),
          static_cast<pf::DisplayObject*>(lobby.freeCoins.get()),
          static_cast<pf::DisplayObject*>(lobby.inviteFriends.get()),
          static_cast<pf::DisplayObject*>(lobby.morePuzzles.get()),
          static_cast<pf::DisplayObject*>(lobby.oneTimeOffer.get())}) {
        EXPECT_EQ(part->parent(), nullptr);
    }
    // The player starts with an invite reward, so the free-coins button stands in for the invite one.
    EXPECT_TRUE(lobby.freeCoins->visible());
    // Hiding the button does not stop its sweep: the next checks expect the sweep to run on all
    // three buttons, the hidden one included.
    EXPECT_FALSE(lobby.inviteFriends->visible());
    EXPECT_TRUE(lobby.freeCoins->lightSweep->running());
    EXPECT_TRUE(lobby.inviteFriends->lightSweep->running());
    EXPECT_TRUE(lobby.morePuzzles->lightSweep->running());

    // The free-coins text pulses between 0.8 and 0.85 every 2 s.
    double smallest = 1, largest = 0;
    // Forty steps of 0.1 s cover 4 s, two full pulses. The starting values 1 and 0 lie outside the
    // expected range, so the first sample replaces both. The tolerance allows for samples that
    // miss the exact turning points.
    for (int i = 0; i < 40; ++i) {
        game->stage().advance(0.1);
        smallest = std::min(smallest, lobby.freeCoins->coinsText->scaleX());
        largest = std::max(largest, lobby.freeCoins->coinsText->scaleX());
    }
    EXPECT_NEAR(smallest, 0.8, 0.01);
    EXPECT_NEAR(largest, 0.85, 0.01);

    lobby.onLobbyOut();
    EXPECT_FALSE(lobby.freeCoins->lightSweep->running());
    EXPECT_FALSE(lobby.inviteFriends->lightSweep->running());
    EXPECT_FALSE(lobby.morePuzzles->lightSweep->running());
    // Read right after the slide out, so any later movement of the pulse would show as a
    // difference.
    const double held = lobby.freeCoins->coinsText->scaleX();
    game->stage().advance(1.0);
    EXPECT_DOUBLE_EQ(lobby.freeCoins->coinsText->scaleX(), held) << "the pulse stops where it stands";
    // The start of the slide in is enough to set the sweeps running again; the test does not wait
    // for its end.
    lobby.onLobbyInStarted();
    EXPECT_TRUE(lobby.freeCoins->lightSweep->running());
    EXPECT_TRUE(lobby.morePuzzles->lightSweep->running());

    game->model().player->inviteFreeCoinsReward = 0;
    // Sent after the reward is written, so that a listener reading it finds 0 and swaps the two
    // buttons.
    game->model().player->s_updateInviteReward.dispatch();
    EXPECT_FALSE(lobby.freeCoins->visible());
    EXPECT_TRUE(lobby.inviteFriends->visible());
}

TEST_F(Decorations, MascotEyesWanderTogetherWithinTheirRange) {
    Pimbo& pimbo = *Lobby::instance->pimbo->pimbo;
    // Where the eyes sit when looking straight ahead. Every look is measured as an offset from
    // these points, so they must change together with the mascot's layout.
    const double restLeftX = 55, restLeftY = 76, restRightX = 89, restRightY = 70;
    std::set<std::pair<int, int>> looks;
    for (int i = 0; i < 30; ++i) {
        game->stage().advance(3.0);
        const double dx = pimbo.leftEye->x() - restLeftX;
        const double dy = pimbo.leftEye->y() - restLeftY;
        // Both eyes must have the same offset, or the mascot would squint.
        EXPECT_DOUBLE_EQ(pimbo.rightEye->x() - restRightX, dx);
        EXPECT_DOUBLE_EQ(pimbo.rightEye->y() - restRightY, dy);
        EXPECT_GE(dx, -3);
        EXPECT_LE(dx, 3);
        // The range is uneven: up to 3 to either side, but vertically only from 6 above the rest
        // point to the rest point itself, as y grows downwards.
        EXPECT_GE(dy, -6);
        EXPECT_LE(dy, 0);
        // Offsets are cut to whole numbers, so looks less than a pixel apart may count as one. The
        // set keeps each look once.
        looks.insert({int(dx), int(dy)});
    }
    EXPECT_GT(looks.size(), 3u) << "the eyes take new looks";

    auto still = std::make_shared<Pimbo>("pimbo_logo");
    // With the last argument false the eyes are placed and then left alone, so after 4 s they
    // still stand at the given coordinates.
    still->initEyes(10, 20, 30, 40, false);
    game->stage().advance(4.0);
    EXPECT_EQ(still->leftEye->x(), 10);
    EXPECT_EQ(still->rightEye->y(), 40);
}

TEST_F(Decorations, RatePromptIsAskedThreeSecondsAfterTheLobbyWasBuilt) {
    // A fifth launch is due to ask, so the dialog shows when the lobby hands over its texts.
    pf::AppStorage::writeAtomic(pf::RatePrompt::STATE_FILE, R"({"launches": 4})");
    std::vector<std::string> titles;
    // Replaces the real dialog with one that notes the title and returns an empty optional,
    // meaning that no answer was given.
    pf::RatePrompt::instance().setDialog([&titles](const pf::RatePrompt::Texts& texts) {
        titles.push_back(texts.title);
        return std::optional<pf::RatePrompt::Answer>();
    });
    // The fixture stopped 1.2 s after the lobby was built.
    game->stage().advance(1.5);
    // 1.2 s from the fixture and 1.5 s here make 2.7 s, still short of 3. The next half second
    // brings it to 3.2 s.
    EXPECT_TRUE(titles.empty());
    game->stage().advance(0.5);
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0], "Thank you!");
    game->stage().advance(10);
    EXPECT_EQ(titles.size(), 1u) << "once per run";
}

TEST_F(Decorations, StartCardHiddenPartsAndFramedPictureRibbons) {
    PopupBriskoStart& card = *Lobby::instance->brisko;
    // All of these exist and can be updated, but none of them has a parent, so none is drawn.
    for (const pf::DisplayObject* part :
         {static_cast<pf::DisplayObject*>(card.logo.get()), static_cast<pf::DisplayObject*>(card.helpBtn.get()),
          static_cast<pf::DisplayObject*>(card.shapeSelector.get()),
          static_cast<pf::DisplayObject*>(card.loadingText.get()),
          static_cast<pf::DisplayObject*>(card.puzzle->piecesRibbon.get()),
          static_cast<pf::DisplayObject*>(card.puzzle->rotationRibbon.get()),
          static_cast<pf::DisplayObject*>(card.puzzle->holder.get()),
          static_cast<pf::DisplayObject*>(card.puzzle->lightSweep.get()),
          static_cast<pf::DisplayObject*>(card.puzzle->extraBG.get())}) {
        EXPECT_EQ(part->parent(), nullptr);
    }
    EXPECT_EQ(card.helpBtn->page, "brisko");
    EXPECT_DOUBLE_EQ(card.shapeSelector->scaleX(), 1) << "the selector pops in with the buttons";
    EXPECT_TRUE(card.puzzle->lightSweep->running());

    FramedPuzzle& frame = *card.puzzle;
    const double turned = frame.rotationIcon->rotation();
    game->stage().advance(1.2);
    // Only a change of angle is required, so the test does not depend on the turning speed.
    EXPECT_NE(frame.rotationIcon->rotation(), turned) << "the ribbon icon keeps turning";

    struct Case {
        bool post;
        double rotateChance;
        int pieces;
    };
    // The two cases set opposite flags. As both go through the same frame, the second also proves
    // that init hides a badge shown by the first and does not only switch parts on.
    for (const Case& c : {Case{true, 0, 96}, Case{false, 0.5, 54}}) {
        // A copy of the card's level is altered, so the level that the card itself uses keeps its
        // values.
        auto level = std::make_shared<LevelData>(*card.level);
        level->isPostPuzzle = c.post;
        level->rotateChance = c.rotateChance;
        level->availablePieces = {c.pieces};
        frame.init(level);
        EXPECT_EQ(frame.extraBG->visible(), c.post);
        EXPECT_EQ(frame.extraBGShadow->visible(), c.post);
        EXPECT_EQ(frame.extraValueText->visible(), c.post);
        EXPECT_EQ(frame.rotationRibbon->visible(), c.rotateChance > 0);
        EXPECT_EQ(frame.pieces_text->text(), std::to_string(c.pieces));
    }
}

TEST_F(Decorations, ShapeSelectorArrowsWrapAndWriteTheShape) {
    ShapeSelector selector;
    std::vector<int> shapes;
    // The listener reads the shape from the level model, so the selector must write it there
    // before it sends the signal.
    selector.s_update.add([&] { shapes.push_back(game->model().level->puzzlePieceShape); });
    selector.onArrowRight();
    selector.onArrowRight();
    selector.onArrowLeft();
    // With two shapes, the second step right wraps from 1 to 0, and the step left wraps from 0
    // back to 1.
    EXPECT_EQ(shapes, (std::vector<int>{1, 0, 1}));
    auto level = std::make_shared<LevelData>(*Lobby::instance->brisko->level);
    level->availablePieces = {15};
    selector.init(level);
    // A level whose only piece count is 15 must end up with the jigsaw shape once init has run.
    EXPECT_EQ(selector.selectedShape(), ShapeSelector::SHAPE_JIGSAW);
}

TEST_F(Decorations, RateBoxLightsHeartsLocksOnAClickAndResets) {
    RateBox& box = *Popups::PUZZLE_COMPLETE->rateBox;
    EXPECT_EQ(box.parent(), nullptr);
    box.onHeartRollIn(2);
    // Hovering over heart 2 lights hearts 0 to 2 and leaves 3 and 4 dim, as a rating fills up from
    // the left.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(box.hearts[size_t(i)]->alpha(), i <= 2 ? 1 : RateBox::DIM_ALPHA) << i;
    box.onHeartRollOut(2);
    EXPECT_EQ(box.hearts[0]->alpha(), RateBox::DIM_ALPHA);

    box.onHeartRollIn(3);
    box.onHeartClick(3);
    EXPECT_TRUE(box.locked);
    EXPECT_EQ(box.title->text(), "THANKS!");
    // Without the lock, rolling out and then over heart 0 would leave heart 3 dim. The click must
    // hold the chosen rating.
    box.onHeartRollOut(3);
    box.onHeartRollIn(0);
    EXPECT_EQ(box.hearts[3]->alpha(), 1) << "a locked box ignores hovering";
    // Gives the tick time to pop in and settle at its final scale of 0.4.
    game->stage().advance(0.6);
    EXPECT_TRUE(box.vee->visible());
    EXPECT_NEAR(box.vee->scaleX(), 0.4, 1e-9);

    // Everything the click changed must go back, so that the same box can rate another puzzle.
    box.reset();
    EXPECT_FALSE(box.locked);
    EXPECT_FALSE(box.vee->visible());
    EXPECT_EQ(box.title->text(), "RATE PUZZLE");
    EXPECT_EQ(box.hearts[3]->alpha(), RateBox::DIM_ALPHA);
}

// The variable is changed between calls, so the setting must be read from the environment each
// time and not kept from the first call. The test leaves the variable unset at the end.
TEST(RemoteAssetHost, SettingHasADefaultAndTheEnvironmentOverridesIt) {
    ::unsetenv("FENNOWICK_REMOTE_ASSET_HOST");
    EXPECT_EQ(GameConfig::remoteAssetHost(), "https://assets.fennowick.example");
    ::setenv("FENNOWICK_REMOTE_ASSET_HOST", "https://cdn.example.org/", 1);
    // The trailing slash of the override is dropped, giving the same form as the default.
    EXPECT_EQ(GameConfig::remoteAssetHost(), "https://cdn.example.org");
    ::unsetenv("FENNOWICK_REMOTE_ASSET_HOST");
}
