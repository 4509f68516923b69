// The free-drag board draws its still pieces from a kept picture while a cluster is dragged: the frame
// looks as the board drawn piece by piece does, and a still piece that changes is drawn again.
#include "BoardFixture.h"

#include "engine/utils/Tools.h"
#include "game/view/puzzle/FreeDragMode.h"
#include "game/view/puzzle/PieceCanvas.h"

#include <cstdlib>

namespace {

class FreeDragCacheTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        if (!headless().hasGraphics()) GTEST_SKIP() << "no graphics context";
        screen_.emplace();
    }
    void TearDown() override {
        screen_.reset();
        BoardFixture::TearDown();
    }
    std::optional<DesignScreen> screen_;

    PieceCanvas& canvas() { return *board().puzzleCanvas; }
    std::vector<uint8_t> frame() {
        int w = 0, h = 0;
        return headless().framePixels(w, h);
    }
    // The same board drawn piece by piece; caching is back on after.
    std::vector<uint8_t> directFrame() {
        canvas().setCaching(false);
        headless().step(1);
        auto pixels = frame();
        canvas().setCaching(true);
        return pixels;
    }
    int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        if (a.size() != b.size()) return 255;
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
        return worst;
    }
    // A spread board with the top piece of the pile taken and dragged a little.
    PuzzlePiece& dragTopPiece() {
        buildFreeDrag(24, false, 0);
        board().freeDrag().input().upTimestamp = 0;
        PieceCluster::lastConnectionTimestamp = 0;
        start();
        headless().advance(1.2);
        PuzzlePiece* top = nullptr;
        for (auto& child : canvas().children())
            if (auto* p = dynamic_cast<PuzzlePiece*>(child.get())) top = p;
        EXPECT_NE(top, nullptr);
        press(top->x(), top->y());
        headless().step(2);
        moveTo(top->x() + 40, top->y() + 25);
        // The lift's own animation (the shadow coming in) is over.
        headless().advance(0.5);
        return *top;
    }
};

}  // namespace

TEST_F(FreeDragCacheTest, ADraggedPieceOverStillOnesLooksAsTheBoardDrawnPieceByPiece) {
    PuzzlePiece& dragged = dragTopPiece();
    ASSERT_TRUE(dragged.castsShadow());
    EXPECT_TRUE(canvas().lastFrameUsedCache());
    const auto cached = frame();
    const auto direct = directFrame();
    EXPECT_LE(largestDifference(cached, direct), 2);
    headless().savePng("freedrag_cached_drag");

    // Dragged on, the picture is kept; a still piece moved under the drag is drawn again. (Drawing
    // directly let the texture go: the next frame draws the picture anew.)
    headless().step(1);
    const int renders = canvas().cacheRenders();
    moveTo(dragged.x() + 30, dragged.y() + 10);
    headless().step(1);
    EXPECT_EQ(canvas().cacheRenders(), renders);
    auto& still = static_cast<PuzzlePiece&>(*canvas().getChildAt(0));
    ASSERT_FALSE(still.castsShadow());
    still.setPosition(still.x() + 60, still.y() + 30);
    headless().step(1);
    EXPECT_GT(canvas().cacheRenders(), renders);
    EXPECT_TRUE(canvas().lastFrameUsedCache());
    const auto afterMove = frame();
    EXPECT_LE(largestDifference(afterMove, directFrame()), 2);

    // Let go, its shadow fades and the board draws piece by piece again.
    release();
    headless().advance(1.0);
    EXPECT_FALSE(canvas().lastFrameUsedCache());
}

TEST_F(FreeDragCacheTest, ThePointAndClickBoardNeverCaches) {
    build(24);
    start();
    headless().advance(1.0);
    EXPECT_FALSE(canvas().caching());
    EXPECT_FALSE(canvas().lastFrameUsedCache());
}
