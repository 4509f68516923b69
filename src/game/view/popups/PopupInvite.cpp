/*
 * Shows one of two layouts, free coins or plain invite, chosen by whether the player's
 * inviteFreeCoinsReward is above zero. updateFreeCoinsReward makes that choice on each showing,
 * after each invite answer and after a paid claim. onInviteResponse judges the answer, may send
 * the claim, and ends by announcing it through the users model's s_out_inviteComplete, which this
 * popup listens to itself. The new balance is applied in callbackInviteFriendsReward, which clears
 * the reward before redrawing.
 */
#include "game/view/popups/PopupInvite.h"

#include "engine/Logger.h"
#include "engine/model/UsersModel.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/Particles.h"
#include "game/model/AnalyticsModel.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/view/common/ViewTools.h"
#include "game/view/popups/CoinCommand.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/RewardCounter.h"
#include "platform/text/TextField.h"

namespace {

std::shared_ptr<pf::TextField> inviteLines(double w, const std::string& content, double x, double y) {
    auto field = view::text(w, 90, content, "font_flat", 20, 0x703215);
    field->setLeading(-7);
    field->setPosition(x, y);
    return field;
}

}  // namespace

PopupInvite::PopupInvite()
    : Popup({.title = "INVITE", .width = 359, .height = 220, .closeOffsetX = 6, .closeOffsetY = 14}) {
    openSound = "sfx_click";
    closeSound = "sfx_swoosh";
    freeCoins = std::make_shared<RewardCounter>("lobby_freeCoins", 44, 38, 13, 7);
    freeCoins->setPosition(93, 66);
    freeCoins->set_value(200);
    addChild(freeCoins);
    freeText = inviteLines(200, "INVITE 5+ FRIENDS\nFOR FREE COINS!!!", 151, 22);
    freeText->setHAlign("left");
    addChild(freeText);
    inviteText = inviteLines(314, "SHARE THE FUN OF JIGSAW\nPUZZLES WITH YOUR FRIENDS!", 19, 24);
    addChild(inviteText);
    sendBtn = std::make_shared<PopupButton>(177, 143, "INVITE", 140, 58, 34, nullptr, PopupButton::GREEN);
    sendBtn->hoverScaleAmount = 0.03;
    sendBtn->clickSoundName = "sfx_button_click1";
    addChild(sendBtn);
    addChild(btn_x);
    if (Model::instance && Model::instance->users) {
        // A plain pointer kept for unsubscribing, so the users model must outlive this popup.
        // Without a model it stays null and the invite notice is neither heard nor sent.
        users_ = Model::instance->users.get();
        users_->s_out_inviteComplete.add(this, &PopupInvite::onInviteComplete);
    }
}

PopupInvite::~PopupInvite() {
    if (users_) users_->s_out_inviteComplete.remove(this, &PopupInvite::onInviteComplete);
}

void PopupInvite::initPopup() {
    Popup::initPopup();
    sendBtn->startAnimation();
    updateFreeCoinsReward();
}

void PopupInvite::onClose() {
    Popup::onClose();
    sendBtn->stopAnimation();
}

void PopupInvite::updateFreeCoinsReward() {
    const PlayerModel* player = Model::instance ? Model::instance->player.get() : nullptr;
    // No player counts as no reward, which gives the plain invite layout.
    const int reward = player ? player->inviteFreeCoinsReward : 0;
    set_title(reward > 0 ? "FREE COINS!" : "INVITE");
    if (reward > 0) freeCoins->set_value(reward);
    freeCoins->setVisible(reward > 0);
    freeText->setVisible(reward > 0);
    inviteText->setVisible(reward <= 0);
}

void PopupInvite::onInviteResponse(const nlohmann::json& reply) {
    Model* model = Model::instance;
    // The key must be tested before "to" is read: on a const json, operator[] with a missing key
    // is undefined.
    if (reply.is_object() && !reply.contains("error_code") && reply.contains("to") && reply["to"].is_array()) {
        const int invitees = int(reply["to"].size());
        // The replace handler keeps dump from throwing on invalid UTF-8 in the reply.
        Logger::log("[Facebook] Invite Response " +
                    reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        if (model && model->analytics) model->analytics->event("inviteFriends", {{"invitees", invitees}});
        const bool rewardOpen = model && model->player && model->player->inviteFreeCoinsReward > 0;
        // Seven invitees with an open reward send the claim; four are only counted for analytics.
        // rewardPending_ blocks a second claim until the first is answered either way.
        if (rewardOpen && invitees >= REWARD_INVITEES && !rewardPending_) {
            rewardPending_ = true;
            // The answer may come after the popup is gone, so the callbacks hold it weakly and
            // then do nothing.
            std::weak_ptr<PopupInvite> weak = std::static_pointer_cast<PopupInvite>(shared_from_this());
            CoinCommand::send(
                "invite_friends_reward", nlohmann::json::object(),
                [weak](int64_t coins) {
                    if (auto self = weak.lock()) self->callbackInviteFriendsReward(coins);
                },
                [weak] {
                    if (auto self = weak.lock()) self->rewardPending_ = false;
                });
        }
    } else {
        Logger::log("[Facebook] Invite Error ");
    }
    // Dispatched for errors as well, so listeners refresh whatever the outcome.
    if (users_) users_->s_out_inviteComplete.dispatch();
}

void PopupInvite::onInviteComplete() { updateFreeCoinsReward(); }

void PopupInvite::callbackInviteFriendsReward(int64_t coins) {
    rewardPending_ = false;
    view::playSound("sfx_coinCounter");
    PlayerModel* player = Model::instance ? Model::instance->player.get() : nullptr;
    // Zeroed before the refresh, which would otherwise keep the free-coins layout.
    if (player) player->inviteFreeCoinsReward = 0;
    updateFreeCoinsReward();
    if (player) {
        player->updateCoins(coins);
        player->s_updateInviteReward.dispatch();
    }
    Particles::popAtTarget("ps_popFaster", *freeCoins, 0, 0, 0.05);
}
