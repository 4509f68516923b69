/*
 * Shows one level's picture in a frame with its ribbons, and loads the picture when it is not held
 * yet. init starts the visit: a texture at hand is shown and settled before init returns,
 * otherwise the load callback does both later through onPuzzleLoadProgress. settle records the
 * outcome and calls the one waiter left by whenPictureSettled. When another picture takes over,
 * the previous one is released unless the board still holds it.
 */
#include "game/view/lobby/FramedPuzzle.h"

#include "engine/Logger.h"
#include "engine/model/GameAssets.h"
#include "game/model/PuzzleConfigModel.h"
#include "game/model/data/LevelData.h"
#include "game/model/data/LevelGroupData.h"
#include "game/view/common/ViewTools.h"
#include "game/view/lobby/LightSweep.h"
#include "game/view/puzzle/BoardPictures.h"
#include "platform/anim/Juggler.h"
#include "platform/display/Image.h"
#include "platform/display/Quad.h"
#include "platform/render/Texture.h"
#include "platform/text/TextField.h"
#include "platform/ui/Scale9Image.h"

#include <cmath>
#include <sstream>

FramedPuzzle::FramedPuzzle(bool noFrameAnimation, bool newOverlay) : noFrameAnimation_(noFrameAnimation) {
    imgHolder = std::make_shared<pf::Sprite>();
    auto clip = std::make_shared<pf::Quad>(244, 276);
    // The clip limits the picture to the frame, as the image is centred and may be larger than the
    // opening.
    clip->setPosition(-2, -109);
    imgHolder->setMask(clip);
    img = GameAssets::emptyImagePlaceholder();
    img->setPosition(120, 27);
    imgHolder->addChild(img);
    addChild(imgHolder);
    pieces = GameAssets::image(newOverlay ? "newPuzzleOverlayTall" : "puzzle_frame_pieces");
    pieces->setScale(newOverlay ? 0.88 : 1);
    // width() includes the scale, while a pivot is in unscaled units, so dividing gives the lower
    // right corner: a 200 wide texture at 0.88 measures 176, and 176 / 0.88 is 200. The overlay
    // therefore stays anchored at (236, 162) with either texture.
    pieces->setPivotX(pieces->width() / pieces->scaleX());
    pieces->setPivotY(pieces->height() / pieces->scaleY());
    pieces->setPosition(236, 162);
    addChild(pieces);
    frame = GameAssets::scale9Image("puzzle_frame_small", pf::Rectangle(17, 21, 5, 5));
    frame->setSize(244, 282);
    frame->setPosition(-1, -112);
    addChild(frame);

    // The ribbons, the holder, the light sweep and the extra badge are only built and placed here;
    // unlike the parts above, this constructor does not add them as children.
    piecesRibbon = std::make_shared<pf::Sprite>();
    piecesRibbon->addChild(GameAssets::image("ribbon_pieces"));
    pieces_text = view::text(60, 40, "84", "font_silver", 32);
    pieces_text->alignPivot();
    pieces_text->setPosition(30, 27);
    piecesRibbon->addChild(pieces_text);
    piecesRibbon->setPosition(2, 2);
    piecesRibbon->setScaleX(1);
    piecesRibbon->setScaleY(0.93);

    rotationRibbon = std::make_shared<pf::Sprite>();
    rotationRibbon->addChild(GameAssets::image("ribbon_rotation"));
    rotationIcon = view::centredImage("ribbon_rotation_icon", 31, 33);
    rotationRibbon->addChild(rotationIcon);
    rotationRibbon->setPosition(2, 69);
    rotationRibbon->setScale(0.68);

    holder = GameAssets::image("puzzle_frame_holder");
    holder->setPosition(104, -127);

    lightSweep = std::make_shared<LightSweep>("sweep_gradient", 45);
    lightSweep->setBlendMode("add");
    lightSweep->setAlpha(0.3);
    lightSweep->setPosition(-3, -4);
    lightSweep->createRectangleMask(244, 172, 2, 3);

    extraBGShadow = view::centredImage("timer_fill", 33, 5, 0.7);
    extraBGShadow->setColor(0x000000);
    extraBGShadow->setAlpha(0.2);
    extraBG = view::centredImage("timer_fill", 33, 3, 0.7);
    extraValueText = view::text(70, 28, "FREE", "font_flat", 22, 0x000000);
    extraValueText->alignPivot();
    extraValueText->setPosition(34, 5);
    extraValueText->setRotation(-10 * M_PI / 180);
    extraValueText->setAlpha(0.85);
    // The badge stays hidden until init meets a level with isPostPuzzle set.
    for (const std::shared_ptr<pf::DisplayObject>& part :
         {std::static_pointer_cast<pf::DisplayObject>(extraBGShadow), std::static_pointer_cast<pf::DisplayObject>(extraBG),
          std::static_pointer_cast<pf::DisplayObject>(extraValueText)}) {
        part->setVisible(false);
    }
}

// The turn's callback holds a plain this, so the tween must be gone before the object is.
FramedPuzzle::~FramedPuzzle() { pf::Juggler::main().removeTweens(rotationIcon); }

