// The review sheet: the whole game as a player sees it, at the three screen shapes (the default 9:16,
// a 4:3 tablet, a tall 9:19.5 phone). Every screen and popup, and the greeting, flying-score and
// celebration animations at several moments, are rendered headless and tiled into one contact
// sheet per shape: build/review/sheet_<shape>.png, with each frame also on its own in
// build/review/<shape>/. A reviewer looks at the sheets; the test itself only checks that the road
// through the game was walked.
#include "game/GameFixture.h"

#include "engine/view/common/ImageButton.h"
#include "engine/view/common/PopupConfig.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/AdMobManager.h"
#include "game/model/LevelModel.h"
#include "game/model/Model.h"
#include "game/model/SaveModel.h"
#include "game/model/TutorialModel.h"
#include "game/view/Game.h"
#include "game/view/Tutorial.h"
#include "game/view/lobby/CurrencyCounter.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/lobby/PopupBriskoStart.h"
#include "game/view/popups/PopupAlert.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/PopupConfirm.h"
#include "game/view/popups/PopupLeave.h"
#include "game/view/popups/PopupLevelUp.h"
#include "game/view/popups/PopupPause.h"
#include "game/view/popups/PopupPurchaseConfirm.h"
#include "game/view/popups/PopupRate.h"
#include "game/view/popups/PopupPuzzleComplete.h"
#include "game/view/popups/PopupShopNew.h"
#include "game/view/popups/Popups.h"
#include "game/view/common/PowerupBuyButton.h"
#include "game/view/popups/ShopProductNew.h"
#include "game/view/puzzle/Level.h"
#include "game/view/puzzle/PieceCluster.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "game/view/puzzle/PuzzlePiece.h"
#include "platform/ads/AdPanel.h"
#include "platform/ads/AdService.h"
#include "platform/display/Quad.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

struct Shape {
    const char* name;
    GameFixture::Window window;
};

struct Frame {
    std::string caption;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

std::string reviewDir() { return std::string(FW_TEST_OUTPUT_DEFAULT) + "/../review"; }

// Collects captioned frames of one shape and tiles them into its sheet.
class Sheet {
public:
    Sheet(GameFixture& f, std::string shape) : f_(f), shape_(std::move(shape)) {
        std::filesystem::remove_all(reviewDir() + "/" + shape_);  // no frame of an earlier run stays
        std::filesystem::create_directories(reviewDir() + "/" + shape_);
    }

