#include "game/view/lobby/FramedPuzzle.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "game/model/PuzzleConfigModel.h"
#include "game/model/data/LevelData.h"
#include "game/model/data/LevelGroupData.h"
#include "game/view/puzzle/PuzzleLayout.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/render/Texture.h"
#include "platform/ui/Scale9Image.h"

#include <sstream>

FramedPuzzle::FramedPuzzle(bool, bool newOverlay) {
    imgHolder = std::make_shared<pf::Sprite>();
    auto clip = std::make_shared<pf::Quad>(244, 276);
    clip->setPosition(-2, -109);
    imgHolder->setMask(clip);
    img = GameAssets::emptyImagePlaceholder();
    img->setPosition(120, 27);
    imgHolder->addChild(img);
    addChild(imgHolder);
    pieces = GameAssets::image(newOverlay ? "newPuzzleOverlayTall" : "puzzle_frame_pieces");
    pieces->setScale(newOverlay ? 0.88 : 1);
    pieces->setPivotX(pieces->width() / pieces->scaleX());
    pieces->setPivotY(pieces->height() / pieces->scaleY());
    pieces->setPosition(236, 162);
    addChild(pieces);
    frame = GameAssets::scale9Image("puzzle_frame_small", pf::Rectangle(17, 21, 5, 5));
    frame->setSize(244, 282);
    frame->setPosition(-1, -112);
    addChild(frame);
}

void FramedPuzzle::init(const std::shared_ptr<LevelData>& level_) {
    level = level_;
    if (!level) return;
    state_ = PictureState::Loading;
    if (GameAssets::hasTexture(level->puzzle)) {
        showPicture();
        settle(true);
        return;
    }
    const std::string folder = level->group ? level->group->folder : "";
    const std::string path = std::string(PuzzleConfigModel::PUZZLES_PATH) + folder + level->puzzle +
                             PuzzleConfigModel::PUZZLES_EXT;
    const std::string name = level->puzzle;
    std::weak_ptr<bool> alive = alive_;
    GameAssets::loadBitmapTexture(GameAssets::versionedUrl(path), name,
                                  [this, alive, name](const std::string&, const std::shared_ptr<pf::Texture>&) {
                                      if (alive.expired()) return;
                                      // A picture of an earlier visit that arrives late is only kept for later.
                                      if (!level || level->puzzle != name) return;
                                      onPuzzleLoadProgress(1);
                                  });
}

void FramedPuzzle::onPuzzleLoadProgress(double ratio) {
    std::ostringstream line;
    line << "Loading puzzle... " << ratio;
    Logger::log(line.str());
    if (ratio < 1 || !level) return;
    const bool loaded = GameAssets::hasTexture(level->puzzle);
    if (!loaded) Logger::log("The picture of puzzle " + level->puzzle + " could not be loaded");
    showPicture();
    settle(loaded);
}

void FramedPuzzle::showPicture() {
    const std::string name = level ? level->puzzle : "";
    img->setScale(1);
    img->setTexture(GameAssets::texture(name));
    img->readjustSize();
    img->alignPivot();
    img->setScale(PUZZLE_SCALE);
    if (!shownName_.empty() && shownName_ != name) releasePicture(shownName_);
    shownName_ = GameAssets::hasTexture(name) ? name : "";
}

void FramedPuzzle::releasePicture(const std::string& name) {
    PuzzleLayout* board = PuzzleLayout::instance;
    if (board && board->puzzleName && *board->puzzleName == name) return;
    if (GameAssets::assets) GameAssets::assets->removeTexture(name, true);
}

void FramedPuzzle::settle(bool loaded) {
    state_ = loaded ? PictureState::Ready : PictureState::Failed;
    if (auto fn = std::move(waiting_)) {
        waiting_ = nullptr;
        fn(loaded);
    }
}

void FramedPuzzle::whenPictureSettled(std::function<void(bool loaded)> fn) {
    if (state_ == PictureState::Loading) {
        waiting_ = std::move(fn);
        return;
    }
    fn(state_ == PictureState::Ready);
}
