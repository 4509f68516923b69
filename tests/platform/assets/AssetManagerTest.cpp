/*
 * Loads real files from a temporary package folder through pf::AssetManager and checks what
 * becomes available under which name. Files are queued with enqueue and loadQueue starts the work:
 * pictures are decoded off the main thread, and results and progress notices arrive as the main
 * queue is drained, which the tests do by hand through frame. Log lines are captured by a hook,
 * because a file that fails is reported there and not as an error. The later tests cover shared
 * requests, dropped or purged managers, and pictures decoded ahead by a PictureHandOver.
 */
#include "../runtime/TempFolder.h"

#include "platform/assets/AssetManager.h"
#include "platform/assets/PictureHandOver.h"
#include "platform/render/ImageFile.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "platform/runtime/AppPackage.h"
#include "platform/runtime/AppStorage.h"
#include "platform/runtime/MainQueue.h"
#include "platform/support/Log.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

namespace {

// A package folder with a picture, an atlas, a font, a particle description, a table, a sound.
class Assets : public ::testing::Test {
protected:
    // The log hook goes in first, so that anything logged while the folders are filled is captured
    // too. Storage lies in a subfolder of the same temporary folder, which keeps its files apart
    // from the package's.
    void SetUp() override {
        pf::setLogQuiet(true);
        previous_ = pf::setLogHook([this](const std::string& l) { lines.push_back(l); });
        pf::AppPackage::setFolder(dir.path());
        pf::AppStorage::setFolder(dir.file("storage"));
        // At the scale of 1.5 used by most tests, these 60 by 30 pixels become a texture of 40 by
        // 20 points.
        png("game/textures/textures1_4.png", 60, 30);
        png("game/textures/font_silver.png", 16, 16);
        png("game/preloader/preloader.png", 30, 15);
        dir.put("game/textures/textures1_4.xml",
                R"(<TextureAtlas imagePath="textures1_4.png"><SubTexture name="btn_play" x="0" y="0" width="30" height="30"/>)"
                R"(<SubTexture name="particle_star" x="30" y="0" width="15" height="15"/></TextureAtlas>)");
        dir.put("game/textures/font_silver.fnt",
                R"(<font><info face="silver" size="36"/><common lineHeight="40"/><pages><page id="0" file="font_silver.png"/></pages>)"
                R"(<chars count="1"><char id="65" x="0" y="0" width="8" height="8" xoffset="0" yoffset="0" xadvance="9" page="0"/></chars></font>)");
        // The text form of a font description, as font tools write it.
        dir.put("game/textures/font_flat.fnt",
                "info face=\"flat face\" size=60 bold=1\ncommon lineHeight=68 base=53 pages=1\n"
                "page id=0 file=\"font_silver.png\"\nchars count=1\n"
                "char id=65 x=0 y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=9 page=0\n"
                "kernings count=1\nkerning first=65 second=65 amount=-1\n");
        dir.put("game/textures/particles/ps_pop.pex", "<particleEmitterConfig><maxParticles value=\"5\"/></particleEmitterConfig>");
        dir.put("game/textures/particles/ps_drop.pex", "<particleEmitterConfig><maxParticles value=\"5\"/></particleEmitterConfig>");
        dir.put("game/xml/xps.xml", "<xps><xp id=\"1\" stars=\"3\"/></xps>");
        dir.put("game/sound/mp3/sfx_click.mp3", "ID3 sound bytes");
    }
    void TearDown() override {
        // Tasks still queued are run while the folders and the log hook are in place; left over,
        // they would run in a later test.
        pf::MainQueue::drain();
        // Holds a value only if the test replaced the font builder. The builder is static, and a
        // test's replacement refers to its local variables, so it must not outlive the test.
        if (previousFonts_) pf::AssetManager::setFontBuilder(*previousFonts_);
        pf::AppPackage::setFolder("");
        pf::AppStorage::setFolder("");
        pf::setLogHook(previous_);
        pf::setLogQuiet(false);
    }
    void png(const std::string& name, int w, int h) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 10, 10, 255));
        // IMG_SavePNG does not create missing folders, so the path is put in place with an empty
        // file that the picture then overwrites.
        dir.put(name, "");
        IMG_SavePNG(s, dir.file(name).c_str());
        SDL_FreeSurface(s);
    }
    // One frame's worth of main-thread work, with the pictures started so far decoded.
    static void frame() {
        // Waiting for the decoder before draining makes a frame's outcome independent of how fast
        // the decoding threads run.
        pf::ImageDecoder::finishAll();
        pf::MainQueue::drain();
    }
    // Runs frames until the load is done; returns every progress the load reported.
    std::vector<double> load(pf::AssetManager& assets) {
        std::vector<double> progress;
        assets.loadQueue([&](double r) { progress.push_back(r); });
        // Stops at the first progress of 1, or after 200 frames, so a load that stalls ends in a
        // failed check on the last value instead of a test that hangs.
        for (int n = 0; n < 200 && (progress.empty() || progress.back() < 1.0); ++n) frame();
        return progress;
    }

    TempFolder dir;
    std::vector<std::string> lines;

    std::optional<pf::AssetManager::FontBuilder> previousFonts_;