    // Renders one frame with a caption strip along the bottom of the window and keeps it.
    void shoot(const std::string& caption) {
        pf::Stage& stage = f_.stage().stage();
        const pf::Rectangle window = stage.windowArea();
        auto strip = std::make_shared<pf::Quad>(window.width, 34, 0x000000);
        strip->setAlpha(0.6);
        strip->setPosition(window.x, window.bottom() - 34);
        auto text = std::make_shared<pf::TextField>(window.width - 10, 30, caption, "font_flat", 22, 0xffffff);
        text->setPosition(window.x + 5, window.bottom() - 32);
        stage.addChild(strip);
        stage.addChild(text);
        f_.stage().step();
        Frame frame;
        frame.caption = caption;
        frame.rgba = f_.stage().framePixels(frame.width, frame.height);
        strip->removeFromParent();
        text->removeFromParent();
        char index[8];
        std::snprintf(index, sizeof(index), "%02d_", int(frames_.size()));
        std::string file = caption;
        std::replace_if(file.begin(), file.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
        HeadlessStage::writePng(reviewDir() + "/" + shape_ + "/" + index + file + ".png", frame.rgba, frame.width,
                                frame.height);
        frames_.push_back(std::move(frame));
    }

    // Advances the game and shoots at each of the given moments (seconds from now).
    void shootAt(const std::string& what, const std::vector<double>& moments) {
        double now = 0;
        for (double t : moments) {
            f_.stage().advance(t - now);
            now = t;
            char label[96];
            std::snprintf(label, sizeof(label), "%s %.2fs", what.c_str(), t);
            shoot(label);
        }
    }

    // Tiles every frame, six across, on a dark ground.
    std::string write() const {
        if (frames_.empty()) return "";
        const int columns = 6, gap = 8;
        const int cellW = frames_[0].width, cellH = frames_[0].height;
        const int rows = (int(frames_.size()) + columns - 1) / columns;
        const int w = columns * cellW + (columns + 1) * gap, h = rows * cellH + (rows + 1) * gap;
        std::vector<uint8_t> sheet(size_t(w) * h * 4);
        for (size_t i = 0; i < sheet.size(); i += 4) sheet[i] = 0x20, sheet[i + 1] = 0x20, sheet[i + 2] = 0x28, sheet[i + 3] = 0xff;
        for (size_t k = 0; k < frames_.size(); ++k) {
            const Frame& fr = frames_[k];
            const int ox = gap + int(k % columns) * (cellW + gap), oy = gap + int(k / columns) * (cellH + gap);
            for (int y = 0; y < std::min(fr.height, cellH); ++y)
                std::copy_n(fr.rgba.data() + size_t(y) * fr.width * 4, size_t(std::min(fr.width, cellW)) * 4,
                            sheet.data() + (size_t(oy + y) * w + ox) * 4);
        }
        const std::string path = reviewDir() + "/sheet_" + shape_ + ".png";
        return HeadlessStage::writePng(path, sheet, w, h) ? path : "";
    }

private:
    GameFixture& f_;
    std::string shape_;
    std::vector<Frame> frames_;
};

// Taps the waiting piece into its own cell; true when a piece was there to tap.
bool placeOnePiece(GameFixture& f) {
    PuzzleLayout* board = PuzzleLayout::instance;
    if (!f.runUntil([board] { return board->pointAndClick().nextPiece && !board->pointAndClick().briskoFlying && !PieceCluster::moving; }, 5))
        return false;
    const auto cell = board->geometry().cellCentre(board->pointAndClick().nextPiece->pieceIndex);
    const pf::Point at = board->localToGlobal(pf::Point(cell.x, cell.y));
    f.tapAt(at.x, at.y);
    return true;
}

void walkTheGame(const Shape& shape) {
    const std::string folder =
        (std::filesystem::temp_directory_path() / ("fw-review-" + std::string(shape.name) + "-" + std::to_string(::getpid())))
            .string();
    GameFixture f(folder, 7, true, shape.window);
    pf::AdSettings ads;
    ads.watchSeconds = 3;
    pf::AdService::instance().configure(ads);
    pf::AdPanel::install(f.stage().stage());
    ASSERT_TRUE(f.waitForLobby());
    Sheet sheet(f, shape.name);
    f.stage().advance(1.5);
    sheet.shoot("lobby");

    // The coin shop, a purchase's wait overlay and its confirmation over the shop.
    f.tap(*Lobby::instance->coinsCounter);
    auto& shop = *Popups::SHOP;
    ASSERT_TRUE(f.runUntil([&shop] { return PopupManager::containsPopup(&shop); }, 2));
    f.stage().advance(1.5);
    sheet.shoot("coin shop");
    Popups::showLoading(true);
    f.stage().advance(0.8);
    sheet.shoot("wait overlay");
    Popups::hideLoading();
    f.tap(*shop.tiles[1]->buyBtn);
    auto& confirm = *Popups::PURCHASE_CONFIRM;
    ASSERT_TRUE(f.runUntil([&confirm] { return PopupManager::containsPopup(&confirm); }, 2));
    sheet.shootAt("confirmation opening", {0.05, 0.1, 0.15, 0.2});
    f.stage().advance(0.6);
    sheet.shoot("purchase confirmation");
    f.tap(*confirm.okBtn);
    f.stage().advance(0.5);
    f.tap(*shop.closeBtn);
    ASSERT_TRUE(f.runUntil([] { return !PopupManager::isPopupShown(); }, 2));

    // The common dialogs.
    Popups::ALERT->init("The message box has a short message.");
    PopupManager::pop(Popups::ALERT, PopupConfig::POP_SCALE, true);
    f.stage().advance(0.6);
    sheet.shoot("alert");
    PopupManager::remove(Popups::ALERT, false, true);
    Popups::PAUSE->set_allowClose(true);
    PopupManager::pop(Popups::PAUSE, PopupConfig::POP_SCALE, true);
    f.stage().advance(0.6);
    sheet.shoot("pause");
    PopupManager::remove(Popups::PAUSE, false, true);
    f.stage().advance(0.5);

    // The rate prompt's question, as it asks on a fifth launch.
    Popups::RATE->ask({"Thank you!", "If you like playing, please take a moment to give us 5 stars", "Okey!", "Later",
                       "I don't like it"},
                      nullptr);
    PopupManager::pop(Popups::RATE, PopupConfig::POP_DROP_FROM_TOP, true);
    f.stage().advance(1.5);
    sheet.shoot("rate prompt");
    PopupManager::remove(Popups::RATE, false, true);
    f.stage().advance(0.5);

    // The test advert from the start card's advert button.
    auto& card = *Lobby::instance->brisko;
    f.tap(*card.playWithAd);
    f.stage().advance(0.3);
    sheet.shoot("advert loading");
    f.runUntil([] { return pf::AdService::instance().showing(); }, 10);
    f.stage().advance(0.5);
    sheet.shoot("advert");
    f.stage().advance(3);
    if (auto panel = pf::AdPanel::current(); panel && panel->stage()) {
        const pf::Rectangle close = panel->closeButton()->bounds(&f.stage().stage());
        f.stage().tap(close.x + close.width / 2, close.y + close.height / 2);
    }
    f.runUntil([] { return !PopupManager::isPopupShown() && !pf::AdService::instance().showing(); }, 10);
    f.stage().advance(0.8);

    // One more star than the next level needs, less the one the puzzle surely brings: a level-up is due.
    f.model().saves->setItem("stars", "7");
    if (card.playBtn->visible()) f.tap(*card.playBtn);
    else f.tap(*card.playCostBtn);
    ASSERT_TRUE(f.waitForScreen("level", 20));
    sheet.shootAt("greeting", {0.8, 1.0, 1.2, 1.4, 1.6, 1.8, 2.0, 2.2, 2.4});

    // Every tutorial step that shows something, over the board.
    TutorialModel& tutorial = *f.model().tutorial;
    for (size_t i = 0; i < tutorial.flow.size(); ++i) {
        const std::string& step = tutorial.flow[i];
        if (step == "hide" || step == "skip") continue;
        tutorial.s_show.dispatch(int(i));
        f.stage().advance(1.0);
        sheet.shoot("tutorial " + step);
    }
    Game::instance->tutorial->onSkip();
    f.stage().advance(0.5);

    ASSERT_TRUE(placeOnePiece(f));
    sheet.shootAt("flying score", {0.15, 0.5, 0.9});
    f.stage().advance(1.0);

    // The leave dialog, then "Stay".
    f.tap(*Level::instance->btn_back);
    f.stage().advance(1.5);
    sheet.shoot("leave dialog");
    f.tap(*Popups::LEAVE->cancelBtn);
    ASSERT_TRUE(f.runUntil([] { return !PopupManager::isPopupShown(); }, 3));

    // The rest of the puzzle, its celebration and its popups.
    bool complete = false;
    auto slot = f.model().level->s_puzzle_complete.add([&complete] { complete = true; });
    for (int taps = 0; !complete && taps < 200; ++taps) {
        if (!placeOnePiece(f)) break;
        f.runUntil([&complete] { return complete || (!PuzzleLayout::instance->pointAndClick().briskoFlying && !PieceCluster::moving); }, 5);
    }
    slot->dispose();
    ASSERT_TRUE(complete);
    sheet.shootAt("celebration", {0.3, 1.2, 2.0, 3.0, 4.5, 5.5});
    auto& done = *Popups::PUZZLE_COMPLETE;
    ASSERT_TRUE(f.runUntil([&done] { return PopupManager::containsPopup(&done) && done.get_allowClose(); }, 15));
    f.stage().advance(0.6);
    sheet.shoot("puzzle complete");
    f.tap(*done.nextBtn);
    auto& levelUp = *Popups::LEVEL_UP;
    if (f.runUntil([&levelUp] { return PopupManager::containsPopup(&levelUp); }, 3)) {
        f.stage().advance(0.25);
        sheet.shoot("level up arriving");
        f.runUntil([&levelUp] { return levelUp.get_allowClose(); }, 10);
        f.stage().advance(0.8);
        sheet.shoot("level up");
        f.tap(*levelUp.nextBtn);
    }
    EXPECT_TRUE(f.waitForScreen("lobby", 10));
    f.stage().advance(1.0);
    sheet.shoot("lobby again");

    const std::string path = sheet.write();
    EXPECT_FALSE(path.empty());
    std::printf("review sheet: %s\n", path.c_str());
    pf::AdPanel::uninstall();
    std::filesystem::remove_all(folder);
}

}  // namespace

TEST(ReviewSheet, DefaultShape) { walkTheGame({"9x16", {360, 640}}); }
TEST(ReviewSheet, TabletShape) { walkTheGame({"4x3", {480, 640}}); }
TEST(ReviewSheet, TallPhoneShape) { walkTheGame({"9x19_5", {360, 780}}); }
