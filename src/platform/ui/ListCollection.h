#pragma once
// An ordered list of items for the UI kit's lists (a shop's products, a friends picker): the usual
// list operations, and a change notice after each one so a list view can follow.
#include "platform/support/CallbackList.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace pf {

template <class T>
class ListCollection {
public:
    ListCollection() = default;
    explicit ListCollection(std::vector<T> items) : items_(std::move(items)) {}

    int length() const { return int(items_.size()); }
    const std::vector<T>& items() const { return items_; }

    // The item at index, or nullopt outside the list.
    std::optional<T> getItemAt(int index) const {
        if (index < 0 || index >= length()) return std::nullopt;
        return items_[size_t(index)];
    }
    // -1 when the item is not in the list.
    int getItemIndex(const T& item) const {
        const auto it = std::find(items_.begin(), items_.end(), item);
        return it == items_.end() ? -1 : int(it - items_.begin());
    }

    void push(T item) { addItemAt(std::move(item), length()); }
    // Inserts at index, clamped into the list.
    void addItemAt(T item, int index) {
        index = std::clamp(index, 0, length());
        items_.insert(items_.begin() + index, std::move(item));
        onChange.dispatch();
    }
    bool setItemAt(T item, int index) {
        if (index < 0 || index >= length()) return false;
        items_[size_t(index)] = std::move(item);
        onChange.dispatch();
        return true;
    }
    std::optional<T> removeItemAt(int index) {
        if (index < 0 || index >= length()) return std::nullopt;
        T item = std::move(items_[size_t(index)]);
        items_.erase(items_.begin() + index);
        onChange.dispatch();
        return item;
    }
    bool removeItem(const T& item) { return removeItemAt(getItemIndex(item)).has_value(); }
    void removeAll() {
        if (items_.empty()) return;
        items_.clear();
        onChange.dispatch();
    }

    // Raised after every change of the list.
    CallbackList<> onChange;

private:
    std::vector<T> items_;
};

}  // namespace pf