private:
    std::function<void(const std::string&)> previous_;
};

TEST_F(Assets, NamesAreFileNamesWithoutFolderExtensionAndQuery) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"game/textures/particles/ps_pop.pex?v=6.1", "ps_pop"},
        {"game/xml/xps.xml?v=1767225600000.345", "xps"},
        {"https://cdn.example/assets/a.b/pic.final.jpg?x=1/2", "pic.final"},
        {"app-storage:/game/textures/puzzles/g1/p3.jpg", "p3"},
        {"noextension", "noextension"},
    };
    // The query has to go before the folder is cut off: in "pic.final.jpg?x=1/2" the last slash
    // belongs to the query. Only the last extension is then removed, which leaves "pic.final".
    for (const auto& [url, name] : cases) EXPECT_EQ(pf::AssetManager::nameOf(url), name) << url;
}

TEST_F(Assets, LoadsEveryKindInOrderAndReachesOneDespiteAMissingFile) {
    pf::AssetManager assets(1.5);
    // Without this the font description need not stay available as XML; the checks on font_flat
    // and font_silver further down read it.
    assets.setKeepFontXmls(true);
    std::vector<std::string> fonts;
    // Records each font as its name and the face from its description, which shows both the order
    // of building and that the description was parsed by then.
    previousFonts_ = pf::AssetManager::setFontBuilder([&](const std::string& name, const pf::BitmapFontAsset& f) {
        fonts.push_back(name + ":" + f.xml->child("font").child("info").attribute("face").value());
    });
    assets.enqueue({"game/xml/xps.xml?v=1767225600000.345", "game/textures/textures1_4.png?v=6.1",
                    "game/textures/textures1_4.xml?v=6.1", "game/textures/font_silver.png?v=6.1",
                    "game/textures/font_silver.fnt?v=6.1", "game/textures/font_flat.fnt?v=6.1",
                    "game/textures/particles/ps_pop.pex?v=6.1",
                    "game/textures/particles/ps_gone.pex?v=6.1", "game/textures/particles/ps_drop.pex?v=6.1",
                    "game/sound/mp3/sfx_click.mp3"});
    // The same file with another query is not queued again, so the count stays at the ten names
    // above.
    assets.enqueue("game/textures/textures1_4.png?v=7.0");  // already queued
    ASSERT_EQ(assets.numQueuedAssets(), 10u);
    EXPECT_EQ(assets.pending()[7].name, "ps_gone");

    const std::vector<double> progress = load(assets);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.front(), 0.0);
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GE(progress.size(), 9u);  // a notice for every file
    EXPECT_FALSE(assets.isLoading());
    EXPECT_EQ(assets.numQueuedAssets(), 0u);

    const auto sheet = assets.getTexture("textures1_4");
    ASSERT_TRUE(sheet);
    EXPECT_DOUBLE_EQ(sheet->width(), 40);  // 60 pixels at 1.5 per point
    ASSERT_TRUE(assets.getTexture("btn_play"));
    EXPECT_DOUBLE_EQ(assets.getTexture("btn_play")->width(), 20);
    EXPECT_TRUE(assets.getTextureAtlas("textures1_4"));
    EXPECT_FALSE(assets.getTexture("nothing"));
    // The names come back sorted, since ps_pop was queued before ps_drop. The missing ps_gone has
    // no entry.
    EXPECT_EQ(assets.getXmlNames("ps_"), (std::vector<std::string>{"ps_drop", "ps_pop"}));
    EXPECT_TRUE(assets.getXml("xps"));
    EXPECT_FALSE(assets.getXml("textures1_4"));  // an atlas description becomes the atlas
    EXPECT_EQ(assets.getSoundNames("sfx"), (std::vector<std::string>{"sfx_click"}));
    EXPECT_EQ(*assets.getSound("sfx_click"), "ID3 sound bytes");
    EXPECT_EQ(fonts, (std::vector<std::string>{"font_silver:silver", "font_flat:flat face"}));
    // This description was written as plain text, yet it is read here through the same elements
    // and attributes as an XML one, including the negative kerning.
    const auto flat = assets.getXml("font_flat");
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->child("font").child("chars").child("char").attribute("xadvance").as_int(), 9);
    EXPECT_EQ(flat->child("font").child("kernings").child("kerning").attribute("amount").as_int(), -1);
    ASSERT_TRUE(assets.getFont("font_silver"));
    // The font uses the very texture loaded under its page's name, not a second copy.
    EXPECT_EQ(assets.getFont("font_silver")->texture, assets.getTexture("font_silver"));
    EXPECT_TRUE(assets.getXml("font_silver"));

    ASSERT_EQ(lines.size(), 2u);  // the package's line and the manager's, both naming the file
    EXPECT_NE(lines[1].find("ps_gone"), std::string::npos);
}

