// The offers as the lobby's one-time-offer handler queues them: the welcome offer's numbers, prices,
// countdown and "offerSeen", the days left of the new player's offer, what each purchase reports and
// which offer stays open, and the sale popup's width.
#include "ShellFixture.h"

#include "engine/model/ServerClock.h"
#include "engine/view/common/ImageButton.h"
#include "engine/view/common/PopupManager.h"
#include "engine/view/common/TimerTextField.h"
#include "game/model/Model.h"
#include "game/model/PlayerModel.h"
#include "game/model/ShopModel.h"
#include "game/view/lobby/Lobby.h"
#include "game/view/common/PopupButton.h"
#include "game/view/popups/PopupPurchaseConfirm.h"
#include "game/view/popups/PopupSale.h"
#include "game/view/popups/PopupSpecialOfferCoinsPowerups.h"
#include "game/view/popups/PopupSpecialOfferNewPlayer.h"
#include "game/view/popups/PopupWelcomeOffer.h"
#include "game/view/popups/Popups.h"
#include "game/view/popups/ShopProductBuyButton.h"
#include "game/view/popups/ShopProductNew.h"
#include "platform/text/TextField.h"

using Offers = ShellTest;

// The texts are read before this test shows the offer, so they must be filled in without waiting
// for a showing.
TEST_F(Offers, WelcomeOfferShowsItsBundlesAndReportsItselfEachTimeItIsSeen) {
    const auto& offer = *Popups::WELCOME_OFFER;
    EXPECT_EQ(offer.silverCoins->text(), "800");
    EXPECT_EQ(offer.silverHelpers->text(), "90");
    EXPECT_EQ(offer.silverExtra->text(), "8");
    EXPECT_EQ(offer.goldCoins->text(), "3000");
    EXPECT_EQ(offer.goldHelpers->text(), "120");
    EXPECT_EQ(offer.goldExtra->text(), "16");
    EXPECT_EQ(offer.silverBuyBtn->buyBtn->textField->text(), "2.99\nUSD");
    EXPECT_EQ(offer.goldBuyBtn->buyBtn->textField->text(), "9.99\nUSD");
    EXPECT_TRUE(offer.removeAdsBanner);
    // The buy button is a direct child of the offer, although it is reached through the
    // silverBuyBtn product.
    EXPECT_EQ(offer.silverBuyBtn->buyBtn->parent(), &offer);

    // The server clock never started: 24 hours left, and nothing counts them down.
    EXPECT_EQ(offer.timer->text(), "24:00:00");
    // A running countdown would read 23:59:57 after these three seconds.
    game->stage().advance(3);
    EXPECT_EQ(offer.timer->text(), "24:00:00");

    Lobby& lobby = *Lobby::instance;
    // Set once for both showings: seeing the offer does not use it up, which is why two
    // "offerSeen" events are expected below.
    lobby.welcomeOfferAvailable = true;
    for (int showing = 0; showing < 2; ++showing) {
        lobby.onOneTimeOfferClick();
        game->stage().advance(1.5);
        ASSERT_TRUE(PopupManager::containsPopup(&offer));
        if (showing == 0) game->stage().savePng("offer_welcome");
        Popups::WELCOME_OFFER->onClose();
        // The exit needs time to finish, so that the next click opens the offer anew instead of
        // meeting it on its way out.
        game->stage().advance(0.6);
    }
    const auto seen = events("offerSeen");
    ASSERT_EQ(seen.size(), 2u);
    // The report keeps the price in hundredths: 299 is the 2.99 on the button, and the number in
    // brackets is the silver coin amount, 800.
    EXPECT_EQ(seen[0]["silver"], "25: 299 (800)");
    EXPECT_EQ(seen[0]["gold"], "26: 999 (3000)");
    EXPECT_EQ(seen[0]["fromHours"], 0);
    EXPECT_EQ(seen[0]["toHours"], 0);
}

TEST(OfferCountdown, ShowsHoursUpToTenDaysThenDays) {
    // The second argument is the limit in days. 30 hours are 1.25 days, well under 10, and stay in
    // hours; 12 days are over the limit and lose the hours.
    EXPECT_EQ(TimerTextField::format(30 * 3600, 10, false), "30:00:00");
    EXPECT_EQ(TimerTextField::format(12 * 86400, 10, false), "12 DAYS");
}

TEST(NewPlayerOffer, DaysLeftNeverGoBelowNothing) {
    // The text shows 6 minus the days since joining, held at 0: day 5 leaves 1, and day 7 would
    // give -1 but still reads 0. The singular DAY goes with 0 as well as with 1.
    const struct {
        int daysSinceJoin;
        const char* text;
    } cases[] = {{0, "#6#\nDAYS\nLEFT"}, {5, "#1#\nDAY\nLEFT"}, {6, "#0#\nDAY\nLEFT"}, {7, "#0#\nDAY\nLEFT"},
                 {400, "#0#\nDAY\nLEFT"}};
    for (const auto& c : cases) {
        EXPECT_EQ(PopupSpecialOfferNewPlayer::daysLeftText(c.daysSinceJoin), c.text) << c.daysSinceJoin;
    }
}

