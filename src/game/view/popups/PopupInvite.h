#pragma once
// The invite popup: "FREE COINS!" with the reward badge while the player's invite reward is unpaid,
// "INVITE" with the invite text afterwards. The answer of a social invite dialog reaches
// onInviteResponse; one naming at least five friends while the reward is unpaid claims it once through
// "invite_friends_reward". The registry builds it once; the root view queues it on the friends
// model's open-invite notice, which nothing in this game raises.
#include "engine/view/common/Popup.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>

class PopupButton;
class RewardCounter;
class UsersModel;

class PopupInvite : public Popup {
public:
    // Friends an invite must name to earn the reward.
    static constexpr int REWARD_INVITEES = 5;

    PopupInvite();
    ~PopupInvite() override;

    void initPopup() override;
    void onClose() override;
    void updateFreeCoinsReward();
    void onInviteResponse(const nlohmann::json& reply);
    void onInviteComplete();
    // The valid reply of "invite_friends_reward": the player's new balance.
    void callbackInviteFriendsReward(int64_t coins);

    std::shared_ptr<RewardCounter> freeCoins;
    std::shared_ptr<pf::TextField> freeText;
    std::shared_ptr<pf::TextField> inviteText;
    std::shared_ptr<PopupButton> sendBtn;

private:
    UsersModel* users_ = nullptr;
    bool rewardPending_ = false;
};