TEST_F(Assets, DamagedFilesCountAsDoneAndYieldNothing) {
    dir.put("game/textures/broken.png", "not a png");
    dir.put("game/xml/broken.xml", "<xps><unclosed></xps>");
    pf::AssetManager assets(1.5);
    // The first two exist but cannot be parsed, data.json was never written, and the last path
    // leads out of the package folder. All four must still count towards the progress, or the load
    // would never reach 1.
    assets.enqueue({"game/textures/broken.png", "game/xml/broken.xml", "game/textures/data.json", "../escape.xml"});
    const std::vector<double> progress = load(assets);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    EXPECT_FALSE(assets.hasTexture("broken"));
    EXPECT_FALSE(assets.getXml("broken"));
    for (const char* name : {"broken", "data", "escape"}) {
        // Other lines are logged as well, so each name is looked for behind the manager's own
        // failure text instead of at a fixed position.
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(std::string("Asset failed to load: ") + name) != std::string::npos;
        })) << name;
    }

    // An empty queue still ends with progress 1, on a later frame.
    const std::vector<double> empty = load(assets);
    EXPECT_EQ(empty.back(), 1.0);
}

// Small files share a frame, each with its own notice in queue order; a listener that throws on
// the way does not stall the files after it.
TEST_F(Assets, SmallFilesShareAFrameAndAThrowingListenerCannotStallThem) {
    dir.put("game/xml/levels.xml", "<levels/>");
    pf::AssetManager assets;
    assets.enqueue({"game/xml/xps.xml", "game/textures/particles/ps_pop.pex", "game/textures/particles/ps_drop.pex",
                    "game/xml/levels.xml"});
    std::vector<double> progress;
    assets.loadQueue([&](double r) {
        // The value is stored before the throw, so the notice that fails, the second one at 0.25,
        // still appears in the expected list.
        progress.push_back(r);
        if (progress.size() == 2) throw std::runtime_error("listener failed");
    });
    int frames = 0, thrown = 0;
    for (; frames < 10 && assets.isLoading(); ++frames) {
        try {
            // Drained directly, as there are no pictures to wait for. The listener's error comes
            // out of drain, so the loop catches it here and drains again for the remaining files.
            pf::MainQueue::drain();
        } catch (const std::runtime_error&) {
            ++thrown;
        }
    }
    EXPECT_EQ(thrown, 1);
    EXPECT_LE(frames, 2);  // one frame up to the throw, one for the rest
    // Four files give steps of a quarter after the opening 0. No value is missing or repeated, so
    // the throw neither skips a file nor loads one twice.
    EXPECT_EQ(progress, (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0}));
    EXPECT_TRUE(assets.getXml("xps") && assets.getXml("ps_pop") && assets.getXml("ps_drop") && assets.getXml("levels"));
}

