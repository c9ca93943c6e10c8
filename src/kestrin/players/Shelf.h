#pragma once

#include "kestrin/items/Item.h"

#include <string>
#include <vector>

namespace kestrin::players {

// A stack of owned items of one name in the home store.
class Shelf {
public:
    static constexpr const char* EMPTY_NAME = "Empty";

    // Pushes on top.
    void addItem(items::ItemPtr item);
    // Pops the top item; none when the shelf is empty.
    items::ItemPtr fetchItem();
    bool isEmpty() const { return _items.empty(); }
    // The first item, at the bottom of the stack; none when empty.
    items::ItemPtr item() const { return _items.empty() ? nullptr : _items.front(); }
    // The item that fetchItem would take next.
    items::ItemPtr top() const { return _items.empty() ? nullptr : _items.back(); }
    int count() const { return static_cast<int>(_items.size()); }
    // The first item's name, or "Empty".
    std::string getName() const;
    const std::vector<items::ItemPtr>& items() const { return _items; }

private:
    std::vector<items::ItemPtr> _items;
};

} // namespace kestrin::players
