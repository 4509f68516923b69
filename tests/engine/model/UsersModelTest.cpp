/*
 * Checks friend selection, list filling and lookup by id in UsersModel. Each test builds its own
 * model, fills its lists directly, then toggles one friend or a whole list and reads back the
 * selected flags, totals and signals. Lists hold shared pointers to UserData, so one friend can
 * stand in several lists and a flag set through one shows in the others. The tests turn on a limit
 * of 50 selected friends.
 */
#include "engine/model/UsersModel.h"

#include "support/SignalWatcher.h"

#include <gtest/gtest.h>

namespace {

// Adds n friends "p0", "p1", ... of one kind, the first `selected` of them selected.
void addFriends(UserList& list, int n, int selected = 0, const std::string& prefix = "p") {
    // Ids restart at 0 on every call, so lists filled with the same prefix hold different objects
    // with equal ids; a lookup by id needs distinct prefixes.
    for (int i = 0; i < n; ++i) {
        auto u = std::make_shared<UserData>();
        u->id = prefix + std::to_string(i);
        u->selected = i < selected;
        list.addItem(u);
    }
}

}  // namespace

TEST(UserData, NamesKeepEightCharactersUpperCased) {
    UserData u;
    EXPECT_EQ(u.set_name("Maximiliana"), "MAXIMILI");
    EXPECT_EQ(u.get_lastname(), "");
    EXPECT_EQ(u.set_lastname("o'neil"), "O'NEIL");
    // A letter beyond ASCII counts as one character and is never cut in half.
    EXPECT_EQ(u.set_name("Zo\xC3\xABlleeeeeee"), "ZO\xC3\xABLLEEE");
}

TEST(UsersModel, SelectingStopsAtTheLimitAndReportsTheKind) {
    UsersModel m;
    addFriends(m.FBFriends, 52, 50);
    // -2 is neither a list kind nor the idle value -1, so finding it unchanged shows that the
    // listener did not run.
    int reportedKind = -2;
    // The kind has to be read inside the listener, because updatedListType is back at -1 once
    // onSelectFriend returns.
    auto slot = m.s_updateSelectFriends.add([&](std::optional<int>) { reportedKind = m.updatedListType; });

    m.s_selectFriend.dispatch(UsersModel::FRIENDS_FACEBOOK, 51);  // unselected, limit reached
    EXPECT_FALSE(m.FBFriends.getItemAt(51)->selected);
    EXPECT_EQ(reportedKind, -2);

    m.onSelectFriend(UsersModel::FRIENDS_FACEBOOK, 3);  // selected: clears it
    EXPECT_FALSE(m.FBFriends.getItemAt(3)->selected);
    EXPECT_FALSE(m.selectionLimitReached);
    EXPECT_EQ(reportedKind, UsersModel::FRIENDS_FACEBOOK);
    EXPECT_EQ(m.updatedListType, -1);

    // Clearing friend 3 left 49 selected, so friend 51 fits and brings the total back to 50.
    // isAllSelected then holds although friends 3 and 50 are unselected.
    m.onSelectFriend(UsersModel::FRIENDS_FACEBOOK, 51);
    EXPECT_TRUE(m.FBFriends.getItemAt(51)->selected);
    EXPECT_TRUE(m.selectionLimitReached);
    EXPECT_TRUE(m.isAllSelected(UsersModel::FRIENDS_FACEBOOK));

    // A friend that does not exist is logged and changes nothing.
    m.onSelectFriend(UsersModel::FRIENDS_BLOCKED, 0);
    m.onSelectFriend(UsersModel::FRIENDS_FACEBOOK, -1);
    EXPECT_EQ(m.totalSelected(), 50);
    slot->dispose();
}

TEST(UsersModel, SelectAllFillsOnlyUpToTheLimit) {
    UsersModel m;
    addFriends(m.BTFriends, 58, 48);
    // With 48 already selected there is room for two more: 48 and 49 are taken, 50 is not.
    m.selectAll(UsersModel::FRIENDS_BUDDIES_INBOX);
    EXPECT_TRUE(m.BTFriends.getItemAt(48)->selected);
    EXPECT_TRUE(m.BTFriends.getItemAt(49)->selected);
    EXPECT_FALSE(m.BTFriends.getItemAt(50)->selected);
    EXPECT_EQ(m.totalSelectedInList(m.BTFriends), 50);
    EXPECT_TRUE(m.selectionLimitReached);

    // Passing true clears the selection instead, and with it the limit flag.
    m.selectAll(UsersModel::FRIENDS_BUDDIES, true);
    EXPECT_EQ(m.totalSelectedWithoutFilter(), 0);
    EXPECT_FALSE(m.selectionLimitReached);
}

TEST(UsersModel, OnlineSelectionRedrawsTheFriendInTheOtherLists) {
    UsersModel m;
    auto shared = std::make_shared<UserData>();
    shared->id = "s";
    addFriends(m.FBFriends, 2);
    m.FBFriends.addItem(shared);
    m.OnlineFriends.addItem(shared);
    SignalWatcher fbRedraw(m.FBFriendsFiltered.s_itemUpdated);
    SignalWatcher onlineRedraw(m.OnlineFriendsFiltered.s_itemUpdated);

    m.onSelectFriend(UsersModel::FRIENDS_ONLINE, 0);
    ASSERT_EQ(fbRedraw.count(), 1u);
    // The signal carries the friend's index in the list being redrawn: 2 here, although it was
    // selected at index 0 of the online list.
    EXPECT_EQ(fbRedraw.lastValue(), 2);
    EXPECT_EQ(onlineRedraw.count(), 1u);
    EXPECT_TRUE(m.FBFriendsFiltered.getItemAt(2)->selected);
}

TEST(UsersModel, FriendsListTakesEachSelectedIdOnce) {
    UsersModel m;
    addFriends(m.InvitableFriends, 4, 3);
    m.addInvitableFriend(m.InvitableFriends.getItemAt(0));  // the same friend twice
    const auto ids = m.getFriendsList(2, "gift", m.InvitableFriends);
    // p0 is listed twice but returned once. The call also stores the send type and item, and
    // clears the selection.
    EXPECT_EQ(ids, (std::vector<std::string>{"p0", "p1", "p2"}));
    EXPECT_EQ(m.savedSendType, 2);
    EXPECT_EQ(m.savedItemIdentifier, "gift");
    EXPECT_EQ(m.totalSelectedInList(m.InvitableFriends), 0);
}

TEST(UsersModel, LookupByIdSearchesFacebookBuddiesThenInvitable) {
    UsersModel m;
    addFriends(m.BTFriends, 1, 0, "b");
    addFriends(m.InvitableFriends, 1, 0, "i");
    EXPECT_EQ(m.getUserByID("b0"), m.BTFriends.getItemAt(0).get());
    EXPECT_EQ(m.getUserByID("i0"), m.InvitableFriends.getItemAt(0).get());
    // Passing false leaves the invitable list out of the search.
    EXPECT_EQ(m.getUserByID("i0", false), nullptr);
    EXPECT_EQ(m.getUserByID("none"), nullptr);
    EXPECT_EQ(UsersModel::instance, &m);
}