TEST_F(Assets, APictureLoadingForTwoCallersIsLoadedOnce) {
    pf::AssetManager assets(1.5);
    std::vector<std::shared_ptr<pf::Texture>> got;
    assets.loadTexture("game/preloader/preloader.png", "pic", [&](const auto& t) { got.push_back(t); });
    assets.loadTexture("game/preloader/preloader.png", "pic", [&](const auto& t) { got.push_back(t); });
    // Both requests are open but only one picture is being decoded: the second caller joins the
    // first one's load.
    EXPECT_EQ(pf::ImageDecoder::inFlight(), 1);
    EXPECT_TRUE(got.empty());  // decoded off the game thread, handed over on a later frame
    frame();
    ASSERT_EQ(got.size(), 2u);
    ASSERT_TRUE(got[0]);
    EXPECT_EQ(got[0], got[1]);
    // Already there: answered at once.
    assets.loadTexture("game/preloader/preloader.png", "pic", [&](const auto& t) { got.push_back(t); });
    // No frame was run since the request, so the callback was called from within loadTexture
    // itself.
    EXPECT_EQ(got.size(), 3u);

    assets.loadTexture("game/textures/puzzles/none.jpg", "none", [&](const auto& t) { got.push_back(t); });
    frame();
    ASSERT_EQ(got.size(), 4u);
    // A file that cannot be loaded still answers its caller, with an empty pointer, so callers
    // have to check what they get.
    EXPECT_FALSE(got[3]);

    assets.removeTexture("pic");
    EXPECT_FALSE(assets.hasTexture("pic"));
}

TEST_F(Assets, StorageFilesAndRestoredTexturesNotice) {
    ASSERT_TRUE(pf::AppStorage::write("game/xml/cached.xml", "<cached/>"));
    pf::AssetManager assets;
    assets.enqueue("game/xml/cached.xml?v=6.1");
    // Redirects the queued entry to the copy in storage. That is the only place where the file
    // exists, so finding it afterwards proves that the scheme was followed.
    assets.pending()[0].url = std::string(pf::AssetManager::STORAGE_SCHEME) + "game/xml/cached.xml";
    load(assets);
    EXPECT_TRUE(assets.getXml("cached"));

    int restored = 0;
    assets.addEventListener(pf::AssetManager::TEXTURES_RESTORED, [&](pf::Event&) { ++restored; });
    // A static call without a manager as argument: the notice has to find its way to the manager
    // that is alive at this moment.
    pf::AssetManager::contextRestored();
    EXPECT_EQ(restored, 1);
}

// Pictures start decoding as soon as the load is asked for; a manager dropped or purged while they
// decode takes none of them and tells nobody.
TEST_F(Assets, ADroppedOrPurgedManagerStopsItsLoadSafely) {
    const std::vector<std::string> files{"game/xml/xps.xml", "game/textures/textures1_4.png",
                                         "game/textures/particles/ps_pop.pex", "game/preloader/preloader.png"};
    auto dropped = std::make_shared<pf::AssetManager>();
    dropped->enqueue(files);
    bool called = false;
    dropped->loadQueue([&](double) { called = true; });
    // Two of the four files are pictures, and both are being decoded before any frame has run,
    // although an XML file stands first in the queue.
    EXPECT_EQ(pf::ImageDecoder::inFlight(), 2);
    dropped.reset();
    // The decoding outlives its manager. The frames let it finish and deliver, which would call
    // the listener or touch the destroyed manager if the result were still tied to it.
    frame();
    frame();
    EXPECT_FALSE(called);

    pf::AssetManager purged;
    purged.enqueue(files);
    purged.loadQueue([&](double) { called = true; });
    // Unlike the dropped one, this manager lives on, so the decoded pictures could still be stored
    // in it; the checks below make sure that they are not.
    purged.purge();
    frame();
    frame();
    EXPECT_FALSE(called);
    EXPECT_FALSE(purged.hasTexture("textures1_4") || purged.hasTexture("preloader"));
    EXPECT_FALSE(purged.isLoading());
    EXPECT_EQ(pf::ImageDecoder::inFlight(), 0);

    // The purged manager loads again from scratch.
    purged.enqueue(files);
    EXPECT_EQ(load(purged).back(), 1.0);
    EXPECT_TRUE(purged.hasTexture("textures1_4") && purged.hasTexture("preloader"));
}

