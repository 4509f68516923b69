/*
 * Pins down how GameAssets versions its urls, runs load steps and hands out textures, single
 * pictures and thumbnails. A step queued with queueComponentAssets begins in processLoadQueue: its
 * start function enqueues files, s_progress climbs to 1.0, and 0.1 s later on the animation clock
 * the end function and then the signal run. Nothing of this moves on unless the test pumps frames,
 * which is how the tests can look at the state between two stages. Names without a texture get a
 * shared placeholder, and the tests use it to recognise failed loads.
 */
#include "AssetFixture.h"

#include "engine/model/GameAssets.h"
#include "platform/display/Image.h"
#include "platform/render/Texture.h"

#include <memory>
#include <vector>

namespace {

using GameAssetsTest = AssetFixture;

TEST_F(GameAssetsTest, VersionedUrls) {
    auto table = std::make_shared<AssetVersions>();
    table->base_version = "6.1";
    table->versions = {{"textures", "10.0"}, {"textures2", "10.5"}, {"preloader", "7.3"}};
    struct Case {
        std::shared_ptr<AssetVersions> versions;
        std::string assetsURL, remoteURL, path;
        bool remote;
        std::string url;
    };
    // The version is looked up by file name without folder and extension. preloader.png gets 7.3,
    // while bg.jpg in the preloader folder and textures1_4, which merely begins like a key, fall
    // back to base_version 6.1. A path that already has a query stays as it is, and without a
    // table no version is added. The remote flag chooses which of the two prefixes goes in front;
    // it does not change the version.
    const Case cases[] = {
        {table, "", "", "game/preloader/preloader.png", false, "game/preloader/preloader.png?v=7.3"},
        {table, "", "", "game/preloader/bg.jpg", false, "game/preloader/bg.jpg?v=6.1"},
        {table, "", "", "game/textures/textures1_4.png", false, "game/textures/textures1_4.png?v=6.1"},
        {table, "", "", "game/textures/puzzles/basic/p1.jpg", false, "game/textures/puzzles/basic/p1.jpg?v=6.1"},
        {table, "", "", "game/xml/xps.xml?v=1767225600000.345", false, "game/xml/xps.xml?v=1767225600000.345"},
        {table, "", "", "preloader", false, "preloader?v=7.3"},
        {nullptr, "", "", "game/preloader/preloader.png", false, "game/preloader/preloader.png"},
        {table, "pkg/", "https://cdn/", "game/a/textures.png", false, "pkg/game/a/textures.png?v=10.0"},
        {table, "pkg/", "https://cdn/", "game/a/textures.png", true, "https://cdn/game/a/textures.png?v=10.0"},
    };
    for (const Case& c : cases) {
        GameAssets::versions = c.versions;
        GameAssets::assetsURL = c.assetsURL;
        GameAssets::remoteURL = c.remoteURL;
        EXPECT_EQ(GameAssets::versionedUrl(c.path, c.remote), c.url) << c.path;
    }
    GameAssets::versions = table;
    GameAssets::assetsURL = "";
    GameAssets::enqueueAsset("game/preloader/preloader.png");
    ASSERT_EQ(GameAssets::assets->pending().size(), 1u);
    // The version is added on enqueueing, so a table that is set later does not change entries
    // already pending.
    EXPECT_EQ(GameAssets::assets->pending()[0].url, "game/preloader/preloader.png?v=7.3");
}

TEST_F(GameAssetsTest, MissingTexturesShowOneSharedPlaceholder) {
    auto a = GameAssets::texture("nothing");
    EXPECT_EQ(a, GameAssets::texture("other"));
    EXPECT_FALSE(GameAssets::hasTexture("nothing"));
    EXPECT_EQ(a->width(), 20);
    EXPECT_EQ(GameAssets::image("nothing")->width(), 20);
    // Unlike texture(), this builds a new texture for each call. The first image is kept in a
    // variable so that its texture is still alive and the second cannot turn up at the same
    // address.
    auto empty = GameAssets::emptyImagePlaceholder();
    EXPECT_NE(empty->texture(), GameAssets::emptyImagePlaceholder()->texture());
}

TEST_F(GameAssetsTest, StepWithAMissingFileStillEndsAfterFullProgress) {
    png("game/textures/btn.png");
    std::vector<std::string> order;
    std::vector<double> progress;
    auto slot = GameAssets::s_progress.add([&](double r) { progress.push_back(r); });
    auto done = std::make_shared<Signal0>();
    done->add([&] { order.push_back("signal"); });
    GameAssets::assets->queueComponentAssets(
        [] {
            GameAssets::enqueueAsset("game/textures/btn.png");
            // A file that cannot be loaded still counts towards progress; otherwise the step would
            // stay below 1.0 and not end.
            GameAssets::enqueueAsset("game/textures/missing.png");
        },
        done, [&] { order.push_back("function"); });
    GameAssets::assets->processLoadQueue();
    EXPECT_TRUE(GameAssets::assets->loadInProgress());

    ASSERT_TRUE(pumpUntil([&] { return !progress.empty() && progress.back() == 1.0; }));
    EXPECT_TRUE(order.empty());
    // Three frames add 0.05 s, which is still inside the 0.1 s wait; the four after them bring it
    // to 7/60, about 0.117 s, and the step ends.
    pump(3);
    EXPECT_TRUE(order.empty()) << "the step ends 0.1 s after full progress";
    pump(4);
    // The end function runs before the signal, so listeners of the signal find its work already
    // done.
    EXPECT_EQ(order, (std::vector<std::string>{"function", "signal"}));
    EXPECT_FALSE(GameAssets::assets->loadInProgress());
    EXPECT_TRUE(GameAssets::hasTexture("btn"));
    EXPECT_FALSE(GameAssets::hasTexture("missing"));
    // The slot's lambda refers to a local vector while s_progress is static, so it has to be
    // removed before this test returns.
    slot->dispose();
}

TEST_F(GameAssetsTest, StepsChainThroughTheirSignalsOnly) {
    // With a signal, the end of one step starts the next by itself. Without one, the queue rests
    // until processLoadQueue is called again.
    for (bool withSignals : {true, false}) {
        SCOPED_TRACE(withSignals ? "with signals" : "without signals");
        std::vector<int> started;
        for (int step = 1; step <= 2; ++step) {
            // step is copied because the start function may run after the loop variable is gone.
            GameAssets::assets->queueComponentAssets([&started, step] { started.push_back(step); },
                                                     withSignals ? std::make_shared<Signal0>() : nullptr);
        }
        GameAssets::assets->processLoadQueue();
        GameAssets::assets->processLoadQueue();  // a step runs: not remembered
        EXPECT_EQ(started, std::vector<int>{1});
        // Twenty frames are a third of a second, well past the 0.1 s a step needs to end. Had the
        // second processLoadQueue call been remembered, step 2 would now have started without a
        // signal too.
        pump(20);
        if (withSignals) {
            EXPECT_EQ(started, (std::vector<int>{1, 2}));
        } else {
            EXPECT_EQ(started, std::vector<int>{1});
            GameAssets::assets->processLoadQueue();
            EXPECT_EQ(started, (std::vector<int>{1, 2}));
        }
        // Lets step 2 end, so that the next pass begins with an idle manager.
        pump(20);
        EXPECT_FALSE(GameAssets::assets->loadInProgress());
    }
}

TEST_F(GameAssetsTest, NewMainManagerForgetsOldNamesButBuiltImagesKeepTheirTexture) {
    png("game/preloader/bg.png");
    GameAssets::enqueueAsset("game/preloader/bg.png");
    bool loaded = false;
    GameAssets::assets->loadQueue([&](double r) { loaded = r == 1.0; });
    ASSERT_TRUE(pumpUntil([&] { return loaded; }));
    auto bg = GameAssets::image("bg");
    auto texture = bg->texture();
    // An unknown name yields the placeholder, so a difference from it proves that bg really was
    // loaded.
    EXPECT_NE(texture, GameAssets::texture("missing"));

    // The new manager starts without names, but the image holds its texture itself and keeps
    // showing it.
    GameAssets::initAssetManager(1, false);
    EXPECT_FALSE(GameAssets::hasTexture("bg"));
    EXPECT_EQ(bg->texture(), texture);
    // Three loaders from the fixture's call and three from this one: the list is extended, not
    // replaced.
    EXPECT_EQ(GameAssets::thumbLoaders.size(), 6u);
}

TEST_F(GameAssetsTest, SinglePictureLoadsOnceForAllCallersAndAnswersFailures) {
    png("game/textures/puzzles/basic/fox.jpg");
    std::vector<std::string> answers;
    // Failure is not passed as null but as the placeholder, so comparing with the texture of an
    // unknown name tells the two outcomes apart.
    auto record = [&](const std::string& name, const std::shared_ptr<pf::Texture>& t) {
        answers.push_back(name + (t == GameAssets::texture("no such") ? ":placeholder" : ":texture"));
    };
    GameAssets::loadBitmapTexture("game/textures/puzzles/basic/fox.jpg", "fox", record);
    // Asked while the first load of fox is still open; both callers must get an answer.
    GameAssets::loadBitmapTexture("game/textures/puzzles/basic/fox.jpg", "fox", record);
    GameAssets::loadBitmapTexture("game/textures/puzzles/basic/gone.jpg", "gone", record);
    ASSERT_TRUE(pumpUntil([&] { return answers.size() == 3; }));
    // The order in which the answers arrive is not fixed, so they are sorted before the
    // comparison.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{"fox:texture", "fox:texture", "gone:placeholder"}));
    EXPECT_TRUE(GameAssets::hasTexture("fox"));
    EXPECT_TRUE(logged("onIOError.."));

    answers.clear();
    // fox is held by now, so the path is not used and the callback runs inside the call, without a
    // frame being pumped.
    GameAssets::loadBitmapTexture("ignored", "fox", record);
    EXPECT_EQ(answers, std::vector<std::string>{"fox:texture"}) << "a held texture answers at once";
}

TEST_F(GameAssetsTest, ThumbnailsUseTheLoadersInTurnAndAnswerOnce) {
    EXPECT_EQ(GameAssets::getNextThumbLoader(), GameAssets::thumbLoaders[0]);
    EXPECT_EQ(GameAssets::getNextThumbLoader(), GameAssets::thumbLoaders[1]);
    EXPECT_EQ(GameAssets::getNextThumbLoader(), GameAssets::thumbLoaders[2]);
    // There are three loaders, so the fourth request is back at the first.
    EXPECT_EQ(GameAssets::getNextThumbLoader(), GameAssets::thumbLoaders[0]);
    GameAssets::currentThumbLoaderIndex = 0;

    png("game/thumbs/t1.png");
    std::vector<std::pair<std::string, bool>> seen;
    auto slot = GameAssets::s_thumbLoaded.add(
        [&](std::string name, std::shared_ptr<pf::Texture> t) { seen.emplace_back(name, t != nullptr); });
    // false says that the thumbnail is not there yet and will be announced by the signal. The
    // second call comes while t1 is loading and adds no answer of its own.
    EXPECT_FALSE(GameAssets::loadThumb("game/thumbs/t1.png", "t1"));
    EXPECT_FALSE(GameAssets::loadThumb("game/thumbs/t1.png", "t1"));
    ASSERT_TRUE(pumpUntil([&] { return seen.size() == 1; }));
    EXPECT_EQ(seen[0], std::make_pair(std::string("t1"), true));
    // Now the texture is held: the call returns true and fires the signal before it returns, which
    // takes seen to 2 without a pump.
    EXPECT_TRUE(GameAssets::loadThumb("game/thumbs/t1.png", "t1"));
    EXPECT_EQ(seen.size(), 2u);
    slot->dispose();
}

}  // namespace