TEST_F(Offers, WelcomePurchaseClosesTheOfferAndASpecialOfferStaysOpen) {
    Lobby& lobby = *Lobby::instance;
    PlayerModel& player = *game->model().player;
    // Shown by hand, so that its disappearance after the purchase can be checked.
    lobby.oneTimeOffer->setVisible(true);
    lobby.welcomeOfferAvailable = true;
    lobby.specialOfferNewPlayerAvailable = true;
    // One click queues both available offers; they appear one after the other, the welcome offer
    // first.
    lobby.onOneTimeOfferClick();
    game->stage().advance(1.5);
    ASSERT_TRUE(PopupManager::containsPopup(Popups::WELCOME_OFFER.get()));
    EXPECT_FALSE(PopupManager::containsPopup(Popups::SPECIAL_OFFER_NEW.get()));  // queued behind it

    const int before = player.coins;
    game->tap(*Popups::WELCOME_OFFER->silverBuyBtn->buyBtn);
    game->stage().advance(0.6);
    EXPECT_EQ(player.coins, before + 800);
    EXPECT_TRUE(PopupManager::containsPopup(Popups::PURCHASE_CONFIRM.get()));
    EXPECT_FALSE(PopupManager::containsPopup(Popups::WELCOME_OFFER.get()));
    EXPECT_FALSE(lobby.oneTimeOffer->visible());
    // Not const, because the list is fetched again after the second purchase. It holds every
    // purchase so far, so its size goes from 1 to 2 and the new entry is at index 1.
    auto bought = events("purchaseComplete");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["purchaseSource"], "Welcome Offer");

    // Closing the confirmation brings in the new player's offer, which stays after its purchase.
    Popups::PURCHASE_CONFIRM->onClose();
    game->stage().advance(1.5);
    auto& special = *Popups::SPECIAL_OFFER_NEW;
    ASSERT_TRUE(PopupManager::containsPopup(&special));
    game->stage().savePng("offer_new_player");
    EXPECT_EQ(special.amountText->text(), "+2000");
    EXPECT_EQ(special.buyBtn->buyBtn->textField->text(), "3.99\nUSD");
    // Six days left is the text for a player who joined 0 days ago, the first case in the table
    // above.
    EXPECT_EQ(special.daysLeft->text(), "#6#\nDAYS\nLEFT");
    game->tap(*special.buyBtn->buyBtn);
    game->stage().advance(0.6);
    bought = events("purchaseComplete");
    ASSERT_EQ(bought.size(), 2u);
    EXPECT_EQ(bought[1]["purchaseSource"], "Special Offer");
    // The confirmation is closed before the last check, so what is found afterwards is the offer
    // itself, still open after its purchase.
    Popups::PURCHASE_CONFIRM->onClose();
    game->stage().advance(0.6);
    EXPECT_TRUE(PopupManager::containsPopup(&special));
}

TEST_F(Offers, CoinsAndHelpersOfferSellsProductSix) {
    const auto& offer = *Popups::SPECIAL_OFFER;
    const auto product = game->model().shop->getProduct(PopupSpecialOfferCoinsPowerups::PRODUCT);
    ASSERT_TRUE(product);
    // The pointers are compared, so the button must hold the shop's own product object, not an
    // equal copy.
    EXPECT_EQ(offer.buyBtn->product, product);
    // Cuts the price off and compares only what follows it: "4.99\nUSD" would become "\nUSD". A
    // label without a line break would make substr throw, which fails the test as well.
    EXPECT_EQ(offer.buyBtn->buyBtn->textField->text().substr(offer.buyBtn->buyBtn->textField->text().find('\n')),
              "\nUSD");
    EXPECT_DOUBLE_EQ(offer.popScaleAmount, 1.6);
}

TEST_F(Offers, SaleIsAsWideAsItsTilesAndMarksTheOfferShown) {
    ShopModel& shop = *game->model().shop;
    auto one = std::make_shared<PopupSale>(shop.products[0]);
    EXPECT_EQ(one->popupWidth, 320);
    EXPECT_EQ(one->tiles.size(), 1u);
    auto two = std::make_shared<PopupSale>(shop.products[0], shop.products[1]);
    // The second tile adds 124 to the width of 320 rather than doubling it.
    EXPECT_EQ(two->popupWidth, 444);
    ASSERT_EQ(two->tiles.size(), 2u);
    EXPECT_DOUBLE_EQ(two->tiles[1]->x(), 300);

    // The handler takes its sale from this field, so putting one in is enough for the click to
    // show it.
    Lobby::instance->salePopup = one;
    Lobby::instance->onOneTimeOfferClick();
    game->stage().advance(1.5);
    EXPECT_TRUE(game->model().player->megaOfferShown);
    game->stage().savePng("offer_sale");
    game->tap(*one->tiles[0]->buyBtn);
    game->stage().advance(0.6);
    const auto bought = events("purchaseComplete");
    ASSERT_EQ(bought.size(), 1u);
    EXPECT_EQ(bought[0]["purchaseSource"], "Mega Offer");
    EXPECT_TRUE(PopupManager::containsPopup(one.get()));
    // The sale was put into the lobby by hand, so it is taken out again; the local pointer keeps
    // the popup alive until the test ends.
    Lobby::instance->salePopup.reset();
}
