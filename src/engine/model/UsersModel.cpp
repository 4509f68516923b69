/*
 * Keeps the friend lists and the selection made on them. Each main list shares its items with a
 * filtered companion, so a selected flag set through one is seen in both, while redraw notices go
 * out per list. A choice arrives through s_selectFriend, is checked against maxSelectionAllowed,
 * redraws the friend in the lists concerned and ends in reportUpdate. getFriendsList later gathers
 * the selected ids and clears those flags.
 */
#include "engine/model/UsersModel.h"

#include "platform/support/Log.h"

#include <algorithm>

UsersModel* UsersModel::instance = nullptr;

UsersModel::UsersModel() {
    FBFriendsFiltered.viewOf(FBFriends);
    BTFriendsFiltered.viewOf(BTFriends);
    OnlineFriendsFiltered.viewOf(OnlineFriends);
    BlockedFiltered.viewOf(Blocked);
    InvitableFriendsFiltered.viewOf(InvitableFriends);
    s_selectFriend.add(this, &UsersModel::onSelectFriend);
    instance = this;
}

UsersModel::~UsersModel() {
    // A model destroyed after a newer one was made must leave the newer one's pointer in place.
    if (instance == this) instance = nullptr;
}

// Has to pair up with filteredListByType for every type, because the selection methods count in
// this list and change friends through the other. A type without its own case falls back to
// FBFriends.
UserList& UsersModel::listByType(int type) {
    switch (type) {
        case FRIENDS_BUDDIES:
        case FRIENDS_BUDDIES_INBOX: return BTFriends;
        case FRIENDS_ONLINE: return OnlineFriends;
        case FRIENDS_BLOCKED: return Blocked;
        case FRIENDS_INVITABLE: return InvitableFriends;
        default: return FBFriends;
    }
}

UserList& UsersModel::filteredListByType(int type) {
    switch (type) {
        case FRIENDS_BUDDIES:
        case FRIENDS_BUDDIES_INBOX: return BTFriendsFiltered;
        case FRIENDS_ONLINE: return OnlineFriendsFiltered;
        case FRIENDS_BLOCKED: return BlockedFiltered;
        case FRIENDS_INVITABLE: return InvitableFriendsFiltered;
        default: return FBFriendsFiltered;
    }
}

void UsersModel::reportUpdate(int type) {
    // The type is set only while the signal runs, so listeners must read it during the dispatch;
    // afterwards it is -1 again.
    updatedListType = type;
    s_updateSelectFriends.dispatch();
    updatedListType = -1;
}

void UsersModel::onSelectFriend(int type, int index) {
    UserList& filtered = filteredListByType(type);
    // The null test comes last because getItemAt throws for an index outside the list.
    if (index < 0 || static_cast<std::size_t>(index) >= filtered.length() || !filtered.getItemAt(index)) {
        pf::log("[Error] Friend " + std::to_string(index) + " of list " + std::to_string(type) +
                " does not exist");
        return;
    }
    UserData* user = filtered.getItemAt(index).get();
    UserList& main = listByType(type);
    const int limit = maxSelectionAllowed;
    // The limit stops only new selections; deselecting passes even when the list is full. With a
    // limit of 50 and 50 selected, choosing another friend changes nothing and reports no update.
    if (!user->selected && static_cast<int>(main.countSelected()) >= limit) return;

    user->selected = !user->selected;
    // Counted again after the toggle, so taking the last free place sets the flag and giving one
    // up clears it.
    selectionLimitReached = static_cast<int>(main.countSelected()) >= limit;
    filtered.updateItemAt(static_cast<std::size_t>(index));
    // One friend object can be in several lists and carries its flag with it, so the other lists'
    // views need a redraw too. updateItem does nothing where the friend is absent.
    if (type == FRIENDS_ONLINE) {
        FBFriendsFiltered.updateItem(user);
        BTFriendsFiltered.updateItem(user);
    } else if (type != FRIENDS_INVITABLE) {
        OnlineFriendsFiltered.updateItem(user);
    }
    reportUpdate(type);
}

