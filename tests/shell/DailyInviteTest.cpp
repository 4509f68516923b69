// The daily-coins and invite popups against a loopback game server: claiming offline and online, the
// advert claim two seconds after the advert with its 20 coins, an error reply that must leave the
// balance alone, the disposed popup replaced, and the invite reward claimed once for five friends.
#include "CommandServer.h"
#include "ShellFixture.h"

#include "engine/model/UsersModel.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/PopupConfig.h"
#include "engine/view/common/PopupManager.h"
#include "game/model/AdMobManager.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/view/common/PowerupBuyButton.h"
#include "game/view/popups/Loading.h"
#include "game/view/popups/PopupAlert.h"
#include "game/view/popups/PopupDailyCoins.h"
#include "game/view/popups/PopupInvite.h"
#include "game/view/popups/Popups.h"
#include "game/view/popups/RewardCounter.h"
#include "platform/text/TextField.h"

#include "SignalWatcher.h"

namespace {

// Overrides the static Model::connectToServer flag for one scope. The old value is kept on
// construction and put back by the destructor, so an ASSERT that leaves a test early still
// restores it for the tests that follow.
struct Online {
    explicit Online(bool on) : was(Model::connectToServer) { Model::connectToServer = on; }
    ~Online() { Model::connectToServer = was; }
    bool was;
};

// Gives the daily-coins tests one way to open the popup and to ask whether that same popup is
// still up.
class Daily : public ShellTest {
protected:
    // Takes the popup from the registry, pops it and runs 1.5 s of stage time, so that taps and
    // size checks meet a popup at rest. The returned shared pointer keeps the object readable
    // after it has closed.
    std::shared_ptr<PopupDailyCoins> show() {
        auto daily = Popups::dailyCoins();
        PopupManager::pop(daily, PopupConfig::POP_DROP_FROM_TOP, true, true);
        game->stage().advance(1.5);
        return daily;
    }
    // Looks for this very object by its address, so a newer daily popup handed out by the registry
    // would not count as this one.
    bool shown(const std::shared_ptr<PopupDailyCoins>& d) const { return PopupManager::containsPopup(d.get()); }
};

}  // namespace

TEST_F(Daily, IsLockedUntilAClaimAndAnOfflineClaimClosesItWithoutCoins) {
    Online offline(false);
    PlayerModel& player = *game->model().player;
    // The balance is compared with what the player started with, so the test does not depend on
    // the model's starting coins.
    const int before = player.coins;
    auto daily = show();
    EXPECT_EQ(daily->titleText->text(), "WELCOME!");
    game->stage().savePng("daily_coins");
    EXPECT_EQ(daily->popupWidth, 340);
    // Only the height depends on advert support: 320 without it, 358 with it.
    EXPECT_EQ(daily->popupHeight, AdMobManager::notSupported ? 320 : 358);
    EXPECT_FALSE(daily->btn_x->visible());
    EXPECT_EQ(daily->claimBtn->coinsText->text(), "0");
    game->tapAt(30, 1250);  // beside it: refused while locked
    game->stage().advance(0.6);
    EXPECT_TRUE(shown(daily));

    game->tap(*daily->claimBtn);
    game->stage().advance(1);
    EXPECT_FALSE(shown(daily));
    EXPECT_EQ(player.coins, before);
    // Disposed by its close: the registry hands out a new one, which can claim again.
    EXPECT_TRUE(daily->disposed);
    auto next = Popups::dailyCoins();
    // The old popup is still held by daily, so its address cannot be reused and the two pointers
    // differ only if a new popup was really made.
    EXPECT_NE(next, daily);
    EXPECT_FALSE(next->claimed);
    // A second request returns the same popup: the registry replaces it only once it is disposed.
    EXPECT_EQ(Popups::dailyCoins(), next);
}

