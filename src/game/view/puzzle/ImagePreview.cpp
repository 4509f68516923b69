/*
 * Builds a framed picture holder with a zoom button, listens for the player's powerup signal and
 * keeps the button wiggling through an idle animation.
 */
#include "game/view/puzzle/ImagePreview.h"

#include "engine/model/GameAssets.h"
#include "engine/utils/Animator.h"
#include "engine/view/common/ImageButton.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/view/common/ViewTools.h"
#include "platform/display/Image.h"

ImagePreview::ImagePreview() {
    bg = view::centredImage("show_puzzle_bg", 0, 0);
    addChild(bg);
    puzzleImage = GameAssets::emptyImagePlaceholder();
    addChild(puzzleImage);
    btn_zoom = std::make_shared<ImageButton>(bg->width() / 2 - 20, bg->height() / 2 - 20,
                                             GameAssets::texture("show_puzzle_zoom_icon"));
    btn_zoom->setScaleX(0.9);
    btn_zoom->setScaleY(0.9);
    btn_zoom->s_click->add(this, &ImagePreview::onZoomClick);
    addChild(btn_zoom);
    if (Model::instance && Model::instance->player) {
        player_ = Model::instance->player.get();
        player_->s_activatePowerup.add(this, &ImagePreview::onPowerupActivated);
    }
    // The callback holds the button itself rather than this object, so the button lives as long as
    // the callback does.
    auto zoom = btn_zoom;
    idle_.start(0, 4, [zoom] { Animator::wiggle(zoom, 3, 1.2, 0.2); });
}

ImagePreview::~ImagePreview() {
    // Unsubscribes only if the current model still has the same player, since a replaced player
    // may no longer exist.
    if (player_ && Model::instance && Model::instance->player.get() == player_) {
        player_->s_activatePowerup.remove(this, &ImagePreview::onPowerupActivated);
    }
}