void UsersModel::selectAll(int type, bool deselect) {
    UserList& filtered = filteredListByType(type);
    UserList& main = listByType(type);
    // The number of places still free: with a limit of 50 and 47 selected, the loop picks three
    // more friends and stops. Friends already selected use up none of it, and deselecting ignores
    // it.
    int allowance = maxSelectionAllowed - static_cast<int>(main.countSelected());

    for (std::size_t i = 0; i < filtered.length(); ++i) {
        UserData* user = filtered.getItemAt(i).get();
        if (!user) continue;
        if (deselect) {
            if (user->selected) {
                user->selected = false;
                filtered.updateItemAt(i);
            }
        } else {
            if (allowance <= 0) break;
            if (!user->selected) {
                user->selected = true;
                --allowance;
                filtered.updateItemAt(i);
            }
        }
    }
    selectionLimitReached = static_cast<int>(main.countSelected()) >= maxSelectionAllowed;
    // Many flags may have changed at once, so the related lists are redrawn whole instead of
    // searching them for each friend.
    auto redrawAll = [](UserList& list) {
        for (std::size_t i = 0; i < list.length(); ++i) list.updateItemAt(i);
    };
    if (type == FRIENDS_ONLINE) {
        redrawAll(FBFriendsFiltered);
        redrawAll(BTFriendsFiltered);
    } else {
        redrawAll(OnlineFriendsFiltered);
    }
    reportUpdate(type);
}

bool UsersModel::isAllSelected(int type) {
    // A full selection counts as all selected even when the list holds more friends than the
    // limit. Below the limit every entry must be selected; an empty list passes and a null entry
    // does not.
    if (static_cast<int>(listByType(type).countSelected()) == maxSelectionAllowed) return true;
    const UserList& filtered = filteredListByType(type);
    return std::all_of(filtered.items().begin(), filtered.items().end(),
                       [](const UserList::Item& u) { return u && u->selected; });
}

int UsersModel::totalSelectedInList(const UserList& list) { return static_cast<int>(list.countSelected()); }

int UsersModel::totalSelected() const {
    return totalSelectedInList(FBFriendsFiltered) + totalSelectedInList(BTFriendsFiltered) +
           totalSelectedInList(InvitableFriendsFiltered);
}

int UsersModel::totalSelectedWithoutFilter() const {
    return totalSelectedInList(FBFriends) + totalSelectedInList(BTFriends) + totalSelectedInList(InvitableFriends);
}

std::vector<std::string> UsersModel::getFriendsList(int invitationType, const std::string& itemId, UserList& list) {
    savedSendType = invitationType;
    savedItemIdentifier = itemId;
    selectedFriendIDS.clear();
    for (const auto& user : list.items()) {
        if (!user || !user->selected) continue;
        // Flags are cleared while the ids are collected, so a second call straight afterwards
        // returns an empty list. Entries that share an id add it once, in list order.
        user->selected = false;
        if (std::find(selectedFriendIDS.begin(), selectedFriendIDS.end(), user->id) == selectedFriendIDS.end())
            selectedFriendIDS.push_back(user->id);
    }
    return selectedFriendIDS;
}

// The first match wins, with FBFriends searched before BTFriends. The returned pointer is borrowed
// and stays valid only while something still owns the friend.
UserData* UsersModel::getUserByID(const std::string& userID, bool includeInvitableFriends) const {
    auto find = [&](const UserList& list) -> UserData* {
        for (const auto& u : list.items())
            if (u && u->id == userID) return u.get();
        return nullptr;
    };
    if (UserData* u = find(FBFriends)) return u;
    if (UserData* u = find(BTFriends)) return u;
    if (includeInvitableFriends) return find(InvitableFriends);
    return nullptr;
}

// A main list and its companion share items but not signals, so each must be told separately.
void UsersModel::updateUser(const UserData* user) {
    BTFriends.updateItem(user);
    BTFriendsFiltered.updateItem(user);
    FBFriends.updateItem(user);
    FBFriendsFiltered.updateItem(user);
}

void UsersModel::addInvitableFriend(UserList::Item user) { InvitableFriends.addItem(std::move(user)); }

void UsersModel::inviteSingleFriend() { sendTarget = "1 friend!"; }