TEST_F(Daily, OnlineClaimTakesTheServersTotal) {
    CommandServer server(folder);
    ASSERT_TRUE(server.ready());
    PlayerModel& player = *game->model().player;
    // The reply must be set before the tap, because until then the server answers with an empty
    // object that has no coins.
    server.answer(R"({"coins":500})");
    auto daily = show();
    game->tap(*daily->claimBtn);
    // The reply crosses a real socket, so the wait needs wall time as well as frames; advancing
    // the stage alone might finish before it arrives.
    ASSERT_TRUE(waitReal(*game, [&] { return player.coins == 500; }));
    game->stage().advance(1);
    EXPECT_FALSE(shown(daily));
    EXPECT_FALSE(PopupManager::containsPopup(Popups::LOADING.get()));
    const auto commands = server.commands();
    ASSERT_EQ(commands.size(), 1u);
    // The whole object is compared, so an additional field in the command would fail the test as
    // well as a wrong one.
    EXPECT_EQ(commands[0], (nlohmann::json{{"event", "claim_daily"}, {"pid", nullptr}}));
}

TEST_F(Daily, AnErrorReplyLeavesTheBalanceAndUnlocksThePopup) {
    CommandServer server(folder);
    ASSERT_TRUE(server.ready());
    PlayerModel& player = *game->model().player;
    // A known balance of 150 makes a change caused by the error reply visible.
    player.updateCoins(150);
    server.answer(R"({"error":"already claimed today"})");
    auto daily = show();
    game->tap(*daily->claimBtn);
    // The alert marks the moment the error reply has been handled. Checking the balance earlier
    // would pass even if the reply changed it later.
    ASSERT_TRUE(waitReal(*game, [] { return PopupManager::containsPopup(Popups::ALERT.get()); }));
    EXPECT_EQ(player.coins, 150);
    EXPECT_FALSE(PopupManager::containsPopup(Popups::LOADING.get()));
    EXPECT_TRUE(shown(daily));
    // The claim must be open again after the error, and the popup, locked until a claim, can now
    // be closed by the player.
    EXPECT_FALSE(daily->claimed);
    EXPECT_TRUE(daily->get_allowClose());
    EXPECT_TRUE(daily->btn_x->visible());
    game->stage().advance(0.4);
    game->stage().savePng("daily_error_alert");
}

TEST_F(Daily, AdvertClaimGoesOutTwoSecondsAfterTheAdvertOncePerPopup) {
    CommandServer server(folder);
    ASSERT_TRUE(server.ready());
    PlayerModel& player = *game->model().player;
    // Set before the popup is shown, since the claim button is expected to carry this amount as
    // its label.
    player.pendingDailyCoins = 70;
    server.answer(R"({"coins":220})");
    auto daily = show();
    EXPECT_EQ(daily->claimBtn->coinsText->text(), "70");
    // Pressed three times before anything was watched: still one listener.
    for (int i = 0; i < 3; ++i) daily->onClaimWithRewardedVideo();
    // The advert notice is sent by hand, so no advert has to play. The loading overlay must come
    // at once, although the command itself waits two seconds.
    AdMobManager::s_adWatched.dispatch();
    EXPECT_TRUE(PopupManager::containsPopup(Popups::LOADING.get()));
    AdMobManager::s_adWatched.dispatch();  // a second notice: reported, not claimed again
    game->stage().advance(1.9);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // time for a request to arrive, were one sent
    EXPECT_EQ(server.count(), 0u);
    // Stage time since the first notice is now 1.9 + 0.3 = 2.2 s, just past the two-second delay,
    // so the command may go out.
    game->stage().advance(0.3);
    ASSERT_TRUE(waitReal(*game, [&] { return player.coins == 220; }));
    const auto commands = server.commands();
    // Three presses and two notices must still add up to one command.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0]["custom"], 20);
    // Both notices are reported as events, although only the first one led to a claim.
    const auto watched = events("adWatched");
    ASSERT_EQ(watched.size(), 2u);
    EXPECT_EQ(watched[0]["source"], "Daily Double");
    EXPECT_TRUE(game->logged("Ad watched give reward!"));
    game->stage().advance(1);
    EXPECT_FALSE(shown(daily));
    AdMobManager::s_adWatched.dispatch();  // a closed popup hears no more adverts
    EXPECT_EQ(events("adWatched").size(), 2u);
}

using Invite = ShellTest;

