/*
 * Finds, counts and announces friends in an item vector that several lists may share. Friends are
 * matched by address and not by id, and a redraw notice reaches only the views of the list it was
 * called on.
 */
#include "engine/model/UserList.h"

int UserList::getItemIndex(const UserData* user) const {
    for (std::size_t i = 0; i < items_->size(); ++i)
        if ((*items_)[i].get() == user) return static_cast<int>(i);
    return -1;
}

void UserList::updateItemAt(std::size_t index) {
    if (index < items_->size()) s_itemUpdated.dispatch(static_cast<int>(index));
}

void UserList::updateItem(const UserData* user) {
    const int index = getItemIndex(user);
    if (index >= 0) updateItemAt(static_cast<std::size_t>(index));
}

std::size_t UserList::countSelected() const {
    std::size_t n = 0;
    for (const auto& u : *items_)
        if (u && u->selected) ++n;
    return n;
}
