// The helper shop as the root view opens it: the three packs, buying online through "buy_helpers"
// (a valid reply, an error reply, a reply that never comes), buying offline, too few coins, free mode,
// and the helper pictures that never spend a helper.
#include "CommandServer.h"
#include "ShellFixture.h"

#include "game/view/popups/CoinCommand.h"

#include "engine/view/common/PopupManager.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/ShopModel.h"
#include "game/view/common/PowerupBuyButton.h"
#include "game/view/popups/Loading.h"
#include "game/view/popups/PopupAlert.h"
#include "game/view/popups/PopupHelpersShop.h"
#include "game/view/popups/PopupShopNew.h"
#include "game/view/popups/Popups.h"
#include "game/view/popups/PowerupPack.h"
#include "game/view/popups/ShopProductNew.h"
#include "engine/view/common/ImageButton.h"
#include "platform/display/Image.h"
#include "platform/text/TextField.h"

namespace {

// Sets whether the build talks to the game server for one test.
struct Online {
    // The member is initialised before the body runs, so it holds the earlier setting and not the
    // new one.
    explicit Online(bool on) : was(Model::connectToServer) { Model::connectToServer = on; }
    ~Online() { Model::connectToServer = was; }
    bool was;
};

// Opens the helper shop before each test and gives short names to the packs and to the popups that
// may follow a purchase.
class HelperShop : public ShellTest {
protected:
    // The base set-up comes first because it creates the game. The shop is then opened by its
    // signal and given 1.5 s to settle. If it is not up, the failed ASSERT keeps the test body
    // from running.
    void SetUp() override {
        ShellTest::SetUp();
        player = game->model().player.get();
        game->model().shop->s_show_helpers_shop.dispatch();
        game->stage().advance(1.5);
        ASSERT_TRUE(PopupManager::containsPopup(Popups::HELPERS_SHOP.get()));
    }
    // Uses at(), so a missing pack throws instead of reading past the end.
    PowerupPack& pack(size_t i) { return *Popups::HELPERS_SHOP->packs.at(i); }
    PowerupPack& magnets() { return pack(0); }
    // This is the coin shop, which opens when coins run short, not the helper shop that the
    // fixture has opened.
    bool shopShown() const { return PopupManager::containsPopup(Popups::SHOP.get()); }
    bool alertShown() const { return PopupManager::containsPopup(Popups::ALERT.get()); }
    bool waiting() const { return PopupManager::containsPopup(Popups::LOADING.get()); }

    // Not owned here: the model holds the player, so the pointer is good only as long as the game
    // is.
    PlayerModel* player = nullptr;
};

}  // namespace

TEST_F(HelperShop, ShowsThreePacksAndTheHelperProduct) {
    game->stage().savePng("helper_shop");
    const auto& shop = *Popups::HELPERS_SHOP;
    ASSERT_EQ(shop.packs.size(), 3u);
    // The helper ids have a gap, so the player's count is looked up by id and not by the pack's
    // position.
    const int ids[] = {1, 2, 4};
    const char* labels[] = {"BUY 6", "BUY 4", "BUY 4"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shop.packs[i]->powerupId, ids[i]);
        EXPECT_EQ(shop.packs[i]->buyBtn->buyAmountText->text(), labels[i]);
        EXPECT_EQ(shop.packs[i]->buyBtn->coinsText->text(), "20");
        EXPECT_EQ(shop.packs[i]->countText->text(), std::to_string(player->powerupCount(ids[i])));
    }
    EXPECT_EQ(shop.product->product->id, 29);
    EXPECT_EQ(shop.product->productPurchaseSource, "Helper Shop");
    EXPECT_DOUBLE_EQ(shop.popScaleAmount, 1.7);
}

TEST_F(HelperShop, OnlinePurchaseTakesTheServersBalanceAndGrantsThePack) {
    CommandServer server(folder);
    ASSERT_TRUE(server.ready());
    // 25 coins cover the price of 20. Spending them locally would leave 5, so a balance of 980 can
    // only come from the reply.
    player->updateCoins(25);
    const int magnetsBefore = player->powerupCount(1);
    server.answer(R"({"coins":980})");
    game->tap(*magnets().buyBtn);
    ASSERT_TRUE(waitReal(*game, [&] { return player->coins == 980; }));
    EXPECT_FALSE(waiting());
    // The reply carries only coins, so the six magnets are added by the game itself when a valid
    // reply arrives.
    EXPECT_EQ(player->powerupCount(1), magnetsBefore + 6);
    EXPECT_EQ(magnets().countText->text(), std::to_string(magnetsBefore + 6));
    const auto commands = server.commands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0]["event"], "buy_helpers");
    EXPECT_EQ(commands[0]["id"], 1);
    EXPECT_EQ(commands[0]["price"], 20);
    EXPECT_EQ(commands[0]["amount"], 6);
    EXPECT_TRUE(commands[0]["pid"].is_null());

    // The glow makes four whole turns from rest at every purchase.
    game->stage().advance(2);
    EXPECT_NEAR(magnets().puRotator->rotation(), 0, 1e-6);
    EXPECT_DOUBLE_EQ(magnets().puRotator->alpha(), 0);
}