TEST_F(Invite, FiveFriendsClaimTheRewardOnceAndFourDoNot) {
    CommandServer server(folder);
    ASSERT_TRUE(server.ready());
    PlayerModel& player = *game->model().player;
    // The watcher is attached before anything can pay the reward, so that its count covers the
    // whole test.
    SignalWatcher rewardPaid(player.s_updateInviteReward);
    game->model().users->s_out_openInvite.dispatch();
    game->stage().advance(1.5);
    auto& invite = *Popups::INVITE;
    ASSERT_TRUE(PopupManager::containsPopup(&invite));
    game->stage().savePng("invite_free_coins");
    EXPECT_EQ(invite.titleText->text(), "FREE COINS!");
    EXPECT_EQ(invite.freeCoins->get_value(), 100);
    EXPECT_TRUE(invite.freeText->visible());
    EXPECT_FALSE(invite.inviteText->visible());

    server.answer(R"({"coins":300})");
    // Four friends are one short of the five needed: the invitation is reported as an event, but
    // no command may be sent.
    invite.onInviteResponse({{"to", {"a", "b", "c", "d"}}});
    // The condition never holds, so this simply runs frames for 0.3 s of wall time, long enough
    // for an unwanted request to show up in the count.
    waitReal(*game, [] { return false; }, 0.3);
    EXPECT_EQ(server.count(), 0u);
    auto invited = events("inviteFriends");
    ASSERT_EQ(invited.size(), 1u);
    EXPECT_EQ(invited[0]["invitees"], 4);

    invite.onInviteResponse({{"to", {"a", "b", "c", "d", "e"}}});
    ASSERT_TRUE(waitReal(*game, [&] { return player.coins == 300; }));
    EXPECT_EQ(server.commands().at(0)["event"], "invite_friends_reward");
    // The reward drops to 0 once it is paid, and the popup changes from its free-coins look to the
    // plain invite look.
    EXPECT_EQ(player.inviteFreeCoinsReward, 0);
    EXPECT_EQ(rewardPaid.count(), 1u);
    EXPECT_EQ(invite.titleText->text(), "INVITE");
    EXPECT_TRUE(invite.inviteText->visible());
    EXPECT_FALSE(invite.freeCoins->visible());
    game->stage().advance(0.5);
    game->stage().savePng("invite_after_reward");

    // Six friends would be enough, but the reward is already spent, so the command count stays at
    // 1 while a third event is reported.
    invite.onInviteResponse({{"to", {"a", "b", "c", "d", "e", "f"}}});
    waitReal(*game, [] { return false; }, 0.3);
    EXPECT_EQ(server.count(), 1u);
    EXPECT_EQ(events("inviteFriends").size(), 3u);

    // A response with an error code and no list of friends is logged and adds no event.
    invite.onInviteResponse({{"error_code", 4201}});
    EXPECT_TRUE(game->logged("[Facebook] Invite Error "));
    EXPECT_EQ(events("inviteFriends").size(), 3u);
}

TEST_F(Invite, AFailedRewardClaimKeepsTheRewardOpen) {
    CommandServer server(folder);
    ASSERT_TRUE(server.ready());
    PlayerModel& player = *game->model().player;
    const int before = player.coins;
    // The reply is valid JSON with a normal status, but its coins are null, which must be treated
    // as a failed claim and not as a balance of zero.
    server.answer(R"({"coins":null})");
    auto& invite = *Popups::INVITE;
    invite.onInviteResponse({{"to", {"a", "b", "c", "d", "e"}}});
    ASSERT_TRUE(waitReal(*game, [] { return PopupManager::containsPopup(Popups::ALERT.get()); }));
    EXPECT_EQ(player.coins, before);
    EXPECT_EQ(player.inviteFreeCoinsReward, 100);
    server.answer(R"({"coins":400})");
    invite.onInviteResponse({{"to", {"a", "b", "c", "d", "e"}}});
    ASSERT_TRUE(waitReal(*game, [&] { return player.coins == 400; }));
    // One command from the failed claim and one from the repeated claim.
    EXPECT_EQ(server.count(), 2u);
}
