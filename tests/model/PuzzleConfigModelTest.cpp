// Puzzle configurations and their cut patterns.
#include "ModelFixture.h"
#include "game/model/PuzzleConfigModel.h"

namespace {
// Short names for the side indices of a PieceCut, so the checks below can write cut[T] for the top
// side.
constexpr int T = PuzzleConfigModel::TOP, R = PuzzleConfigModel::RIGHT, B = PuzzleConfigModel::BOTTOM,
              L = PuzzleConfigModel::LEFT;
}

using PuzzleConfigModelTest = ModelFixture;

// The joint counts follow from the grid: (columns - 1) * rows side by side plus columns * (rows -
// 1) one above the other. For 24 pieces that is 3 * 6 + 4 * 5 = 38.
TEST_F(PuzzleConfigModelTest, EveryTabFacesABlankAndTheBorderIsStraight) {
    PuzzleConfigModel configs;
    configs.initPuzzleConfigurations(2);
    const struct {
        int pieces, columns, rows, joints;
    } cases[] = {{24, 4, 6, 38}, {54, 6, 9, 93}, {96, 8, 12, 172}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pieces);
        EXPECT_EQ(configs.getColumns(c.pieces), c.columns);
        EXPECT_EQ(configs.getRows(c.pieces), c.rows);
        EXPECT_EQ(configs.getTotalConnections(c.pieces), c.joints);
        const CutPattern& cuts = configs.getPieceConfig(c.pieces);
        ASSERT_EQ(cuts.size(), size_t(c.pieces));
        int tabs = 0;
        for (int i = 0; i < c.pieces; ++i) {
            // Pieces are numbered row by row from the top left, so with 4 columns piece 13 sits in
            // column 1, row 3. The neighbour below is therefore i + columns.
            const int col = i % c.columns, row = i / c.columns;
            const PieceCut& cut = cuts[size_t(i)];
            EXPECT_EQ(cut[T] == PuzzleConfigModel::STRAIGHT, row == 0) << i;
            EXPECT_EQ(cut[B] == PuzzleConfigModel::STRAIGHT, row == c.rows - 1) << i;
            EXPECT_EQ(cut[L] == PuzzleConfigModel::STRAIGHT, col == 0) << i;
            EXPECT_EQ(cut[R] == PuzzleConfigModel::STRAIGHT, col == c.columns - 1) << i;
            if (col + 1 < c.columns) {
                // Two equal whole numbers add up to an even one, so a sum of 3 rules out tab
                // against tab and blank against blank.
                EXPECT_EQ(cut[R] + cuts[size_t(i + 1)][L], 3) << i;
            }
            if (row + 1 < c.rows) {
                EXPECT_EQ(cut[B] + cuts[size_t(i + c.columns)][T], 3) << i;
            }
            for (int side : cut) tabs += side == PuzzleConfigModel::MALE ? 1 : 0;
        }
        // One tab per inner joint, drawn at random: neither kind is left out.
        EXPECT_EQ(tabs, c.joints);
        int rightTabs = 0;
        for (const auto& cut : cuts) rightTabs += cut[R] == PuzzleConfigModel::MALE ? 1 : 0;
        // For 24 pieces there are 3 * 6 = 18 side-by-side joints, so between 1 and 17 of them must
        // have their tab on the left-hand piece.
        EXPECT_GT(rightTabs, 0);
        EXPECT_LT(rightTabs, (c.columns - 1) * c.rows);
    }
}

TEST_F(PuzzleConfigModelTest, ThePatternFollowsTheSeedAndIsDrawnOncePerRun) {
    pf::Random::seed(99);
    const CutPattern first = PuzzleConfigModel::drawCutPattern(6, 9);
    // Drawing advances the shared generator, so it must be seeded again before the second draw can
    // repeat the first.
    pf::Random::seed(99);
    EXPECT_EQ(PuzzleConfigModel::drawCutPattern(6, 9), first);

    PuzzleConfigModel configs;
    configs.initPuzzleConfigurations(2);
    // This is a copy, not a reference, so the comparison below would notice a stored pattern that
    // the extra draw had changed.
    const CutPattern kept = configs.getPieceConfig(54);
    PuzzleConfigModel::drawCutPattern(6, 9);
    EXPECT_EQ(configs.getPieceConfig(54), kept);
}

TEST_F(PuzzleConfigModelTest, CountsWithoutAConfiguration) {
    PuzzleConfigModel configs;
    configs.initPuzzleConfigurations(2);
    // With no configuration for 30 pieces the getters still answer, and the joint count fits the 5
    // by 3 grid they report: 4 * 3 + 5 * 2 = 22. The pattern comes back empty with a log line, and
    // find() gives null.
    EXPECT_EQ(configs.getColumns(30), 5);
    EXPECT_EQ(configs.getRows(30), 3);
    EXPECT_EQ(configs.getTotalConnections(30), 22);
    EXPECT_TRUE(configs.getPieceConfig(30).empty());
    EXPECT_TRUE(logged("No puzzle configuration for 30 pieces"));
    EXPECT_EQ(configs.find(30), nullptr);
}

TEST_F(PuzzleConfigModelTest, ValuesDerivedFromAConfiguration) {
    PuzzleConfigModel configs;
    configs.initPuzzleConfigurations(2);
    EXPECT_EQ(configs.find(24)->get_midPoints(), 90);
    EXPECT_EQ(configs.find(54)->get_midPoints(), 127);
    EXPECT_EQ(configs.find(96)->get_midPoints(), 238);
    PuzzleConfigData odd;
    // The sum is odd on purpose: (10 + 21) / 2 = 15.5, which must be rounded up to 16.
    odd.minPoints = 10;
    odd.maxPoints = 21;
    EXPECT_EQ(odd.get_midPoints(), 16);
    EXPECT_EQ(configs.find(54)->comboTime, 4);
    EXPECT_EQ(configs.find(96)->rewardCoins, 10);

    Model& m = start();
    // The cost follows the saved stars each time it is asked for: the same configuration is free
    // at 23 stars and costs 20 at 24, with no reload in between.
    m.saves->setItem("stars", "23");
    EXPECT_EQ(m.puzzleConfig->find(54)->get_playCost(), 0);
    m.saves->setItem("stars", "24");
    EXPECT_EQ(m.puzzleConfig->find(54)->get_playCost(), 20);
}