// Turns the icon a quarter and then calls itself again: 0.6 s of waiting and 0.6 s of turning, so
// a full circle takes 4.8 s. It runs until the tween is removed.
void FramedPuzzle::rotateRotationIcon() {
    pf::TweenOptions turn;
    turn.transition = "easeOutBack";
    turn.delay = 0.6;
    turn.onComplete = [this] { rotateRotationIcon(); };
    pf::Juggler::main().tween(rotationIcon, 0.6, std::move(turn))->rotateTo(rotationIcon->rotation() + M_PI / 2);
}

void FramedPuzzle::stop() {
    pf::Juggler::main().removeTweens(rotationIcon);
    lightSweep->stop();
}

void FramedPuzzle::init(const std::shared_ptr<LevelData>& level_) {
    level = level_;
    // A null level leaves the picture, the state and the animations as they were.
    if (!level) return;
    // init may run again for another level; without this, a second chain of turns would start
    // beside the first.
    pf::Juggler::main().removeTweens(rotationIcon);
    rotateRotationIcon();
    if (!noFrameAnimation_) lightSweep->start(4, 4.5, 1);
    pieces_text->setText(level->availablePieces.empty() ? "" : std::to_string(level->availablePieces[0]));
    extraBGShadow->setVisible(level->isPostPuzzle);
    extraBG->setVisible(level->isPostPuzzle);
    extraValueText->setVisible(level->isPostPuzzle);
    rotationRibbon->setVisible(level->get_rotate());
    // Set before either path, so a caller who asks during the load is kept waiting and not given
    // the previous picture's result.
    state_ = PictureState::Loading;
    if (GameAssets::hasTexture(level->puzzle)) {
        showPicture();
        settle(true);
        return;
    }
    // A board left behind the lobby gives its piece textures back before the next picture is read,
    // so the two never hold memory together.
    BoardPictures::current().releaseTexturesIfHidden();
    // A level without a group has its picture directly under the puzzles path.
    const std::string folder = level->group ? level->group->folder : "";
    const std::string path = std::string(PuzzleConfigModel::PUZZLES_PATH) + folder + level->puzzle +
                             PuzzleConfigModel::PUZZLES_EXT;
    const std::string name = level->puzzle;
    std::weak_ptr<bool> alive = alive_;
    GameAssets::loadBitmapTexture(GameAssets::versionedUrl(path), name,
                                  [this, alive, name](const std::string&, const std::shared_ptr<pf::Texture>&) {
                                      // The load can outlast this object and the callback holds a
                                      // plain this, so the token is tested before any member is
                                      // touched.
                                      if (alive.expired()) return;
                                      // A picture of an earlier visit that arrives late is only kept for later.
                                      if (!level || level->puzzle != name) return;
                                      // Reports the end of the load, not its success; the callee
                                      // looks for the texture itself.
                                      onPuzzleLoadProgress(1);
                                  });
}

void FramedPuzzle::onPuzzleLoadProgress(double ratio) {
    std::ostringstream line;
    line << "Loading puzzle... " << ratio;
    Logger::log(line.str());
    // A ratio below 1 is only logged; from 1 on, the picture is shown and the outcome settled.
    if (ratio < 1 || !level) return;
    const bool loaded = GameAssets::hasTexture(level->puzzle);
    if (!loaded) Logger::log("The picture of puzzle " + level->puzzle + " could not be loaded");
    showPicture();
    settle(loaded);
}

// Size and pivot are taken at scale 1 and PUZZLE_SCALE is applied last, so nothing of the previous
// picture's size carries over.
void FramedPuzzle::showPicture() {
    const std::string name = level ? level->puzzle : "";
    img->setScale(1);
    img->setTexture(GameAssets::texture(name));
    img->readjustSize();
    img->alignPivot();
    img->setScale(PUZZLE_SCALE);
    // Released only after the image has its new texture, so it is not left drawing a removed one.
    // Showing the same picture again releases nothing.
    if (!shownName_.empty() && shownName_ != name) releasePicture(shownName_);
    // Remembers only a picture that is really loaded; after a failed load there is nothing to
    // release next time.
    shownName_ = GameAssets::hasTexture(name) ? name : "";
}

void FramedPuzzle::releasePicture(const std::string& name) {
    // The board may be using the same texture, and removing it here would take it away from under
    // the board.
    if (BoardPictures::current().holdsPicture(name)) return;
    if (GameAssets::assets) GameAssets::assets->removeTexture(name, true);
}

void FramedPuzzle::settle(bool loaded) {
    state_ = loaded ? PictureState::Ready : PictureState::Failed;
    // The waiter is moved out and the member cleared before the call, so it runs once and may
    // itself register a new waiter. The explicit null is needed because a moved-from std::function
    // has no defined content.
    if (auto fn = std::move(waiting_)) {
        waiting_ = nullptr;
        fn(loaded);
    }
}

// Answers at once unless a load is running, with true only for a ready picture; fn must not be
// empty then. There is room for one waiter, so a second call during a load replaces the first. If
// init moves to another level meanwhile, the waiter stays and hears the later picture's outcome.
void FramedPuzzle::whenPictureSettled(std::function<void(bool loaded)> fn) {
    if (state_ == PictureState::Loading) {
        waiting_ = std::move(fn);
        return;
    }
    fn(state_ == PictureState::Ready);
}