TEST_F(HelperShop, AnErrorOrNoReplyGrantsNothingAndTellsThePlayer) {
    CommandServer server(folder);
    ASSERT_TRUE(server.ready());
    player->updateCoins(25);
    const int magnetsBefore = player->powerupCount(1);

    // The cases run one after another in the same open shop, each setting the server's behaviour
    // just before its tap. Each must therefore clear its alert and leave balance and helpers as
    // they were.
    const struct {
        const char* what;
        std::function<void()> set;
    } cases[] = {{"error body", [&] { server.answer(R"({"error":"not enough coins"})"); }},
                 {"coins not a number", [&] { server.answer(R"({"coins":"lots"})"); }},
                 {"failing status", [&] { server.fail(); }},
                 {"no reply", [&] { server.silent(); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool silent = std::string(c.what) == "no reply";
        c.set();
        // The server keeps every command it has received, so each case counts from here.
        const size_t sent = server.count();
        game->tap(*magnets().buyBtn);
        if (silent) {
            // The overlay stays up while the client waits, and goes with its time-out.
            ASSERT_TRUE(waitReal(*game, [&] { return waiting(); }));
            // Half a second is well within the client's shortened time-out of 1.5 s, so the
            // overlay must still be up and no alert shown.
            waitReal(*game, [] { return false; }, 0.5);
            EXPECT_TRUE(waiting());
            EXPECT_FALSE(alertShown());
        }
        ASSERT_TRUE(waitReal(*game, [&] { return alertShown(); }));
        game->stage().advance(0.4);
        if (silent) game->stage().savePng("helper_shop_no_reply_alert");
        EXPECT_FALSE(waiting());
        // All four failures show the same general text, so the server's own error message does not
        // reach the player.
        EXPECT_EQ(Popups::ALERT->text->text(), CoinCommand::FAILED_TEXT);
        // Exactly one more command: a failed purchase is not sent again by itself.
        EXPECT_EQ(server.count(), sent + 1);
        EXPECT_EQ(player->coins, 25);
        EXPECT_EQ(player->powerupCount(1), magnetsBefore);
        Popups::ALERT->onClose();
        // Lets the alert finish closing, so that the next case's tap reaches the buy button.
        game->stage().advance(0.5);
    }
}

TEST_F(HelperShop, TooFewCoinsOnlineOpensTheCoinShopWithoutACommand) {
    CommandServer server(folder);
    ASSERT_TRUE(server.ready());
    // One coin below the price of 20, the highest balance that must still be refused.
    player->updateCoins(19);
    game->tap(*magnets().buyBtn);
    game->stage().advance(0.5);
    EXPECT_TRUE(shopShown());
    EXPECT_FALSE(waiting());
    // Leaves wall time for a request to arrive, so that a count of zero means none was sent.
    waitReal(*game, [] { return false; }, 0.2);
    EXPECT_EQ(server.count(), 0u);
}

TEST_F(HelperShop, OfflinePurchaseSpendsTheCoinsThenOpensTheShopWhenShort) {
    Online offline(false);
    player->updateCoins(25);
    const int magnetsBefore = player->powerupCount(1);
    game->tap(*magnets().buyBtn);
    game->stage().advance(0.5);
    // 25 - 20 = 5, taken locally as there is no server to ask. The second tap then finds 5 coins,
    // too few for the price, so it changes nothing and opens the coin shop.
    EXPECT_EQ(player->coins, 5);
    EXPECT_EQ(player->powerupCount(1), magnetsBefore + 6);
    EXPECT_FALSE(shopShown());

    game->tap(*magnets().buyBtn);
    game->stage().advance(0.5);
    EXPECT_EQ(player->coins, 5);
    EXPECT_EQ(player->powerupCount(1), magnetsBefore + 6);
    EXPECT_TRUE(shopShown());
}

TEST_F(HelperShop, FreeModeTurnsEveryButtonIntoAnInertAllFree) {
    Online offline(false);
    // One coin above the limit, so the balance is certain to count as free mode.
    player->updateCoins(PlayerModel::FREE_MODE_COIN_AMOUNT + 1);
    player->grantPowerup(2, 0);  // any helper notice refreshes the packs
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(pack(i).buyBtn->buyAmountText->text(), "ALL");
        EXPECT_EQ(pack(i).buyBtn->coinsText->text(), "FREE");
        EXPECT_FALSE(pack(i).buyBtn->icon->visible());
    }
    const int magnetsBefore = player->powerupCount(1);
    // A tap in free mode must neither take coins nor hand out magnets.
    game->tap(*magnets().buyBtn);
    game->stage().advance(0.5);
    EXPECT_EQ(player->coins, PlayerModel::FREE_MODE_COIN_AMOUNT + 1);
    EXPECT_EQ(player->powerupCount(1), magnetsBefore);
    // It stays so after the balance drops again.
    player->updateCoins(100);
    // Granting zero helpers changes no count but makes the packs refresh; without it the label
    // might simply be out of date.
    player->grantPowerup(2, 0);
    EXPECT_EQ(magnets().buyBtn->coinsText->text(), "FREE");
}

TEST_F(HelperShop, TheHelperPictureNeverSpendsAHelper) {
    const int magnetsBefore = player->powerupCount(1);
    ASSERT_TRUE(magnets().powerup);
    EXPECT_FALSE(magnets().powerup->touchable());
    // The picture takes no touches, so its click signal is sent directly, with the id of the
    // helper being counted, to show that nothing spends one in reply.
    magnets().powerup->s_clickId.dispatch(1);
    EXPECT_EQ(player->powerupCount(1), magnetsBefore);
}
