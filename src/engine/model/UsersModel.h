#pragma once
// The player's friends in lists by kind, the friend-picker's selection with its limit, and the two
// notices of the invite flow. The model root creates one (its `users`) and keeps it for the run; the
// last one constructed is reachable as UsersModel::instance.
#include "engine/model/UserList.h"
#include "signals/Signal0.h"
#include "signals/Signal1_o.h"
#include "signals/Signal2.h"

#include <string>
#include <vector>

class UsersModel {
public:
    static constexpr int FRIENDS_FACEBOOK = 0;
    static constexpr int FRIENDS_BUDDIES = 1;
    static constexpr int FRIENDS_ONLINE = 2;
    static constexpr int FRIENDS_BUDDIES_INBOX = 3;
    static constexpr int FRIENDS_BLOCKED = 4;
    static constexpr int FRIENDS_INVITABLE = 5;

    static UsersModel* instance;

    UsersModel();
    ~UsersModel();
    UsersModel(const UsersModel&) = delete;
    UsersModel& operator=(const UsersModel&) = delete;

    UserList FBFriends, BTFriends, OnlineFriends, Blocked, InvitableFriends;
    UserList FBFriendsFiltered, BTFriendsFiltered, OnlineFriendsFiltered, BlockedFiltered, InvitableFriendsFiltered;

    int maxSelectionAllowed = 50;
    bool selectionLimitReached = false;
    int updatedListType = -1;
    std::vector<std::string> selectedFriendIDS;
    int savedSendType = 0;
    std::string savedItemIdentifier;
    std::string sendTarget;

    Signal0 s_out_openInvite;
    Signal0 s_out_inviteComplete;
    Signal2<int, int> s_selectFriend;
    Signal1_o<int> s_updateSelectFriends;

    // Toggles the friend at index of the kind's filtered list, unless that would pass the limit.
    void onSelectFriend(int type, int index);
    // Selects the kind's filtered friends in order up to the limit, or clears them all.
    void selectAll(int type, bool deselect = false);
    bool isAllSelected(int type);
    static int totalSelectedInList(const UserList& list);
    int totalSelected() const;
    int totalSelectedWithoutFilter() const;
    // Remembers the request, clears the selection of every selected friend of list and returns
    // their ids, each once, in list order.
    std::vector<std::string> getFriendsList(int invitationType, const std::string& itemId, UserList& list);
    UserData* getUserByID(const std::string& userID, bool includeInvitableFriends = true) const;
    void updateUser(const UserData* user);
    void addInvitableFriend(UserList::Item user);
    // Sets the invite target to a single friend.
    void inviteSingleFriend();

    UserList& listByType(int type);
    UserList& filteredListByType(int type);

private:
    void reportUpdate(int type);
};
