#pragma once
// An observable list of friends for the friend-picker's list views. A filtered companion made with
// filteredView() shows the same items as its source but tells its own views when an item must be
// redrawn. The friends model owns the lists; the friends themselves are shared between them.
#include "engine/model/UserData.h"
#include "signals/Signal1.h"

#include <cstddef>
#include <memory>
#include <vector>

class UserList {
public:
    using Item = std::shared_ptr<UserData>;

    UserList() : items_(std::make_shared<std::vector<Item>>()) {}
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    // Sets this list up to show the items of source (both then see every later change of the items).
    void viewOf(const UserList& source) { items_ = source.items_; }

    std::size_t length() const { return items_->size(); }
    const Item& getItemAt(std::size_t index) const { return items_->at(index); }
    const std::vector<Item>& items() const { return *items_; }
    // Index of the item, or -1 when the list does not hold it.
    int getItemIndex(const UserData* user) const;
    void addItem(Item user) { items_->push_back(std::move(user)); }
    void removeAll() { items_->clear(); }

    // Tells this list's views that the item at index changed; an index outside the list does nothing.
    void updateItemAt(std::size_t index);
    // Redraws the item wherever this list holds it.
    void updateItem(const UserData* user);

    std::size_t countSelected() const;

    // Raised with the index of each item to redraw.
    Signal1<int> s_itemUpdated;

private:
    std::shared_ptr<std::vector<Item>> items_;
};