// Pictures that began decoding before their manager existed: a load that reaches one takes it, done
// or still decoding, instead of decoding it again, in its turn and with the same progress; a picture
// asked for at another scale factor is decoded again; what nobody takes goes with the hand-over.
TEST_F(Assets, AHandedOverPictureIsTakenByTheLoadThatReachesItNotDecodedTwice) {
    const std::vector<std::string> files{"game/xml/xps.xml", "game/textures/textures1_4.png?v=6.1",
                                         "game/preloader/preloader.png"};
    for (const bool doneFirst : {true, false}) {
        SCOPED_TRACE(doneFirst ? "decoded before the load" : "still decoding when the load takes it");
        // The scale factor has to equal the manager's for its pictures to be taken; the end of
        // this test uses 2.0 to show the other case.
        auto handOver = std::make_shared<pf::PictureHandOver>(1.5);
        handOver->start("game/textures/textures1_4.png?v=6.1");
        handOver->start("game/textures/particles/ps_pop.pex");  // no picture: not held
        // Held under the path without its query, so the version suffix given to start does not
        // matter for the lookup.
        EXPECT_TRUE(handOver->holds("game/textures/textures1_4.png"));
        EXPECT_FALSE(handOver->holds("game/textures/particles/ps_pop.pex"));
        if (doneFirst) frame();

        pf::AssetManager assets(1.5);
        // Handed over before loadQueue, because pictures start decoding inside that call and it
        // would otherwise decode this one itself.
        assets.takeHandOver(handOver);
        assets.enqueue(files);
        std::vector<double> progress;
        assets.loadQueue([&](double r) { progress.push_back(r); });
        // Only the picture the hand-over does not hold is decoded by the load.
        EXPECT_EQ(pf::ImageDecoder::inFlight(), doneFirst ? 1 : 2);
        // Taken during loadQueue, before any frame. Once empty, the hand-over is of no more use
        // and the manager lets go of it.
        EXPECT_TRUE(handOver->empty());
        EXPECT_FALSE(assets.hasHandOver());
        for (int n = 0; n < 50 && (progress.empty() || progress.back() < 1.0); ++n) frame();
        // Three files give steps of a third, the same whether the sheet was ready or still
        // decoding, so a listener cannot tell a handed-over picture from a loaded one.
        EXPECT_EQ(progress, (std::vector<double>{0.0, 1.0 / 3, 2.0 / 3, 1.0}));
        auto sheet = assets.getTexture("textures1_4");
        ASSERT_TRUE(sheet);
        EXPECT_DOUBLE_EQ(sheet->scale(), 1.5);
        EXPECT_DOUBLE_EQ(sheet->width(), 40);
        EXPECT_TRUE(assets.hasTexture("preloader") && assets.getXml("xps"));
    }

    // At another scale factor the load decodes the picture itself, at its own scale.
    auto other = std::make_shared<pf::PictureHandOver>(2.0);
    other->start("game/textures/textures1_4.png");
    pf::AssetManager assets(1.5);
    assets.takeHandOver(other);
    assets.enqueue("game/textures/textures1_4.png");
    std::vector<double> progress;
    assets.loadQueue([&](double r) { progress.push_back(r); });
    // The same picture is decoded twice here: at scale 2 for the hand-over and at 1.5 for the
    // load.
    EXPECT_EQ(pf::ImageDecoder::inFlight(), 2);
    // The picture was refused, not used up, so it stays with the hand-over.
    EXPECT_TRUE(other->holds("game/textures/textures1_4.png"));
    for (int n = 0; n < 50 && (progress.empty() || progress.back() < 1.0); ++n) frame();
    ASSERT_TRUE(assets.getTexture("textures1_4"));
    EXPECT_DOUBLE_EQ(assets.getTexture("textures1_4")->scale(), 1.5);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("textures1_4.png was decoded ahead at scale 2") != std::string::npos;
    }));
    // A hand-over dropped while its picture decodes tells nobody.
    auto dropped = std::make_shared<pf::PictureHandOver>(1.5);
    dropped->start("game/preloader/preloader.png");
    dropped.reset();
    // Lets the decoding end after its owner is gone. There is nothing to compare; the test passes
    // if the late result causes no crash.
    frame();
}

}  // namespace
